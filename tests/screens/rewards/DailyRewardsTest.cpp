// The daily reward calendar on the map: the availability rule, the claim through the drawn button,
// the countdown, the last day's boosters and the reminder.
#include <gtest/gtest.h>

#include "screens/rewards/RewardSceneFixture.h"

#include "data/GameData.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sys/DateTime.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/MapScene.h"
#include "screens/rewards/DailyRewardUI.h"
#include "screens/rewards/DailyRewards.h"

namespace {

// Plays the daily calendar on a loaded map with two clocks kept apart: the hub's server time,
// which decides when a day is due, and the phone's clock, which times the reminder. A test starts
// from a stored claim or from none, then OpenMap gives the hub its time and raises the online
// event, OpenCalendar brings up the popup and Claim presses the drawn button. Results are read
// back from the coins, the prefs, the texts on screen and the scheduled notification. Engine steps
// carry the hub's time forward but leave deviceNow alone, so a test that spans days has to move
// both.
const DateTime kServer(2027, 1, 2, 10, 0, 0, DateTimeKind::Utc);

class DailyRewardsTest : public RewardSceneTest {
protected:
    void SetUp() override {
        RewardSceneTest::SetUp();
        // With the 3600 s offset the phone's local time is 10:58 while the server says 10:00 UTC.
        // The reminder checks rely on this: a reminder timed from the server would land at 11:00
        // local instead of 10:58.
        UseDeviceClock(DateTime(2027, 1, 2, 9, 58, 0, DateTimeKind::Utc), 3600);  // the phone runs two minutes late
        // Day n pays entry n - 1, so from 2000 coins day 1 leads to 2020, day 2 to 2050, and day 7
        // alone to 2150. The seven entries also match the day count passed to Check in the table
        // test.
        Configure::instance->rewards = {20, 30, 40, 50, 60, 80, 150};
    }

    // The map, online with the server time `at` (none: the hub has no time yet).
    void OpenMap(std::optional<DateTime> at) {
        MapScene::isCheckReward = true;  // the once-a-run opening is tested on its own
        SceneManager::LoadScene("2.MapScene_World1");
        Engine::StepFrames(2);
        // The time and the online flag are set before the event is raised, so whatever reacts to
        // the event finds both in place.
        if (at) Hub()->SetServerTime(*at);
        Hub()->havingWifiStatus = true;
        AdmobManager::OnAction_EnableWifi.Raise();
        Engine::StepSeconds(1.0f);
    }
    static constexpr const char* kPopup = "CanvasUIPopup/DailyRewardsPopup(Clone)";
    static std::string Day(int d) { return std::string(kPopup) + "/Panel/Day" + std::to_string(d); }

