// The lose popup, the pause button with its popup, and the hint-request panel, pressed where the
// player presses them in a real level of the play scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "board/Board.h"
#include "board/LevelLoader.h"
#include "content/art/GameArt.h"
#include "content/scenes/LevelPopup.h"
#include "content/scenes/MapScene.h"
#include "content/scenes/PlayScene.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "data/PlayerUserInfor.h"
#include "online/ClientGameController.h"
#include "platform/core/EngineTesting.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/AdsNetwork.h"
#include "platform/sdk/Analytics.h"
#include "platform/sys/FakeDevice.h"
#include "platform/sys/Prefs.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/AudioManager.h"
#include "screens/PopupOpener.h"
#include "screens/RequestHintController.h"
#include "services/AdmobManager.h"
#include "screens/popups/PopupSceneFixture.h"
#include "support/ScreenFixture.h"
#include "support/ScreenTaps.h"

namespace {

using screentest::Label;
using screentest::Tap;

// Levels are reached through OpenLevelInPlayScene or Lose(), buttons are tapped by their path in
// the scene, and the results are read from coins, moves, board state, stored preferences,
// analytics records and the active scene. Engine steps move the simulated time on, so waits are
// given in seconds. Ad results come from AdsNetwork and the fake device, which lets a test close a
// video early or leave it to finish. A run changes global state, so loops that need a clean start
// per case call TearDown and SetUp themselves.
constexpr const char* kLose = "CanvasUIPopup/LosePopup(Clone)";
constexpr const char* kPause = "CanvasUIPopup/PausePopup(Clone)";

std::string InLose(const std::string& path) { return std::string(kLose) + "/" + path; }
std::string InPause(const std::string& path) { return std::string(kPause) + "/" + path; }
// Relies on Find passing over what is switched off: the video button's Enable and Disable children
// are told apart by this check alone.
bool Shown(const std::string& path) { return GameObject::Find(path) != nullptr; }

class LosePopupTest : public ScreenFixture {
protected:
    // Handed to the ads setup in SetUp and kept by the fixture, so OfflineHubWithAds can change
    // its reachable flag in the middle of a run. A TearDown and SetUp inside a test reuse this
    // same object.
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();

    // The base SetUp comes first because the lines below already use Configure::instance and me.
    // Tests also call this directly between cases, so it has to work more than once on one fixture
    // object.
    void SetUp() override {
        ScreenFixture::SetUp();
        Prefs::DeleteAll();  // cases of one test share the data folder
        GameArt::InstallLoader();
        RegisterLevelPopupTemplates();
        RegisterMapScenes();
        auto* audio = GameObject::Create("AudioManager");
        audio->AddComponent<AudioManager>();
        // Several tests leave the play scene for the map, and the audio object has to outlive that
        // scene load.
        DontDestroyOnLoad(audio);
        QuietAds(device);
        Configure& c = *Configure::instance;
        // The prices the assertions count with. A skip from 500 coins leaves 200 because of the
        // 300 here, and the continue labels start at -90. A change here changes the expected
        // labels and coin totals in the tests.
        c.keepPlayingCost = 90;
        c.skipLevelCost = 300;
        me->iLevelActive = 40;
    }
    // The base teardown runs while the ads network and the device are still in place, so objects
    // ending there can still reach them. Both are global, and are put back so that the next SetUp
    // starts from nothing.
    void TearDown() override {
        ScreenFixture::TearDown();
        AdsNetwork::Reset();
        Device::SetInstance(nullptr);
    }

    // The hub on a reachable network with its ads loaded. Tests run without a time server, so its
    // online flag stays down: the popups must not wait for it.
    static AdmobManager* OnlineHub() {
        GameObject* go = GameObject::Create("AdmobManager");
        auto* hub = go->AddComponent<AdmobManager>();
        DontDestroyOnLoad(go);
        // Gives the hub time to load its ads. OfflineHubWithAds expects a rewarded video to be
        // available straight after this.
        Engine::StepSeconds(1.0f);
        return hub;
    }

    // A fresh run whose hub has its ads but no server time, on a network reachable or not, with an
    // account past the ads level gate, so the interstitial placements count.
    AdmobManager* OfflineHubWithAds(bool reachable) {
        // Starts the fixture over, so a loop can call this once per case. Board and hub pointers
        // from an earlier case must not be used after it.
        TearDown();
        SetUp();
        GameObject* go = GameObject::Create("ClientGameController");
        auto* client = go->AddComponent<ClientGameController>();
        DontDestroyOnLoad(go);
        client->pMe = std::make_shared<PlayerUserInfor>();
        client->pMe->iLevelActive = 40;
        AdmobManager* hub = OnlineHub();
        EXPECT_TRUE(hub->RewardedAvailable());
        EXPECT_FALSE(hub->havingWifiStatus) << "an offline run has no server time";
        // Set after the ads have loaded. With the network gone from the start, a disabled button
        // could just as well mean that no ad was there, and the reachable check would not be what
        // is tested.
        device->reachable = reachable;
        return hub;
    }

