// Free coins by video, the reward popup and the extra-moves offer, played through the drawn buttons
// on a virtual device clock.
#include <gtest/gtest.h>

#include "screens/rewards/RewardSceneFixture.h"

#include "data/GameData.h"
#include "platform/render/RenderSystem.h"
#include "platform/sys/DateTime.h"
#include "platform/ui/Text.h"
#include "screens/MapScene.h"
#include "screens/UITop.h"
#include "screens/rewards/CircleRewardControl.h"
#include "screens/rewards/RewardShowController.h"
#include "screens/rewards/VideoFreeCoinController.h"

namespace {

// Drives the rewarded-ad paths from a button press to the coins or moves they grant. A press
// starts an ad on the test ad network; about six seconds of engine time lets it finish and pay,
// while CloseShowing ends it early for nothing. A payment reaches the player's balance and then
// the reward popup, which draws what it finds in GameData's three slots. Cooldowns run on
// deviceNow and animations and ads on engine time, so Advance moves both together and a bare
// StepSeconds leaves a cooldown where it was.
class FreeCoinsTest : public RewardSceneTest {
protected:
    void SetUp() override {
        RewardSceneTest::SetUp();
        UseDeviceClock(DateTime(2027, 1, 2, 10, 0, 0, DateTimeKind::Utc));
        // The two formats pay different amounts, 20 for the video and 30 for the interstitial, so
        // a total of 2020 or 2030 also tells which one paid.
        Configure::instance->admobCoin = 20;
        Configure::instance->admobFullCoin = 30;
    }


    // The map with its hub online and its ads loaded.
    void OpenMap() {
        SceneManager::LoadScene("2.MapScene_World1");
        Engine::StepSeconds(1.0f);
        // The flag is set without raising the hub's event, so a popup opened afterwards has to
        // pick up the online state by itself.
        Hub()->havingWifiStatus = true;
    }
    static constexpr const char* kPopup = "CanvasUIPopup/FreeCoinByVideo(Clone)";
    static constexpr const char* kVideo = "CanvasUIPopup/FreeCoinByVideo(Clone)/Panel/Active/RewardedVideo";
    static constexpr const char* kShort = "CanvasUIPopup/FreeCoinByVideo(Clone)/Panel/Active/RewardedInterstitial";