    // Needs the calendar open and d to be a day it draws, because the result of Find is
    // dereferenced without a check.
    static DailyRewardStatus StatusOf(int d) {
        return GameObject::Find(Day(d))->GetComponent<DailyRewardUI>()->m_pStatus;
    }
    // Returns false both when the button cannot be pressed and when the popup is not visible after
    // 0.6 s, so callers wrap it in ASSERT_TRUE.
    bool OpenCalendar() {
        if (!PressObject("CanvasUITop/BtnDailyReward")) return false;
        Engine::StepSeconds(0.6f);
        return Shown(kPopup);
    }
    // Claims the available day through its drawn button and closes the reward popup.
    void Claim(int day) {
        ASSERT_EQ(StatusOf(day), DailyRewardStatus::AVAILABLE);
        // A failed ASSERT returns from this helper, not from the calling test. On a normal return
        // the reward popup is up, and a test that needs it gone presses its BtnOK.
        ASSERT_TRUE(PressObject(Day(day) + "/BtnCollect"));
        PressObject(Day(day) + "/BtnCollect");  // a second press finds the day claimed
        Engine::StepSeconds(0.5f);
    }
};

// (stored claim time, stored day, now, server time known) -> the claimable day and the map's dot.
TEST_F(DailyRewardsTest, TheAvailabilityRuleAsOneTable) {
    // One row holds the inputs of the rule and its expected day; the dot's state follows from that
    // day, so it has no field of its own.
    struct Case {
        const char* name;
        std::string stored;
        int lastDay;
        bool timeKnown;
        int day;  // -1: none, no dot
    };
    // A negative argument gives a time ahead of the server: ago(-30) is 30 hours after kServer.
    auto ago = [](double hours) { return kServer.AddHours(-hours).ToRoundTripString(); };
    // The rows pin the edges of the rule. At 23 h 59 min nothing is due and at exactly 24 h the
    // next day is, so the limit is inclusive. After 72 h the answer is still day 2, so missed days
    // are not skipped. Text that does not parse counts as due and moves day 3 on to 4, and day 7
    // of 7 wraps to 1.
    const Case cases[] = {
        {"first run", "", 0, true, 1},
        {"first run before any server time", "", 0, false, -1},
        {"a minute short of a day", ago(24 - 1 / 60.0), 1, true, -1},
        {"a whole day", ago(24), 1, true, 2},
        {"three days later still the next day", ago(72), 1, true, 2},
        {"claim stored 30 h ahead", ago(-30), 2, true, -1},
        {"an unreadable claim time", "yesterday-ish", 3, true, 4},
        {"after the last day the cycle restarts", ago(24), 7, true, 1},
        {"a due day waits for a server time", ago(48), 2, false, -1},
    };
    OpenMap(kServer);
    DailyRewards* rewards = DailyRewards::instance.get();
    ASSERT_NE(rewards, nullptr);
    GameObject* dot = GameObject::Find("CanvasUITop/BtnDailyReward/Notif");
    ASSERT_NE(dot, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The live check takes no arguments and works from the prefs, so both keys are rewritten
        // for every row and nothing carries over from the row before.
        Prefs::SetString(DailyRewards::LAST_REWARD_TIME, c.stored);
        Prefs::SetInt(DailyRewards::LAST_REWARD, c.lastDay);
        // Here now is exactly kServer, while the live check below runs about a second later on the
        // hub's time. The row that is a minute short keeps enough margin to give the same answer
        // in both.
        EXPECT_EQ(DailyRewards::Check(c.stored, c.lastDay, 7, kServer, c.timeKnown).day, c.day);
        // The map's own opening asks the same rule.
        EXPECT_EQ(MapScene::DailyRewardDue(c.stored, kServer, c.timeKnown), c.day != -1);
        if (!c.timeKnown) continue;  // the live hub has its time
        rewards->WifiEnable_CheckRewards();
        EXPECT_EQ(rewards->availableReward, c.day);
        EXPECT_EQ(dot->activeSelf(), c.day != -1);
    }
    // The last row that ran live made day 1 due and left the dot lit, so this shows the offline
    // event really switching it off.
    AdmobManager::OnAction_DisableWifi.Raise();
    EXPECT_FALSE(dot->activeSelf());
}

TEST_F(DailyRewardsTest, AClaimPaysCountsDownAndOpensTheNextDayAfter24Hours) {
    OpenMap(kServer);
    ASSERT_TRUE(Shown("CanvasUITop/BtnDailyReward/Notif"));
    ASSERT_TRUE(OpenCalendar());
    // The countdown stays hidden as long as a day can be claimed.
    EXPECT_FALSE(Shown(std::string(kPopup) + "/Panel/TimeDue"));
    EXPECT_EQ(TextOf(Day(1) + "/Reward"), "20 Coins");
    EXPECT_EQ(StatusOf(2), DailyRewardStatus::NOT_AVAILABLE);
    EXPECT_FALSE(GameObject::Find(Day(2) + "/BtnCollect")->GetComponent<AnimatedButton>()->interactable);
    Shot("daily_first");
    Claim(1);

    // 2000 + 20. Claim pressed the button twice, so a second payment would show here as 2040.
    EXPECT_EQ(me->iCoin, 2020);
    EXPECT_EQ(StatusOf(1), DailyRewardStatus::COLLECTED);
    EXPECT_TRUE(Shown(Day(1) + "/Claimed"));
    EXPECT_FALSE(Shown(Day(1) + "/BtnCollect"));
    EXPECT_EQ(Prefs::GetInt(DailyRewards::LAST_REWARD), 1);
    const auto stored = DateTime::Parse(Prefs::GetString(DailyRewards::LAST_REWARD_TIME));
    ASSERT_TRUE(stored);
    // The tolerance accepts a stored time from 0.5 s before to 2.5 s after kServer, which covers
    // the steps taken since OpenMap. The phone's clock would give about -120.
    EXPECT_NEAR((*stored - kServer).TotalSeconds(), 1, 1.5);  // the server's time, not the phone's
    ASSERT_TRUE(Shown(kReward));
    EXPECT_EQ(TextOf(std::string(kReward) + "/Panel/GroupReward/Item0/Text"), "20 Coins");
    EXPECT_FALSE(Shown("CanvasUITop/BtnDailyReward/Notif"));
    PressObject(std::string(kReward) + "/Panel/BtnOK");
    Engine::StepSeconds(0.8f);

    // The countdown from the claim's own server time.
    const double sinceClaim = (Hub()->GetServerDateTimeNow() - *stored).TotalSeconds();
    Engine::StepSeconds(static_cast<float>(1.2 - sinceClaim));
    EXPECT_TRUE(Shown(std::string(kPopup) + "/Panel/TimeDue"));
    // About 1.3 s after the claim 86,398.7 s remain, and with the fraction dropped that reads
    // 23:59:58. The text holds for a little over one second up to two seconds of elapsed time.
    EXPECT_EQ(TextOf(std::string(kPopup) + "/Panel/TimeDue"), "Return in 23:59:58 to claim your reward");
    Shot("daily_countdown");

    // One reminder, for day 2, a day ahead on the phone's local clock, every two days.
    ExpectOnlyReminder({"channel_id_daily", "\xF0\x9F\x92\xB0 Daily Rewards \xF0\x9F\x92\xB0", "Rewards day 2 is ready",
                        "icon_0", "icon_1", DateTime(2027, 1, 3, 10, 58, 0, DateTimeKind::Local), TimeSpan::FromDays(2)},
                       DailyRewards::ID_NOTIF_DAILY);
    ASSERT_EQ(LocalNotifications::Channels().size(), 1u);
    EXPECT_EQ(LocalNotifications::Channels()[0].name, "Channel for Daily");
    EXPECT_EQ(LocalNotifications::Channels()[0].importance, NotificationImportance::High);

    // The next day at the same time, with the popup still open.
    Hub()->SetServerTime(stored->AddHours(24));
    // Two frames are enough for the open popup to notice the new time; it is not closed and
    // reopened.
    Engine::StepFrames(2);
    EXPECT_EQ(StatusOf(2), DailyRewardStatus::AVAILABLE);
    EXPECT_FALSE(Shown(std::string(kPopup) + "/Panel/TimeDue"));
    // Moving the server time does not move the phone, so its clock is advanced separately and
    // before the claim. Otherwise the next reminder would fall on the same day as the first.
    deviceNow = deviceNow.AddHours(24);
    Claim(2);
    EXPECT_EQ(me->iCoin, 2050);
    // The day-3 reminder replaced the day-2 one.
    ExpectOnlyReminder({"channel_id_daily", "\xF0\x9F\x92\xB0 Daily Rewards \xF0\x9F\x92\xB0", "Rewards day 3 is ready",
                        "icon_0", "icon_1", DateTime(2027, 1, 4, 10, 58, 0, DateTimeKind::Local), TimeSpan::FromDays(2)},
                       DailyRewards::ID_NOTIF_DAILY);
}

// Day 6 claimed 25 hours ago makes day 7 due. The boosters vary, so the test checks their range,
// that they differ, and that stock and popup agree, rather than fixed kinds.
TEST_F(DailyRewardsTest, TheLastDayAddsTwoDifferentBoostersOfOneOrTwo) {
    Prefs::SetInt(DailyRewards::LAST_REWARD, 6);
    Prefs::SetString(DailyRewards::LAST_REWARD_TIME, kServer.AddHours(-25).ToRoundTripString());
    OpenMap(kServer);
    ASSERT_TRUE(OpenCalendar());
    // Position k - 1 must hold the stock of the booster whose RewardType value is k, because the
    // loop below indexes both arrays that way.
    const int before[] = {GameData::GetSingleBreaker(), GameData::GetRowBreaker(), GameData::GetColumnBreaker(),
                          GameData::GetRainbowBreaker(), GameData::GetOvenBreaker()};
    Claim(7);
    EXPECT_EQ(me->iCoin, 2150);
    GameData* data = GameData::instance.get();
    EXPECT_EQ(data->eReward_1, RewardType::COINS);
    EXPECT_NE(data->eReward_2, data->eReward_3);
    const int after[] = {GameData::GetSingleBreaker(), GameData::GetRowBreaker(), GameData::GetColumnBreaker(),
                         GameData::GetRainbowBreaker(), GameData::GetOvenBreaker()};
    for (auto [kind, amount] : {std::pair{data->eReward_2, data->iRewardNum_2}, std::pair{data->eReward_3, data->iRewardNum_3}}) {
        const int k = static_cast<int>(kind);
        // These two are ASSERTs because k - 1 indexes five-element arrays next; a kind outside 1
        // to 5 must end the test first.
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 5);
        EXPECT_GE(amount, 1);
        EXPECT_LE(amount, 2);
        EXPECT_EQ(after[k - 1] - before[k - 1], amount);
        EXPECT_TRUE(Shown(std::string(kReward) + "/Panel/GroupReward/Item" + std::to_string(k)));
        EXPECT_EQ(TextOf(std::string(kReward) + "/Panel/GroupReward/Item" + std::to_string(k) + "/Text"),
                  "x" + std::to_string(amount));
    }
    EXPECT_TRUE(Shown(std::string(kReward) + "/Panel/GroupReward/Item0"));
    Shot("daily_last_day_reward");
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 1u);
    EXPECT_EQ(LocalNotifications::Scheduled()[0].notice.text, "Rewards day 8 is ready");
    // The pref keeps 7 while the field in memory is already 0. Both lead to day 1, since the rule
    // wraps a stored 7.
    EXPECT_EQ(Prefs::GetInt(DailyRewards::LAST_REWARD), 7);
    EXPECT_EQ(DailyRewards::instance->lastReward, 0);  // the cycle starts again at day 1
}