    // The level played to its last move: no moves left and the lose popup open.
    static Board* Lose(int level) {
        // A plain EXPECT, because the ASSERT macros return without a value and do not compile in a
        // function that returns a pointer. A board that does not become ready gives the caller
        // nullptr instead.
        EXPECT_TRUE(OpenLevelInPlayScene(level));
        // The level is compared as well as the state, so a waiting board of another level does not
        // count as ready.
        bool ready = Engine::StepUntil([level] { return Board::Instance && Board::Instance->levelName() == level &&
                                                        Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 10);
        if (!ready) return nullptr;
        Board* board = Board::Instance.get();
        // The loss is set up by hand instead of played: no moves, the state the board has under a
        // popup, then the popup. The half second after it lets the popup finish opening before a
        // test taps it.
        board->moveLeft = 0;
        board->state = GAME_STATE::OPENING_POPUP;
        board->losePopup->OpenPopup(false);
        Engine::StepSeconds(0.5f);
        return board;
    }

    // The recorded names begin with the version code, so callers pass just the part after it. The
    // whole record list is searched, and the order of events plays no part.
    static bool DesignEventSent(const std::string& name) {
        for (const AnalyticsRecord& r : Analytics::records())
            if (r.type == "design" && r.name == Configure::instance->GetVerisonCode() + name) return true;
        return false;
    }

    // The map the popup left for, with the level popup it opened by itself.
    static bool MapOpenedLevelPopup() {
        // After a skip the map plays its unlock and the marker's walk before the popup, about 3.5
        // seconds in all, so the limit is well above that.
        return Engine::StepUntil([] { return GameObject::Find("CanvasUIPopup/LevelPopup(Clone)") != nullptr; }, 10);
    }
};

// The price rises by 5 with each continue on the same level: 90, 95, then 100, which takes 1000
// coins down to 715.
TEST_F(LosePopupTest, ContinueForCoinsCostsMoreEachTimeAndThePlayGoesOn) {
    me->iCoin = 1000;
    // SWEETGRID_POPUP_SHOTS=1 writes a picture of the open popup.
    bool shots = std::getenv("SWEETGRID_POPUP_SHOTS") != nullptr;
    // The renderer is started just for the picture; a normal run of this test goes without it.
    if (shots) RenderSystem::Init({720, 1280, true});
    Board* board = Lose(37);
    ASSERT_NE(board, nullptr);
    if (shots && RenderSystem::Screenshot(::testing::TempDir() + "popup_lose.png"))
        std::printf("screenshot: %spopup_lose.png\n", ::testing::TempDir().c_str());
    EXPECT_EQ(Label(InLose("Panel/BtnSkip/Coin/Cost")), "-300");
    int coins = 1000;
    for (int cost : {90, 95, 100}) {
        SCOPED_TRACE(cost);
        EXPECT_EQ(Label(InLose("Panel/BtnKeep/Coin/Cost")), "-" + std::to_string(cost));
        board->moveLeft = cost == 90 ? 1 : 0;  // set to 5, not added
        ASSERT_TRUE(Tap(InLose("Panel/BtnKeep")));
        coins -= cost;
        EXPECT_EQ(me->iCoin, coins);
        // The first round enters with one move left, so adding five would show 6 here. The later
        // rounds start from 0 and could not tell the two apart.
        EXPECT_EQ(board->moveLeft, 5);
        EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
        EXPECT_EQ(board->checkHintCall, 0) << "the hint search is free to run again";
        Engine::StepSeconds(0.6f);
        EXPECT_FALSE(Shown(kLose));
        // Loses again on the same board, with the steps Lose() uses but without reloading the
        // level, so the next round meets the raised price.
        board->state = GAME_STATE::OPENING_POPUP;
        board->losePopup->OpenPopup(false);
        Engine::StepSeconds(0.5f);
    }
    // The stored number is the turn of the next continue, counted from 1, so three paid ones leave
    // 4. The event carries the turn just paid for, which is 3.
    EXPECT_EQ(Prefs::GetInt("REVIVE_LEVEL_37"), 4);
    EXPECT_TRUE(DesignEventSent(":REVIVE_LEVEL_SUCCESS:COUNT_3:LEVEL_37:BY_COINS"));
}

// With 80 coins both the continue at 90 and the skip at 300 are out of reach. The cases differ in
// how the player is told before the free-coins popup comes.
TEST_F(LosePopupTest, TooFewCoinsOpenTheFreeCoinsPopupAndTakeNothing) {
    struct Case {
        const char* button;
        bool notice;  // the skip shows its notice for a second first
    };
    for (Case c : {Case{"Panel/BtnKeep", false}, Case{"MenuAskSkip/Panel/BtnDifficult", true}}) {
        SCOPED_TRACE(c.button);
        TearDown();
        SetUp();
        me->iCoin = 80;
        Board* board = Lose(12);
        ASSERT_NE(board, nullptr);
        if (c.notice) {
            // The skip takes two taps: this one brings up the question, and the button inside
            // MenuAskSkip is the one that tries to pay.
            ASSERT_TRUE(Tap(InLose("Panel/BtnSkip")));
        }
        ASSERT_TRUE(Tap(InLose(c.button)));
        EXPECT_EQ(Shown(InLose("NotEnoughCoins")), c.notice);
        if (c.notice) {
            EXPECT_FALSE(Shown("CanvasUIPopup/FreeCoinByVideo(Clone)"));
            Engine::StepSeconds(1.0f);
            EXPECT_FALSE(Shown(InLose("NotEnoughCoins")));
        }
        EXPECT_TRUE(Shown("CanvasUIPopup/FreeCoinByVideo(Clone)"));
        // Nothing may have moved on: the coins are whole, the board is still lost, and the lose
        // popup is still there beneath the new one. No level was handed to the map either, so
        // autoPopup stays 0.
        EXPECT_EQ(me->iCoin, 80);
        EXPECT_EQ(board->moveLeft, 0);
        EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
        EXPECT_TRUE(Shown(kLose));
        EXPECT_EQ(Configure::instance->autoPopup, 0);
    }
    // Belongs to the skip, which ran last. The event ends with the coins the player had when the
    // skip was refused.
    EXPECT_TRUE(DesignEventSent(":SKIP_LEVEL_BYCOINS_FALSE:COUNT_1:LEVEL_12:CurCoin_80"));
}

TEST_F(LosePopupTest, ContinueByAdOnlyWhenTheVideoIsWatched) {
    struct Case {
        float closeAfter;  // negative: watched to the end
        bool revived;
    };
    for (Case c : {Case{-1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.closeAfter);
        TearDown();
        SetUp();
        OnlineHub();
        Board* board = Lose(20);
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(Shown(InLose("Panel/BtnReviveVideo/Enable")));
        ASSERT_TRUE(Tap(InLose("Panel/BtnReviveVideo")));
        ASSERT_EQ(AdsNetwork::ShowingFormat(), AdFormat::RewardedVideo);
        // Closing after 2 seconds counts as not watched. With a negative value the video is left
        // alone, and the 8 seconds below are enough for it to end and for the popup to close.
        if (c.closeAfter >= 0) {
            Engine::StepSeconds(c.closeAfter);
            AdsNetwork::CloseShowing();
        }
        Engine::StepSeconds(8.0f);
        EXPECT_EQ(board->moveLeft, c.revived ? 5 : 0);
        EXPECT_EQ(Shown(kLose), !c.revived);
        // A missing key reads as 1, the first turn. A watched video moves it to 2 just as a paid
        // continue does, while a video closed early leaves it alone.
        EXPECT_EQ(Prefs::GetInt("REVIVE_LEVEL_20", 1), c.revived ? 2 : 1) << "a watched ad raises the next coin cost";
    }
}

// The continue-by-ad button, the Exit interstitial and the pause popup's banner and interstitial
// ask whether the device reaches the network, not whether the hub has its server time.
TEST_F(LosePopupTest, LoseAdsFollowTheDevicesReachabilityNotTheOnlineFlag) {
    for (bool reachable : {true, false}) {
        SCOPED_TRACE(reachable);
        AdmobManager* hub = OfflineHubWithAds(reachable);
        // Kept from before the popup opens and compared as a difference, because the hub may
        // already have hidden its banner while the level was loading.
        const int hides = hub->bannerHides;
        ASSERT_NE(Lose(20), nullptr);
        EXPECT_EQ(Shown(InLose("Panel/BtnReviveVideo/Enable")), reachable);
        EXPECT_EQ(Shown(InLose("Panel/BtnReviveVideo/Disable")), !reachable);
        // The look and the press are checked apart: Enable and Disable are pictures, while
        // interactable decides whether a tap does something.
        EXPECT_EQ(GameObject::Find(InLose("Panel/BtnReviveVideo"))->GetComponent<AnimatedButton>()->interactable, reachable);
        EXPECT_EQ(hub->bannerHides - hides, reachable ? 1 : 0);
        ASSERT_TRUE(Tap(InLose("Panel/BtnMap")));
        // The counter stands at 1 before the first request, and a request raises it to 2.
        EXPECT_EQ(hub->m_nCountMenuLose, reachable ? 2 : 1) << "the Exit interstitial is asked for only when reachable";
    }
}

TEST_F(LosePopupTest, PauseAdsFollowTheDevicesReachabilityNotTheOnlineFlag) {
    for (bool reachable : {true, false}) {
        SCOPED_TRACE(reachable);
        AdmobManager* hub = OfflineHubWithAds(reachable);
        ASSERT_TRUE(OpenLevelInPlayScene(15));
        ASSERT_TRUE(Engine::StepUntil([] { return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 10));
        const int hides = hub->bannerHides, shows = hub->bannerShows;
        ASSERT_TRUE(Tap("CanvasUIBoard/Settings"));
        Engine::StepSeconds(0.4f);
        ASSERT_TRUE(Shown(kPause));
        EXPECT_EQ(hub->bannerHides - hides, reachable ? 1 : 0);
        ASSERT_TRUE(Tap(InPause("Panel/BtnReplay")));
        EXPECT_EQ(hub->m_nCountMenuPause, reachable ? 2 : 1);
        // rfind with position 0 can match at the very start alone, so this accepts the map of
        // whichever world the scene name goes on to give.
        ASSERT_TRUE(Engine::StepUntil([] { return SceneManager::activeSceneName().rfind("2.MapScene", 0) == 0; }, 5));
        EXPECT_EQ(hub->bannerShows - shows, reachable ? 1 : 0) << "the banner comes back as the pause popup goes";
    }
}

// OnlineHub() is not called here, so no hub has loaded a video for the popup to offer.
TEST_F(LosePopupTest, WithoutAReadyAdTheVideoButtonIsOff) {
    Lose(20);
    EXPECT_TRUE(Shown(InLose("Panel/BtnReviveVideo/Disable")));
    EXPECT_FALSE(Shown(InLose("Panel/BtnReviveVideo/Enable")));
    EXPECT_FALSE(GameObject::Find(InLose("Panel/BtnReviveVideo"))->GetComponent<AnimatedButton>()->interactable);
}

TEST_F(LosePopupTest, ReplaySkipAndMapHandTheLevelToTheMap) {
    struct Case {
        int level;
        const char* first;   // "" for none
        const char* button;  // in the lose popup
        int coinsLeft;
        int autoPopup;       // the level whose popup the map opens; 0: none
        int lastClick;       // "LAST-CLICK-LEVEL", -1 untouched
    };
    // Replay is free and hands back the same level. A skip from 37 costs 300 and hands on 38,
    // which also becomes the last clicked level. A skip from 500 costs the same, but the next
    // level, 501, belongs to world 2, so nothing is handed over and the last click is left alone.
    const Case cases[] = {
        {37, "", "Panel/BtnReplay", 500, 37, -1},
        {37, "Panel/BtnSkip", "MenuAskSkip/Panel/BtnError", 200, 38, 38},
        {500, "Panel/BtnSkip", "MenuAskSkip/Panel/BtnDifficult", 200, 0, -1},
        {37, "", "Panel/BtnMap", 500, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.button);
        TearDown();
        SetUp();
        me->iCoin = 500;
        me->iLevelActive = c.level;
        ASSERT_NE(Lose(c.level), nullptr);
        if (*c.first) {
            ASSERT_TRUE(Tap(InLose(c.first)));
        }
        ASSERT_TRUE(Tap(InLose(c.button)));
        EXPECT_EQ(me->iCoin, c.coinsLeft);
        EXPECT_EQ(Prefs::GetInt("LAST-CLICK-LEVEL", -1), c.lastClick);
        // Read straight after the tap, before the map is up, because the map sets autoPopup back
        // to 0 once it has opened the popup.
        EXPECT_EQ(Configure::instance->autoPopup, c.autoPopup);
        ASSERT_TRUE(Engine::StepUntil([] { return SceneManager::activeSceneName().rfind("2.MapScene", 0) == 0; }, 5));
        if (c.autoPopup != 0) {
            EXPECT_TRUE(MapOpenedLevelPopup());
            EXPECT_EQ(LevelLoader::instance->level, c.autoPopup);
        }
    }
}

TEST_F(LosePopupTest, PauseOnlyWhileWaitingAndCloseHandsPlayBack) {
    ASSERT_TRUE(OpenLevelInPlayScene(5));
    ASSERT_TRUE(Engine::StepUntil([] { return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 10));
    Board* board = Board::Instance.get();

    // Settings must not open over another popup, nor change the state that popup has set.
    board->state = GAME_STATE::OPENING_POPUP;  // another popup open
    ASSERT_TRUE(Tap("CanvasUIBoard/Settings"));
    EXPECT_FALSE(Shown(kPause));
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);

    board->state = GAME_STATE::WAITING_USER_SWAP;
    ASSERT_TRUE(Tap("CanvasUIBoard/Settings"));
    Engine::StepSeconds(0.4f);
    ASSERT_TRUE(Shown(kPause));
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
    EXPECT_FALSE(Shown(InPause("Panel/NativeAds/TxAD"))) << "nothing filled the promotion slot";

    ASSERT_TRUE(Tap(InPause("Panel/BtnContinue")));
    // Play is handed back at the tap itself; the popup is given another 0.6 seconds to go away.
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    Engine::StepSeconds(0.6f);
    EXPECT_FALSE(Shown(kPause));
    // The same board object shows that the level went on and was not loaded again.
    EXPECT_EQ(Board::Instance.get(), board);
}

TEST_F(LosePopupTest, PauseReplayOpensTheLevelPopupOnTheMap) {
    ASSERT_TRUE(OpenLevelInPlayScene(15));
    ASSERT_TRUE(Engine::StepUntil([] { return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 10));
    ASSERT_TRUE(Tap("CanvasUIBoard/Settings"));
    Engine::StepSeconds(0.4f);
    ASSERT_TRUE(Tap(InPause("Panel/BtnReplay")));
    EXPECT_EQ(Configure::instance->autoPopup, 15);
    EXPECT_TRUE(MapOpenedLevelPopup());
    EXPECT_EQ(LevelLoader::instance->level, 15);
}

TEST_F(LosePopupTest, HintPanelRewardAddsTenHintsAndASkipOnlySaysSo) {
    struct Case {
        float closeAfter;
        int hints;
        const char* text;
    };
    for (Case c : {Case{-1, 10, RequestHintController::strNotif4}, Case{2, 0, RequestHintController::strNotif3}}) {
        SCOPED_TRACE(c.text);
        TearDown();
        SetUp();
        OnlineHub();
        ASSERT_TRUE(OpenLevelInPlayScene(8));
        ASSERT_TRUE(Engine::StepUntil([] { return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 10));
        Board* board = Board::Instance.get();
        // The two free hints, then the press that finds none left.
        for (int press = 0; press < 3; ++press) {
            ASSERT_TRUE(Tap("CanvasUIBoard/BtnSearch"));
            Engine::StepSeconds(2.1f);
        }
        // The reward is checked as a total, so the count has to be 0 at this point for 10 to mean
        // ten added.
        ASSERT_EQ(board->hintCount(), 0);
        Engine::StepSeconds(0.3f);
        ASSERT_TRUE(Shown("CanvasUIBoard/MoreHints"));
        EXPECT_EQ(Label("CanvasUIBoard/MoreHints/Panel/Text"), RequestHintController::strNotif1);
        // While the offer stands there is a Yes and no Close. After the video the two change
        // places, whichever way it ended.
        EXPECT_FALSE(Shown("CanvasUIBoard/MoreHints/Panel/Close"));
        ASSERT_TRUE(Tap("CanvasUIBoard/MoreHints/Panel/Yes"));
        if (c.closeAfter >= 0) {
            Engine::StepSeconds(c.closeAfter);
            AdsNetwork::CloseShowing();
        }
        Engine::StepSeconds(8.0f);
        EXPECT_EQ(board->hintCount(), c.hints);
        EXPECT_EQ(Label("CanvasUIBoard/MoreHints/Panel/Text"), c.text);
        EXPECT_FALSE(Shown("CanvasUIBoard/MoreHints/Panel/Yes"));
        ASSERT_TRUE(Tap("CanvasUIBoard/MoreHints/Panel/Close"));
        EXPECT_FALSE(Shown("CanvasUIBoard/MoreHints"));
    }
}

}  // namespace
