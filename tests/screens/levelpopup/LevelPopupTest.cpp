// The level popup opened over a plain scene and pressed where the player presses it: stars, locks,
// choosing begin boosters, the begin-booster shops, the gift and Play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelLoader.h"
#include "content/art/GameArt.h"
#include "content/scenes/LevelPopup.h"
#include "content/scenes/MapScene.h"
#include "content/scenes/PlayScene.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "platform/core/EngineTesting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/replay/InputPlayer.h"
#include "platform/sdk/AdsNetwork.h"
#include "platform/sdk/Analytics.h"
#include "platform/sys/FakeDevice.h"
#include "platform/sys/Files.h"
#include "platform/sys/Log.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/SysTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/NewHelpController.h"
#include "screens/PopupOpener.h"
#include "screens/UILevelPopup.h"
#include "services/AdmobManager.h"
#include "support/ScreenFixture.h"
#include "support/ScreenTaps.h"

namespace {

using screentest::Label;
using screentest::Tap;

// These tests open the level popup through a real PopupOpener, tap it by object path and then read
// back three things: what is shown, what the player data and the registry hold, and which
// analytics events went out. Open does the common part, loading a scene and a level before the
// popup appears. Player data has to be set before Open, because the popup reads it when it opens.
// Time moves only when a test steps the engine, so each animation, ad or scene change is followed
// by a wait long enough for it.
constexpr const char* kPopup = "CanvasUIPopup/LevelPopup(Clone)";
constexpr const char* kWorldMap = "2.MapScene_World1";

// Booster(2) becomes CanvasUIPopup/LevelPopup(Clone)/Panel/Booster2. A shop is not inside the
// level popup but beside it on the canvas, so its path starts at the canvas again.
std::string InPopup(const std::string& path) { return std::string(kPopup) + "/" + path; }
std::string Booster(int k) { return InPopup("Panel/Booster" + std::to_string(k)); }
std::string Shop(int k) { return "CanvasUIPopup/BeginBooster" + std::to_string(k) + "Popup(Clone)"; }

// This relies on Find passing over inactive objects, so a hidden tick or lock counts as not shown.
// Use PopupLabel to read the text of something hidden.
bool Shown(const std::string& path) { return GameObject::Find(path) != nullptr; }

// A camera and the popup canvas, like every scene that shows popups.
void BuildPlainScene() {
    // The camera is made first because the canvas draws in its space and needs the pointer.
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform()->localPosition = Vec3{0, 0, -10};
    auto* camera = camObj->AddComponent<Camera>();
    camera->mainCamera = true;
    camera->orthographicSize = 6.4f;
    camera->backgroundColor = Color{0.3f, 0.5f, 0.85f, 1};
    // The canvas must carry this exact name, as the tests look up popups by a path that starts
    // with it.
    GameObject* go = GameObject::Create(PopupOpener::kCanvasName);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    go->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    auto* opener = GameObject::Create("LevelPopupOpener")->AddComponent<PopupOpener>();
    opener->popupName = "Popups/LevelPopup";
    // The template has to be registered before this scene is loaded, which SetUp takes care of.
    opener->popupPrefab = Templates::Load("Popups/LevelPopup");
}

class LevelPopupTest : public ScreenFixture {
protected:
    // The art loader and templates come before anything that builds a scene from them. The ad
    // times are fixed here, so the waits in the gift tests depend on them: more than 0.5 s to
    // load, more than 5 s to watch.
    void SetUp() override {
        ScreenFixture::SetUp();
        GameArt::InstallLoader();
        RegisterLevelPopupTemplates();
        RegisterMapScenes();
        SceneManager::Register("PlainScene", BuildPlainScene);
        Analytics::Reset();
        // A hub made by a test runs the desktop ads network: ads load in 0.5 s and play 5 s, drawn nowhere.
        AdsNetwork::Reset();
        AdsNetwork::Options().visible = false;
        AdsNetwork::Options().loadSeconds = 0.5f;
        AdsNetwork::Options().watchSeconds = 5.0f;
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        AdsNetwork::Reset();  // its pending reports name the hub just cleared
    }