    bool OpenFromCoinButton() {
        if (!PressObject("CanvasUITop/TopBar/BtnCoin")) return false;
        Engine::StepSeconds(0.6f);
        // Checks that the popup exists; which of its panels is visible is left to the caller, as
        // the offline test needs.
        return GameObject::Find(kPopup) != nullptr;
    }
    // True lets the ad run to its end and false closes it at once; the set-up and the list of
    // checks are shared.
    void PlayExtraMoves(bool watched);
    void Advance(double seconds) {
        // The clock moves before the frames are stepped, so the texts drawn in those frames
        // already use the new time.
        deviceNow = deviceNow.AddSeconds(seconds);
        Engine::StepSeconds(static_cast<float>(seconds));
    }
};

TEST_F(FreeCoinsTest, TheVideoCoolsDownFromTheTapAndTheOtherFormatStaysAvailable) {
    OpenMap();
    ASSERT_TRUE(OpenFromCoinButton());
    Engine::StepSeconds(1.1f);
    ASSERT_TRUE(Shown(std::string(kVideo) + "/BtnWatch"));
    ASSERT_TRUE(Shown(std::string(kShort) + "/BtnWatch"));
    EXPECT_EQ(TextOf(std::string(kVideo) + "/Amount/Text"), "+20");
    EXPECT_EQ(TextOf(std::string(kShort) + "/Amount/Text"), "+30");

    // Taken before the press because the cooldown is measured from the tap, not from the end of
    // the ad.
    const DateTime tap = deviceNow;
    ASSERT_TRUE(PressObject(std::string(kVideo) + "/BtnWatch"));
    const double drawn = (Hub()->pTimeReadyForVideoAds - tap).TotalSeconds();
    // The cooldown length is drawn anew for a tap, so only its range of 60 to 89 s can be checked
    // here. The test then overwrites it to get exact texts.
    EXPECT_GE(drawn, 60);
    EXPECT_LE(drawn, 89);
    AdsNetwork::CloseShowing();  // the player leaves the ad at once: no pay, but the cooldown holds
    Engine::StepSeconds(0.2f);

    // As if 75 s were drawn at 10:00:00.
    Hub()->pTimeReadyForVideoAds = tap.AddSeconds(75);
    Advance(30);
    EXPECT_FALSE(Shown(std::string(kVideo) + "/BtnWatch"));
    // 75 s less the 30 just advanced. The 0.2 s step after closing the ad did not move the device
    // clock, so the value is exact.
    EXPECT_EQ(TextOf(std::string(kVideo) + "/DueTime"), "Ready in 00:45");
    EXPECT_TRUE(Shown(std::string(kVideo) + "/DueTime"));
    EXPECT_TRUE(Shown(std::string(kShort) + "/BtnWatch"));  // its own cooldown has not started
    Shot("free_coins_cooling");

    // Closed and reopened within the cooldown: the hub's time, not a fresh one.
    ASSERT_TRUE(PressObject(std::string(kPopup) + "/Panel/BtnClose"));
    Engine::StepSeconds(1.0f);
    ASSERT_EQ(GameObject::Find(kPopup), nullptr);
    Advance(15);
    ASSERT_TRUE(OpenFromCoinButton());
    // 30 + 15 = 45 s have passed on the device clock and 30 remain. The engine time spent closing
    // and reopening the popup does not count.
    EXPECT_EQ(TextOf(std::string(kVideo) + "/DueTime"), "Ready in 00:30");

    // Brings the clock to exactly 75 s after the tap: with nothing left to wait, the button must
    // already be back.
    Advance(30);
    EXPECT_TRUE(Shown(std::string(kVideo) + "/BtnWatch"));
    EXPECT_FALSE(Shown(std::string(kVideo) + "/DueTime"));
}

TEST_F(FreeCoinsTest, AWatchedVideoOnTheMapPaysOnceAndShowsTheRewardPopup) {
    AdsNetwork::Options().earnedReports = 2;  // a network that reports the reward twice
    OpenMap();
    ASSERT_TRUE(OpenFromCoinButton());
    Engine::StepSeconds(1.1f);
    int raised = 0;
    // The handler captures a local by reference and the event is static, so the token is kept to
    // unsubscribe below, before that local goes out of scope.
    const EventToken token = VideoFreeCoinController::OnAddCoin += [&] { ++raised; };
    ASSERT_TRUE(PressObject(std::string(kShort) + "/BtnWatch"));
    ASSERT_TRUE(AdsNetwork::ShowingFormat() == AdFormat::RewardedInterstitial);
    // Long enough for the ad to play out, report its reward and bring up the popup.
    Engine::StepSeconds(6.0f);
    VideoFreeCoinController::OnAddCoin -= token;

    // 2000 + 30. Paying for both reports would give 2060, and the event count below would be 2.
    EXPECT_EQ(me->iCoin, 2030);
    EXPECT_EQ(raised, 1);
    ASSERT_TRUE(Shown(kReward));
    EXPECT_EQ(TextOf(std::string(kReward) + "/Panel/Congrats"), "Congrats you got Reward!");
    EXPECT_EQ(TextOf(std::string(kReward) + "/Panel/GroupReward/Item0/Text"), "30 Coins");
    for (int i = 1; i < 6; ++i) EXPECT_FALSE(Shown(std::string(kReward) + "/Panel/GroupReward/Item" + std::to_string(i)));
    EXPECT_EQ(TextOf("CanvasUITop/TopBar/BtnCoin/Amount"), "2030");
    Engine::StepSeconds(0.5f);
    Shot("reward_coins");
    bool adEvent = false;
    // Looks for a single matching record among all those logged. The size test comes first so that
    // params[1] exists, and CurCoin is the balance after the payment, 2030 rather than 2000. The
    // level is written as 0 when no LevelLoader is there.
    for (const auto& r : Analytics::records())
        if (r.type == "ad" && r.params.size() == 2 &&
            r.params[1].second == "WATCHADSFREECOIN_AdmobRewardedInterstitial:CurLevel_" +
                                      std::to_string(LevelLoader::instance ? LevelLoader::instance->level : 0) +
                                      ":CurCoin_2030:AddAmount_30")
            adEvent = true;
    EXPECT_TRUE(adEvent);

    // OK closes the reward popup through its own close; pressed twice, as a hurried player does.
    ASSERT_TRUE(PressObject(std::string(kReward) + "/Panel/BtnOK"));
    PressObject(std::string(kReward) + "/Panel/BtnOK");
    Engine::StepSeconds(1.0f);
    EXPECT_EQ(GameObject::Find(kReward), nullptr);
    // The balance is read again after the double press, since closing the popup must not pay a
    // second time.
    EXPECT_EQ(me->iCoin, 2030);
}

TEST_F(FreeCoinsTest, ASkippedVideoShowsTheNoticeForItsTimeAndPaysNothing) {
    OpenMap();
    ASSERT_TRUE(OpenFromCoinButton());
    Engine::StepSeconds(1.1f);
    ASSERT_TRUE(PressObject(std::string(kVideo) + "/BtnWatch"));
    // One second is well short of the six that the other tests give an ad to finish, so closing it
    // now counts as a skip.
    Engine::StepSeconds(1.0f);
    AdsNetwork::CloseShowing();
    const std::string notif = std::string(kPopup) + "/Panel/Notif";
    // The skip reaches the popup a moment after the close; the notice shows half a second later.
    const float closedAt = Time::time();
    // Stops at the first moment the notice is visible, which makes the two steps further down a
    // measure of how long it stays: more than 2.0 s and no more than 2.2 s.
    ASSERT_TRUE(Engine::StepUntil([&] { return Shown(notif); }, 5));
    EXPECT_GE(Time::time() - closedAt, 0.5f);
    EXPECT_EQ(TextOf(notif), "Video was skipped.\n You lose your Reward!");
    Engine::StepSeconds(2.0f);
    EXPECT_TRUE(Shown(notif));
    Engine::StepSeconds(0.2f);
    EXPECT_FALSE(Shown(notif));
    EXPECT_EQ(me->iCoin, 2000);
    EXPECT_EQ(GameObject::Find(kReward), nullptr);
}

TEST_F(FreeCoinsTest, OfflineShowsTheOfflinePanelAndFollowsTheHubsEvents) {
    OpenMap();
    // Has to precede the opening, because the popup chooses its first panel from the state it
    // finds.
    Hub()->havingWifiStatus = false;
    ASSERT_TRUE(OpenFromCoinButton());
    EXPECT_TRUE(Shown(std::string(kPopup) + "/Panel/Inactive"));
    EXPECT_FALSE(Shown(std::string(kPopup) + "/Panel/Active"));
    Hub()->havingWifiStatus = true;
    // The flag is changed before the event, and the popup that is already open swaps panels within
    // two frames.
    AdmobManager::OnAction_EnableWifi.Raise();
    Engine::StepFrames(2);
    EXPECT_FALSE(Shown(std::string(kPopup) + "/Panel/Inactive"));
    EXPECT_TRUE(Shown(std::string(kVideo) + "/BtnWatch"));
    AdmobManager::OnAction_DisableWifi.Raise();
    Engine::StepFrames(2);
    EXPECT_TRUE(Shown(std::string(kPopup) + "/Panel/Inactive"));
}

TEST_F(FreeCoinsTest, AGrantInPlayOpensTheBoardsRewardPopup) {
    // Opens the same popup inside level 3 instead of on the map. The path matches kPopup, so the
    // constants built on it work here too.
    const std::string popup = Open(Where::FreeCoins, 3);
    ASSERT_EQ(popup, kPopup);
    Hub()->havingWifiStatus = true;  // the hub went online while the popup was open
    AdmobManager::OnAction_EnableWifi.Raise();
    Engine::StepSeconds(1.1f);
    ASSERT_TRUE(PressObject(std::string(kVideo) + "/BtnWatch"));
    Engine::StepSeconds(6.0f);
    EXPECT_EQ(me->iCoin, 2020);
    // The same reward path as on the map, though here it belongs to the play scene.
    ASSERT_TRUE(Shown(kReward));
    EXPECT_EQ(TextOf(std::string(kReward) + "/Panel/GroupReward/Item0/Text"), "20 Coins");
}

// The hand-over's three slots as the reward popup shows them.
TEST_F(FreeCoinsTest, TheRewardPopupShowsEachFilledSlotAndTheLaterOfOneKind) {
    OpenMap();
    struct Case {
        RewardType kinds[3];
        int amounts[3];
        std::vector<std::pair<int, std::string>> shown;  // item index, its text
    };
    // Item numbers follow the kind, not the slot: coins are item 0, and the third row's COLLUM in
    // slot 3 shows as item 3 ahead of RAINBOW's item 4. In the second row SINGLE fills two slots
    // with 1 and 2, and the text is x2, not x3, because the later slot replaces the earlier one.
    // NONE draws nothing.
    const Case cases[] = {
        {{RewardType::COINS, RewardType::ROW, RewardType::SWITCH}, {150, 2, 1}, {{0, "150 Coins"}, {2, "x2"}, {5, "x1"}}},
        {{RewardType::SINGLE, RewardType::SINGLE, RewardType::NONE}, {1, 2, 0}, {{1, "x2"}}},
        {{RewardType::NONE, RewardType::RAINBOW, RewardType::COLLUM}, {0, 1, 2}, {{3, "x2"}, {4, "x1"}}},
    };
    for (const Case& c : cases) {
        GameData* data = GameData::instance.get();
        // Clears the slots left by the previous row; they are then filled before the popup is
        // shown, as it draws from them.
        data->ResetAllRewardShow();
        data->eReward_1 = c.kinds[0], data->eReward_2 = c.kinds[1], data->eReward_3 = c.kinds[2];
        data->iRewardNum_1 = c.amounts[0], data->iRewardNum_2 = c.amounts[1], data->iRewardNum_3 = c.amounts[2];
        MapScene::Instance->ShowRewardShowPopup();
        Engine::StepSeconds(0.6f);
        ASSERT_TRUE(Shown(kReward));
        for (int i = 0; i < 6; ++i) {
            const std::string item = std::string(kReward) + "/Panel/GroupReward/Item" + std::to_string(i);
            // An index missing from the row's list must be hidden, so the test catches extra items
            // as well as absent ones.
            auto it = std::find_if(c.shown.begin(), c.shown.end(), [i](const auto& s) { return s.first == i; });
            EXPECT_EQ(Shown(item), it != c.shown.end()) << i;
            if (it != c.shown.end()) {
                EXPECT_EQ(TextOf(item + "/Text"), it->second);
            }
        }
        EXPECT_TRUE(Shown(std::string(kReward) + "/Panel/CoinsEffect"));
        // c refers into the array, so the pointer difference is the row number, 0 to 2, and gives
        // each screenshot its own name.
        Shot("reward_" + std::to_string(&c - cases));
        ASSERT_TRUE(PressObject(std::string(kReward) + "/Panel/BtnOK"));
        Engine::StepSeconds(1.0f);
        // The old popup must be gone before the next row, or the lookups would find its items
        // instead of the new ones.
        ASSERT_EQ(GameObject::Find(kReward), nullptr);
    }
}

// Two moves left, the offer shown by the board, pressed twice as a hurried player does; the ad
// then watched to its end or closed early.
void FreeCoinsTest::PlayExtraMoves(bool watched) {
    ASSERT_TRUE(OpenLevelInPlayScene(3) && WaitForBoard(3));
    Engine::StepSeconds(3.5f);
    Hub()->havingWifiStatus = true;
    Board* board = Board::Instance.get();
    // Sets up by hand what the offer needs: the move count, the label kept in step with it, and
    // the button. Without the label update the closed-ad case could not expect 2 in UITop.
    board->moveLeft = 2;
    board->UITop->UpdateMoveUI(2);
    board->objBtnVideo5Move->SetActive(true);
    const std::string offer = "CanvasUIBoard/BtnVideo5Move";
    Engine::StepFrames(1);
    Shot("extra_moves_offer");
    ASSERT_TRUE(PressObject(offer));
    PressObject(offer);
    ASSERT_TRUE(AdsNetwork::Showing().has_value());
    // The second press must not start another ad, so the count stays at one.
    EXPECT_EQ(AdsNetwork::Shows(AdFormat::RewardedVideo), 1);
    if (watched) Engine::StepSeconds(6.0f);
    else AdsNetwork::CloseShowing();
    Engine::StepSeconds(2.0f);
    // 2 + 10 when the ad was watched. The board's count and the one in the top bar are separate
    // values and must agree.
    EXPECT_EQ(board->moveLeft, watched ? 12 : 2);
    EXPECT_EQ(board->UITop->moves, watched ? 12 : 2);
    EXPECT_EQ(board->m_iTimeCountVideo5Move, watched ? 1 : 0);
    // The offer disappears in both cases, so a closed ad uses it up although
    // m_iTimeCountVideo5Move stays 0.
    EXPECT_FALSE(Shown(offer));
}

TEST_F(FreeCoinsTest, TheExtraMovesOfferGivesTenMovesForAWatchedAd) { PlayExtraMoves(true); }
TEST_F(FreeCoinsTest, TheExtraMovesOfferHidesWithoutMovesForAClosedAd) { PlayExtraMoves(false); }

// Runs without the fixture, so it resets the engine itself before and after. Switching off the
// parent leaves the child's own activeSelf flag true, which shows that the component acts on its
// parent and not on itself.
TEST(CircleRewardControl, HidesItsParent) {
    Engine::ResetForTests();
    GameObject* group = GameObject::Create("GroupReward");
    GameObject* child = GameObject::Create("Circle", group);
    child->AddComponent<CircleRewardControl>()->DisableGroupReward();
    EXPECT_FALSE(group->activeSelf());
    EXPECT_TRUE(child->activeSelf());
    Engine::ResetForTests();
}

}  // namespace