TEST_F(DailyRewardsTest, TheTestPanelExistsOnlyWithTheDeveloperSetting) {
    for (bool developer : {false, true}) {
        // Set before the map and the calendar are opened, so the popup is built under the value
        // being tested.
        Settings::Override("developer_panel", developer ? "true" : "false");
        OpenMap(kServer);
        ASSERT_TRUE(OpenCalendar());
        EXPECT_EQ(GameObject::Find(std::string(kPopup) + "/TestPanel") != nullptr, developer);
        // The pass without the panel claims nothing, which leaves day 1 still available for the
        // second pass.
        if (!developer) continue;
        Claim(1);
        PressObject(std::string(kReward) + "/Panel/BtnOK");
        Engine::StepSeconds(0.8f);
        // Stands in for a day's wait: day 1 was just claimed, and the button makes day 2 available
        // without the test touching either clock.
        ASSERT_TRUE(PressObject(std::string(kPopup) + "/TestPanel/Btn+24h"));
        EXPECT_EQ(StatusOf(2), DailyRewardStatus::AVAILABLE);
        ASSERT_TRUE(PressObject(std::string(kPopup) + "/TestPanel/BtnReset"));
        EXPECT_EQ(StatusOf(1), DailyRewardStatus::AVAILABLE);
    }
}

}  // namespace