    // The instance is looked up on each call, so tests that run TearDown and SetUp again between
    // cases reach the current registry and not an earlier one.
    Configure& reg() { return *Configure::instance; }

    // Loads the level as the map does, then opens its popup over the scene.
    UILevelPopup* Open(int level, const char* scene = "PlainScene") {
        // The order matters: the scene brings the opener, and the level must be loaded before the
        // popup opens because the popup shows its target text. The scene passed in has to contain
        // a LevelPopupOpener object, as the lookup is used without a check. The half second lets
        // the popup finish appearing, and the result is null if it did not.
        SceneManager::LoadScene(scene);
        Engine::StepFrames(1);
        LevelLoader::instance->level = level;
        EXPECT_TRUE(LevelLoader::instance->LoadLevel(false));
        GameObject::Find("LevelPopupOpener")->GetComponent<PopupOpener>()->OpenPopup(false);
        Engine::StepSeconds(0.5f);
        GameObject* popup = GameObject::Find(kPopup);
        return popup ? popup->GetComponent<UILevelPopup>() : nullptr;
    }

    // A text of the open level popup, shown or hidden.
    static std::string PopupLabel(const std::string& path) {
        GameObject* popup = GameObject::Find(kPopup);
        GameObject* go = popup ? popup->FindChild(path) : nullptr;
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }

    // Event names are sent with the version code in front, so callers pass only the part from the
    // first colon on. Only design events recorded since the last reset are searched.
    static bool DesignEventSent(const std::string& name) {
        for (const AnalyticsRecord& r : Analytics::records())
            if (r.type == "design" && r.name == Configure::instance->GetVerisonCode() + name) return true;
        return false;
    }
};

TEST_F(LevelPopupTest, ShowsLevelStarsTargetAndWhichBoostersAreOpen) {
    struct Case {
        int level;
        int stars;
        bool online;
        bool open[3];
    };
    // Begin boosters open at levels 10, 20 and 23.
    const Case cases[] = {{15, 0, false, {true, false, false}}, {25, 3, true, {true, true, true}}, {9, 2, true, {false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Each case needs a fresh world, and the framework runs SetUp and TearDown only once per
        // test. Tearing down first keeps the pairs matched: the last SetUp in the loop is undone
        // by the framework's own TearDown.
        TearDown();
        SetUp();
        // Stars are stored from index 0, so level 15 is entry 14.
        me->arrStar[c.level - 1] = static_cast<std::uint8_t>(c.stars);
        me->beginFiveMoves = 2;
        reg().beginFiveMoves = reg().beginRainbow = reg().beginBombBreaker = true;  // left from an earlier open
        reg().beginGiftVideo = 2;
        auto* hub = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
        hub->havingWifiStatus = c.online;

        UILevelPopup* popup = Open(c.level);
        ASSERT_TRUE(popup);
        EXPECT_EQ(Label(InPopup("Panel/Ribbon/LevelText")), "Level " + std::to_string(c.level));
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(Shown(InPopup("Panel/Star" + std::to_string(i) + "/Star")), i <= c.stars) << "star " << i;
        EXPECT_EQ(Label(InPopup("Panel/TargetText")), LevelLoader::instance->targetText);
        EXPECT_FALSE(LevelLoader::instance->targetText.empty());
        EXPECT_FALSE(reg().beginFiveMoves || reg().beginRainbow || reg().beginBombBreaker) << "opening clears the choice";
        EXPECT_EQ(reg().beginGiftVideo, 2) << "the gift is kept";
        EXPECT_EQ(Shown(InPopup("Panel/NoWifi")), !c.online);

        const bool* open = c.open;
        const int unlock[3] = {reg().beginFiveMovesLevel, reg().beginRainbowLevel, reg().beginBombBreakerLevel};
        // The popup's own flags are copied into an array so that they, the unlock levels and the
        // expected values can share one index, k - 1.
        const bool available[3] = {popup->avaialbe1, popup->avaialbe2, popup->avaialbe3};
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(k);
            const std::string b = Booster(k);
            EXPECT_EQ(available[k - 1], open[k - 1]);
            EXPECT_EQ(Shown(b + "/Locked"), !open[k - 1]);
            EXPECT_EQ(Shown(b + "/Booster"), open[k - 1]);
            EXPECT_EQ(Shown(b + "/Number"), open[k - 1]);
            EXPECT_FALSE(Shown(b + "/Tick"));
            // The number is read even where it is hidden. At level 9 it must say 0 although the
            // player owns two, because a locked booster's count is not filled in.
            EXPECT_EQ(PopupLabel("Panel/Booster" + std::to_string(k) + "/Number"), k == 1 && open[0] ? "2" : "0");
            // Only an open booster the player has none of offers its shop by the plus mark.
            EXPECT_EQ(Shown(b + "/Add"), open[k - 1] && k != 1);
            if (!open[k - 1]) {
                EXPECT_EQ(Label(b + "/Locked/LockedText"), "Require\nLevel " + std::to_string(unlock[k - 1]));
            }
        }
        // The held gift shows in place of the gift button's picture.
        EXPECT_TRUE(Shown(InPopup("Panel/Gift/IconGift/Gift2")));
        EXPECT_FALSE(Shown(InPopup("Panel/Gift/IconGift/Gift1")));
        EXPECT_TRUE(Shown(InPopup("Panel/Gift/IconGift/TickGift")));
        // Only the Image component is switched off. The icon object has to stay active, since the
        // gift pictures and the tick are its children and would vanish with it.
        EXPECT_FALSE(GameObject::Find(InPopup("Panel/Gift/IconGift"))->GetComponent<Image>()->enabled());
    }
}

// At level 15 the second booster is still locked, as it opens at 20. The tap must neither choose
// it nor open its shop, the two things a tap does on an open one.
TEST_F(LevelPopupTest, LockedBoosterIgnoresTaps) {
    Open(15);
    ASSERT_TRUE(Tap(Booster(2)));
    Engine::StepSeconds(0.5f);
    EXPECT_FALSE(Shown(Shop(2))) << "no shop for a locked booster";
    EXPECT_FALSE(reg().beginRainbow);
    EXPECT_FALSE(Shown(Booster(2) + "/Tick"));
}

TEST_F(LevelPopupTest, OwnedBoosterTogglesAndPlayCarriesTheChoiceIntoTheLevel) {
    struct Case {
        int taps;
        bool chosen;
    };
    const Case cases[] = {{1, true}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        TearDown();
        SetUp();
        // Owning one makes the tap choose the booster; with none, the same tap opens the shop.
        me->beginRainbow = 1;
        Open(25);
        // One tap chooses and a second takes the choice back, so two taps must end as if nothing
        // had been pressed.
        for (int i = 0; i < c.taps; ++i) ASSERT_TRUE(Tap(Booster(2)));
        EXPECT_EQ(reg().beginRainbow, c.chosen);
        EXPECT_EQ(Shown(Booster(2) + "/Tick"), c.chosen);
        EXPECT_EQ(Shown(Booster(2) + "/Number"), !c.chosen);
        EXPECT_EQ(GameData::GetBeginRainbow(), 1) << "choosing spends nothing";
        EXPECT_FALSE(Shown(Shop(2)));

        ASSERT_TRUE(Tap(InPopup("BtnPlay")));
        // The event goes out with the tap on Play, before the scene changes, and only for a chosen
        // booster. The gift event must stay away, as no gift is held.
        EXPECT_EQ(DesignEventSent(":Use_Begin_Rainbow:Level_25"), c.chosen);
        EXPECT_FALSE(DesignEventSent(":Use_Gift_Bonus:Level_25"));
        ASSERT_TRUE(Engine::StepUntil([] { return SceneManager::activeSceneName() == "3.PlayScene"; }, 3));
        // The board spends a chosen begin booster when the level starts.
        Engine::StepSeconds(1.0f);
        // The count drops from 1 to 0 only if the booster was chosen. The choice in the registry
        // is cleared in both cases, so it does not carry over to the next level.
        EXPECT_EQ(GameData::GetBeginRainbow(), c.chosen ? 0 : 1);
        EXPECT_FALSE(reg().beginRainbow);
    }
}

TEST_F(LevelPopupTest, TutorialEndsWhenItsBoosterIsTapped) {
    // One is owned so that the tap chooses the booster; otherwise it would lead to the shop. Level
    // 10 is the first at which this booster is open.
    me->beginFiveMoves = 1;
    auto* help = GameObject::Create("NewHelpController")->AddComponent<NewHelpController>();
    // Open loads a scene after this point, and without the mark the helper would be destroyed and
    // the pointer used below would dangle.
    DontDestroyOnLoad(help->gameObject());  // kept like the run's tutorial
    help->bIsHelp = true;
    help->step = 1;
    Open(10);
    ASSERT_TRUE(Tap(Booster(1)));
    EXPECT_FALSE(help->bIsHelp);
    EXPECT_FALSE(help->gameObject()->activeSelf()) << "the tutorial has ended";
    EXPECT_TRUE(reg().beginFiveMoves);
}

TEST_F(LevelPopupTest, EmptyBoosterOpensItsShopAndBuyingThereChoosesIt) {
    me->iCoin = Configure::instance->beginRainbowCost1;
    // The price is copied now because buying takes the coins away. With exactly the price in hand,
    // the purchase must succeed and leave 0.
    const int price = me->iCoin, amount = reg().package1Amount;
    ASSERT_GT(amount, 0);
    Open(25);
    ASSERT_TRUE(Tap(Booster(2)));
    Engine::StepSeconds(0.6f);
    ASSERT_TRUE(Shown(Shop(2))) << "none owned: the shop opens";
    EXPECT_FALSE(reg().beginRainbow);
    EXPECT_EQ(Label(Shop(2) + "/Panel/Package1/Cost"), std::to_string(price));

    ASSERT_TRUE(Tap(Shop(2) + "/Panel/Package1"));
    EXPECT_EQ(GameData::GetPlayerCoin(), 0) << "exactly the price buys it";
    EXPECT_EQ(GameData::GetBeginRainbow(), amount);
    // The count is read through PopupLabel because the number is hidden at this moment: the bought
    // booster is already chosen and shows its tick.
    EXPECT_EQ(PopupLabel("Panel/Booster2/Number"), std::to_string(amount));
    EXPECT_FALSE(Shown(Booster(2) + "/Add"));
    EXPECT_TRUE(reg().beginRainbow) << "a bought begin booster is chosen at once";
    EXPECT_TRUE(Shown(Booster(2) + "/Tick"));
    EXPECT_FALSE(Shown(Booster(2) + "/Number")) << "a chosen booster shows its tick instead";
    // CUR_COIN is the balance before the purchase. The player has 0 coins by now, yet the event
    // must name the full price there and again as the amount taken off.
    EXPECT_TRUE(DesignEventSent(":BUY_ITEM:BeginRainbowBreaker:CUR_LEVEL_25:CUR_COIN_" + std::to_string(price) + ":AMOUNT_" +
                                std::to_string(amount) + "_SUB_" + std::to_string(price) + "_COIN"));
    Engine::StepSeconds(1.0f);
    EXPECT_FALSE(Shown(Shop(2))) << "the shop closed after the purchase";
    EXPECT_TRUE(Shown(kPopup)) << "the level popup stays";
}

TEST_F(LevelPopupTest, BeginShopWithoutALevelPopupOnlyAddsToTheCount) {
    me->iCoin = 1000;
    SceneManager::LoadScene("PlainScene");
    Engine::StepFrames(1);
    // The shop is opened by an opener of its own, with no level popup on the canvas. Buying must
    // then work without one: coins go, the count rises, and the begin choice stays off.
    auto* opener = GameObject::Create("ProfileShopOpener")->AddComponent<PopupOpener>();
    opener->popupPrefab = Templates::Load("Popups/BeginBooster1Popup");
    opener->OpenPopup(false);
    Engine::StepSeconds(0.5f);
    ASSERT_TRUE(Tap(Shop(1) + "/Panel/Package2"));
    Engine::StepSeconds(1.0f);
    EXPECT_EQ(GameData::GetBeginFiveMoves(), reg().package2Amount);
    EXPECT_EQ(GameData::GetPlayerCoin(), 1000 - reg().beginFiveMovesCost2);
    EXPECT_FALSE(reg().beginFiveMoves) << "nothing to choose it on";
    EXPECT_FALSE(Shown(Shop(1)));
}

TEST_F(LevelPopupTest, ShopOnAMapShowsTheMapsTopBarOverItWhileOpen) {
    me->iCoin = 1234;
    Open(25, kWorldMap);
    ASSERT_TRUE(Tap(Booster(3)));
    Engine::StepSeconds(0.3f);
    ASSERT_TRUE(Shown(Shop(3)));
    Transform* canvas = GameObject::Find(PopupOpener::kCanvasName)->transform();
    // Later children of a canvas are drawn over earlier ones, so being the last child puts the bar
    // on top of the shop.
    EXPECT_EQ(canvas->GetChild(canvas->childCount() - 1)->gameObject()->name, "TopBar(Clone)") << "the bar copy lies over the shop";
    const std::string copy = std::string(PopupOpener::kCanvasName) + "/TopBar(Clone)";
    // The copy has to show the player's real balance, with the thousands separated.
    EXPECT_EQ(Label(copy + "/BtnCoin/Amount"), "1,234");

    ASSERT_TRUE(Tap(Shop(3) + "/Panel/Close"));
    Engine::StepSeconds(1.0f);
    EXPECT_FALSE(Shown(Shop(3)));
    EXPECT_FALSE(Shown(copy)) << "the copy goes with the shop";
    // Closing the shop removes only the copy; the map's own bar must still be there.
    EXPECT_TRUE(Shown("CanvasUITop/TopBar"));
}

// The hub on a reachable network, its ads loaded.
class LevelPopupGiftTest : public LevelPopupTest {
protected:
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();

    // The base SetUp goes first because it sets the ad times. The device must be in place before
    // the hub is created, and one second is enough for ads that take 0.5 s to load.
    void SetUp() override {
        LevelPopupTest::SetUp();
        Device::SetInstance(device);
        me->iLevelActive = 30;
        GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
        Engine::StepSeconds(1.0f);
    }
    // The device is taken away last, so whatever the base TearDown clears can still reach it.
    void TearDown() override {
        LevelPopupTest::TearDown();
        Device::SetInstance(nullptr);
    }
};

TEST_F(LevelPopupGiftTest, WatchedVideoGrantsAGiftAndAClosedOneOnlyLogs) {
    struct Case {
        float closeAfter;  // negative: watched to the end
        bool granted;
    };
    // A negative time lets the video run to its end. The other case closes it after 2 of its 5
    // seconds, which must not earn the gift.
    const Case cases[] = {{-1, true}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeAfter);
        TearDown();
        SetUp();
        std::vector<std::string> lines;
        int sink = Log::AddSink([&lines](LogLevel, std::string_view m) { lines.emplace_back(m); });
        Open(25);
        ASSERT_TRUE(AdmobManager::instance->CheckAdmob_RewardAvailable());
        ASSERT_TRUE(Tap(InPopup("Panel/Gift")));
        ASSERT_EQ(AdsNetwork::ShowingFormat(), AdFormat::RewardedVideo);
        if (c.closeAfter >= 0) {
            Engine::StepSeconds(c.closeAfter);
            AdsNetwork::CloseShowing();
        }
        // Eight seconds cover the whole 5-second video, with time left for its result to reach the
        // popup.
        Engine::StepSeconds(8.0f);
        Log::RemoveSink(sink);

        const int gift = reg().beginGiftVideo;
        EXPECT_EQ(gift != 0, c.granted);
        EXPECT_EQ(Shown(InPopup("Panel/Gift/IconGift/TickGift")), c.granted);
        if (c.granted) {
            // The test does not fix which of the three gifts comes, so it checks the range and
            // then that the matching picture is shown.
            EXPECT_GE(gift, 1);
            EXPECT_LE(gift, 3);
            EXPECT_TRUE(Shown(InPopup("Panel/Gift/IconGift/Gift" + std::to_string(gift))));
        }
        // The whole line must match, so the text keeps the spelling the popup logs.
        const bool logged = std::find(lines.begin(), lines.end(), "---------------------> Watch video for free gift failse") != lines.end();
        EXPECT_EQ(logged, !c.granted);
    }
}

TEST_F(LevelPopupGiftTest, NoNetworkMarkFollowsTheHubWhileOpen) {
    Open(25);
    ASSERT_TRUE(Shown(InPopup("Panel/NoWifi"))) << "no server time yet: offline";
    // The two actions are raised by hand, so the mark must change at once, without a frame being
    // stepped in between.
    AdmobManager::OnAction_EnableWifi.Raise();
    EXPECT_FALSE(Shown(InPopup("Panel/NoWifi")));
    AdmobManager::OnAction_DisableWifi.Raise();
    EXPECT_TRUE(Shown(InPopup("Panel/NoWifi")));

    // After closing, the raises have no value to check. They are there to run through: a handler
    // still subscribed would act on a popup that is gone.
    ASSERT_TRUE(Tap(InPopup("Panel/Close")));
    Engine::StepSeconds(1.0f);
    ASSERT_FALSE(Shown(kPopup));
    AdmobManager::OnAction_EnableWifi.Raise();  // a closed popup no longer listens
    AdmobManager::OnAction_DisableWifi.Raise();
}

TEST_F(LevelPopupTest, GiftIsKeptForTheNextOpeningAndItsButtonThenOnlyClicks) {
    UILevelPopup* popup = Open(25);
    ASSERT_TRUE(popup);
    // This fixture creates no hub, so the tap finds no video and must leave the gift at 0.
    ASSERT_TRUE(Tap(InPopup("Panel/Gift")));
    EXPECT_EQ(reg().beginGiftVideo, 0) << "no hub, no video: no gift";
    EXPECT_FALSE(Shown(InPopup("Panel/Gift/IconGift/TickGift")));

    // The success callback is called directly in place of a watched video. The popup pointer is
    // good only until the popup is closed below.
    popup->WatchVideoGetBooster_Success();
    const int gift = reg().beginGiftVideo;
    ASSERT_GE(gift, 1);
    ASSERT_LE(gift, 3);
    const std::string icon = InPopup("Panel/Gift/IconGift/Gift" + std::to_string(gift));
    EXPECT_TRUE(Shown(icon));
    EXPECT_TRUE(Shown(InPopup("Panel/Gift/IconGift/TickGift")));

    ASSERT_TRUE(Tap(InPopup("Panel/Close")));
    Engine::StepSeconds(1.0f);
    ASSERT_FALSE(Shown(kPopup));
    // The scene is not reloaded and the opened popup is a new one, so the gift can only come from
    // the registry.
    GameObject::Find("LevelPopupOpener")->GetComponent<PopupOpener>()->OpenPopup(false);
    Engine::StepSeconds(0.5f);
    EXPECT_TRUE(Shown(icon)) << "the same gift on reopening";
    ASSERT_TRUE(Tap(InPopup("Panel/Gift")));
    // With a gift held, the button must not draw another one: the number stays as it was.
    EXPECT_EQ(reg().beginGiftVideo, gift);

    ASSERT_TRUE(Tap(InPopup("BtnPlay")));
    EXPECT_TRUE(DesignEventSent(":Use_Gift_Bonus:Level_25"));
}

TEST_F(LevelPopupTest, ScreenshotOfThePopup) {
    RenderSettings rs;
    // The picture is drawn without a window, and the renderer has to be running before the popup
    // is opened and drawn.
    rs.headless = true;
    ASSERT_TRUE(RenderSystem::Init(rs));
    // Entry 14 belongs to level 15, the level opened below.
    me->arrStar[14] = 2;
    me->beginFiveMoves = 3;
    Open(15);
    Engine::StepFrames(2);
    std::string path = ::testing::TempDir() + "level_popup.png";
    ASSERT_TRUE(RenderSystem::Screenshot(path));
    std::printf("screenshot: %s\n", path.c_str());
    // The Play button is drawn where the player taps it: a green plate.
    std::optional<Vec2> at = InputPlayer::Locate(GameObject::Find(InPopup("BtnPlay")));
    ASSERT_TRUE(at);
    Color c = RenderSystem::frame().GetPixel(static_cast<int>(at->x), static_cast<int>(at->y) + 30);
    // Only the order of the colour channels is compared, so the exact shade of the plate may
    // change without breaking the test.
    EXPECT_GT(c.g, c.r);
    EXPECT_GT(c.g, c.b);
}

}  // namespace
