/*
 * Runs the ads hub (AdmobManager) on simulated frames and checks what it does with network state,
 * remote values, analytics, store reviews, mute switches and saved progress. Tests arrange the
 * outside world first (reachability, scripted replies, preferences, remote values), create the hub
 * through the fixture, step the engine, then read hub fields or the recorded effects. Heartbeat
 * tests mix two clocks: engine time is virtual, while the loopback server answers in real time.
 * The later groups need no server and step fixed amounts of virtual time. Much of the state is
 * static, such as events, settings, analytics records and ad counters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "board/LevelLoader.h"
#include "data/GameData.h"
#include "online/ServerGameController.h"
#include "online/StartupObjects.h"
#include "platform/sys/Format.h"
#include "platform/ui/Text.h"
#include "screens/UIBoosterPopup.h"
#include "platform/sys/Prefs.h"
#include "screens/SoundButtons.h"
#include "services/AdsHubFixture.h"
// The loopback game server of the online tests, built into this program too.
#include "online/support/GameServerDouble.h"

namespace {

constexpr const char* kTimeScript = "Tools/time-server.php";

// SetUp leaves the hub uncreated, so each test can still change the reply, the address or the
// reachability before calling MakeHub. The two counters record how often the online and offline
// events were raised, not the current state.
class HeartbeatTest : public AdsHubFixture {
protected:
    void SetUp() override {
        AdsHubFixture::SetUp();
        Http::AttachToEngine();
        Settings::Override("game_server_url", server.BaseUrl());
        server.SetReply(kTimeScript, ServerReply::Text("2026-12-27T10:00:00Z"));
        enableToken = AdmobManager::OnAction_EnableWifi += [this] { ++wentOnline; };
        disableToken = AdmobManager::OnAction_DisableWifi += [this] { ++wentOffline; };
    }
    // Frames of virtual time, with real pauses so that the loopback server can answer.
    void Step(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60.f) {
            Engine::StepFrames(1);
            // Without this pause, virtual seconds would rush past while a real reply is still on
            // its way. Frames with nothing in flight run at full speed, so long offline steps stay
            // cheap.
            if (Http::InFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // The limit is ten real seconds, not virtual ones. The condition is tested before the first
    // step, so one that already holds advances nothing; otherwise time moves in slices of 0.1
    // virtual seconds and can overshoot the moment by about that much.
    bool StepUntil(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Step(0.1f);
        }
        return true;
    }
    // Counts requests to the time script alone, so comparing it with the server's full request
    // list reveals traffic to other scripts.
    size_t TimeRequests() const { return server.RequestsTo(kTimeScript).size(); }

    GameServerDouble server;
    int wentOnline = 0, wentOffline = 0;
    EventToken enableToken = 0, disableToken = 0;
};

TEST_F(HeartbeatTest, StartedOfflineGoesOnlineOnceTheNetworkReturns) {
    device->reachable = false;
    GameObject::Create("ServerGameController")->AddComponent<ServerGameController>();
    MakeHub();
    Step(6);
    EXPECT_EQ(TimeRequests(), 0u);
    EXPECT_FALSE(ads->havingWifiStatus);
    EXPECT_FALSE(ads->m_bIsInitAds);
    // With no server time the clock counts up from DateTime::MinValue, so a few seconds later it
    // still reads year 1.
    EXPECT_EQ(ads->GetServerDateTimeNow().Year(), 1) << "no server time yet";

    device->reachable = true;
    ASSERT_TRUE(StepUntil([&] { return ads->havingWifiStatus; }));
    EXPECT_EQ(wentOnline, 1);
    EXPECT_EQ(wentOffline, 0);
    EXPECT_TRUE(ads->m_bIsInitAds);
    EXPECT_TRUE(AdsNetwork::Initialized());
    // ServerTime is the instant exactly as received and can be compared for equality;
    // GetServerDateTimeNow moves on with the clock and needs a tolerance.
    EXPECT_EQ(ads->ServerTime(), *DateTime::Parse("2026-12-27T10:00:00Z"));
    // Going online starts the account step, which asks the game server for the account.
    EXPECT_TRUE(StepUntil([&] { return server.Requests().size() > TimeRequests(); }));
}

TEST_F(HeartbeatTest, ADropAndReturnRaiseEachEventOnceWithoutAskingTheTimeAgain) {
    MakeHub();
    ASSERT_TRUE(StepUntil([&] { return ads->havingWifiStatus; }));
    device->reachable = false;
    Step(5);
    EXPECT_FALSE(ads->havingWifiStatus);
    EXPECT_EQ(wentOffline, 1);
    device->reachable = true;
    Step(2.5f);
    EXPECT_TRUE(ads->havingWifiStatus);
    // The first connection already counted one, so the return makes two. The single time request
    // below shows that the time received earlier is kept across the drop.
    EXPECT_EQ(wentOnline, 2);
    EXPECT_EQ(TimeRequests(), 1u);
}

TEST_F(HeartbeatTest, AnUnreadableTimeReplyCountsAsOfflineAtEveryReply) {
    server.SetReply(kTimeScript, ServerReply::Text("not a time"));
    MakeHub();
    // The hub has not been online yet, so a second offline event proves that the event follows
    // each bad reply rather than a change of state.
    ASSERT_TRUE(StepUntil([&] { return wentOffline >= 2; }));
    EXPECT_FALSE(ads->havingWifiStatus);
    EXPECT_EQ(ads->ServerTime(), DateTime::MinValue());

    // A second date format, after the ISO form used by SetUp. The hub is still asking because no
    // reply has been accepted so far, so the new text is picked up without a restart.
    server.SetReply(kTimeScript, ServerReply::Text("Sun, 27 Dec 2026 10:00:00 GMT"));
    ASSERT_TRUE(StepUntil([&] { return ads->havingWifiStatus; }));
    EXPECT_EQ(wentOnline, 1);
}

TEST_F(HeartbeatTest, AFailedTimeRequestChangesNothingAndIsSentAgain) {
    server.SetReply(kTimeScript, ServerReply::Status(500, "oops"));
    MakeHub();
    // A second request proves the retry. Unlike an unreadable reply, a status 500 raises neither
    // event: both counters only go up, so a sum of zero means both are zero.
    ASSERT_TRUE(StepUntil([&] { return TimeRequests() >= 2; }));
    EXPECT_FALSE(ads->havingWifiStatus);
    EXPECT_EQ(wentOnline + wentOffline, 0);
}

TEST_F(HeartbeatTest, NoGameServerMeansNoTimeAndOffline) {
    Settings::Override("game_server_url", "");
    MakeHub();
    Step(6);
    EXPECT_EQ(TimeRequests(), 0u);
    EXPECT_FALSE(ads->havingWifiStatus);
}

// The clock moves on from when the time arrived, not from the start, and runs through a pause.
TEST_F(HeartbeatTest, ServerClockCountsFromTheArrivalAndThroughPauses) {
    device->reachable = false;
    MakeHub();
    Step(20);
    DateTime before = ads->GetServerDateTimeNow();
    EXPECT_EQ(before.Year(), 1);
    EXPECT_NEAR((before - DateTime::MinValue()).TotalSeconds(), 20, 0.5);

    device->reachable = true;
    ASSERT_TRUE(StepUntil([&] { return ads->havingWifiStatus; }));
    // This local hides the fixture's server member for the rest of the test.
    DateTime server = *DateTime::Parse("2026-12-27T10:00:00Z");
    // About 20 virtual seconds passed before the time arrived. A clock counting from the start
    // would be at least that far ahead and fail the 2.5 second bound.
    EXPECT_LT((ads->GetServerDateTimeNow() - server).TotalSeconds(), 2.5);

    DateTime online = ads->GetServerDateTimeNow();
    Time::SetPaused(true);
    // Ten seconds of frames run while the game is paused, and the server clock must still gain
    // about ten. The pause is lifted before the check so that a failure cannot leave it set.
    Engine::StepSeconds(10);
    Time::SetPaused(false);
    EXPECT_NEAR((ads->GetServerDateTimeNow() - online).TotalSeconds(), 10, 0.5);
}

TEST_F(HeartbeatTest, AFailingFreeCoinHandlerDoesNotStopTheHeartbeat) {
    int raised = 0;
    // The handler throws at each raise, so reaching three raises shows that later beats still come
    // after earlier failures. The count includes raises made before the hub went online.
    AdmobManager::OnAction_UpdateCountFreeCoin += [&] {
        ++raised;
        throw std::runtime_error("broken handler");
    };
    MakeHub();
    ASSERT_TRUE(StepUntil([&] { return ads->havingWifiStatus; }));
    Step(4.1f);
    EXPECT_GE(raised, 3);
    EXPECT_EQ(ads->iCountFreeCoin, 2);
}

// --- Remote values ------------------------------------------------------------------------

class RemoteValuesTest : public AdsHubFixture {};

TEST_F(RemoteValuesTest, ASuccessfulFetchAppliesEachKeyAndLeavesTheUnreadOnes) {
    RemoteConfig::SetServerValues({{"min_level_show_adsfull", "3"},
                                   {"MaxCountMenuHome", "5"},
                                   {"MaxCountMenuWin", "2"},
                                   {"max_rate_count", "not a number"},
                                   {"mapscene_show_menurate", "false"}});
    // Seeded with a value the server does not send: "not a number" must leave 7 standing, whereas
    // a parse falling back to zero would show up.
    configure->iMax_RateCount = 7;
    MakeHub();
    Engine::StepFrames(3);
    EXPECT_TRUE(ads->fetchDone());
    EXPECT_EQ(configure->iMinLevel_ShowAdsFull, 3);
    EXPECT_FALSE(configure->bMapScene_Show_MenuRate);
    // The server sends no value for this field. The 9 comes from the registered defaults, which a
    // successful fetch applies; when the fetch fails, the field stays at 12, as FetchFailureTest
    // checks.
    EXPECT_EQ(configure->iMapScene_ShowRate_TimeNumber, 9) << "the in-app default";
    EXPECT_EQ(configure->iMax_RateCount, 7) << "an unreadable value leaves its field";
    EXPECT_EQ(configure->iLevelLoopShowRate, 30);
    EXPECT_EQ(ads->m_nMaxCountMenuWin, 2);
    EXPECT_EQ(ads->m_nMaxCountMenuHome, 999) << "never read back";
    EXPECT_EQ(ads->m_iIteration_Time_Ads, 50) << "registered default";
}

// The first three values after the name are inputs. fetches is the expected number of fetch calls,
// and doneAtOnce tells whether fetchDone holds after three frames rather than only after the wait.
struct FetchCase {
    const char* name;
    DependencyStatus dependency;
    LastFetchStatus result;
    FetchFailureReason reason;
    int fetches;
    bool doneAtOnce;
};

const FetchCase kFetches[] = {
    {"Throttled", DependencyStatus::Available, LastFetchStatus::Failure, FetchFailureReason::Throttled, 1, true},
    {"Failed", DependencyStatus::Available, LastFetchStatus::Failure, FetchFailureReason::Error, 1, true},
    {"Pending", DependencyStatus::Available, LastFetchStatus::Pending, FetchFailureReason::None, 1, true},
    {"DependencyMissing", DependencyStatus::UnavailableMissing, LastFetchStatus::Success, FetchFailureReason::None, 0,
     false},
};

class FetchFailureTest : public AdsHubFixture, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(FetchFailureTest, AppliesNothingAndTheChecksBeginAnyway) {
    const FetchCase& c = GetParam();
    RemoteConfig::SetDependencyStatus(c.dependency);
    RemoteConfig::SetFetchResult(c.result, c.reason);
    // A real value is on offer in each case, so the later check for 5 would catch a failed or
    // pending fetch that applied it anyway.
    RemoteConfig::SetServerValues({{"min_level_show_adsfull", "3"}});
    MakeHub();
    Engine::StepFrames(3);
    EXPECT_EQ(RemoteConfig::FetchCount(), c.fetches);
    EXPECT_EQ(ads->fetchDone(), c.doneAtOnce);
    EXPECT_EQ(ads->info.has_value(), c.fetches > 0);
    // With the dependency missing no fetch is made, so fetchDone starts false and has to become
    // true by waiting. The other cases are done already and must stay so.
    Engine::StepSeconds(4.6f);
    EXPECT_TRUE(ads->fetchDone());
    EXPECT_EQ(configure->iMinLevel_ShowAdsFull, 5);
    EXPECT_EQ(configure->iMapScene_ShowRate_TimeNumber, 12);
}

// The case name becomes the last part of the test name, so names in the table must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fetches, FetchFailureTest, ::testing::ValuesIn(kFetches),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Analytics, tablet, review, mute ------------------------------------------------------

class HubCallsTest : public AdsHubFixture {};

TEST_F(HubCallsTest, HitScreenNamesTheSceneAndThePlayedLevel) {
    SceneManager::Register("3.PlayScene", [] {});
    SceneManager::Register("1.HomeScene", [] {});
    auto* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    // Loading a scene would otherwise destroy the loader, and with it the level that the screen
    // name needs. It also survives into the home scene, where the level must be left out.
    DontDestroyOnLoad(loader->gameObject());
    MakeHub();
    loader->level = 12;
    // Later records overwrite earlier ones, so this returns the newest screen value, or an empty
    // string if none was recorded.
    auto lastScreen = [] {
        std::string value;
        for (const auto& r : Analytics::records())
            if (r.type == "user_property" && r.name == "Player_Current_Screen" && !r.params.empty())
                value = r.params.front().second;
        return value;
    };
    SceneManager::LoadScene("3.PlayScene");
    Engine::StepFrames(2);
    ads->AnalyticHitScreen();
    EXPECT_EQ(lastScreen(), "AND_3.PlayScene_Level_12");
    SceneManager::LoadScene("1.HomeScene");
    Engine::StepFrames(2);
    ads->AnalyticHitScreen();
    EXPECT_EQ(lastScreen(), "AND_1.HomeScene");
}

TEST(TabletTest, DiagonalAndRatioDecide) {
    struct Case {
        int w, h;
        float dpi;
        bool tablet;
    };
    // 2048x1536 has a diagonal of 2560 pixels, and 2560 / 264 is about 9.7 inches: a tablet, in
    // either orientation. 800x600 has the same 4:3 ratio but only 1000 / 264, about 3.8 inches, so
    // size alone rules it out. A dpi of 0 gives no usable size and counts as no tablet.
    for (Case c : {Case{2048, 1536, 264, true}, Case{2400, 1080, 400, false}, Case{1536, 2048, 264, true},
                   Case{2048, 1536, 0, false}, Case{800, 600, 264, false}}) {
        EXPECT_EQ(AdmobManager::IsTablet(c.w, c.h, c.dpi), c.tablet) << c.w << "x" << c.h << "@" << c.dpi;
    }
    EXPECT_NEAR(AdmobManager::DeviceDiagonalSizeInInches(2048, 1536, 264), 9.7, 0.05);
    EXPECT_NEAR(AdmobManager::DeviceDiagonalSizeInInches(2400, 1080, 400), 6.58, 0.01);
}

TEST_F(HubCallsTest, ReviewFlowLaunchesUnlessTheStoreRefuses) {
    MakeHub();
    ads->ShowRateInApp();
    Engine::StepSeconds(0.2f);
    EXPECT_EQ(StoreReview::Launches(), 1);
    StoreReview::SetAvailable(false);
    ads->ShowRateInApp();
    Engine::StepSeconds(0.2f);
    EXPECT_EQ(StoreReview::Launches(), 1);
}

struct MuteCase {
    const char* name;
    int sound, music;
    const char* stored;
    bool muted;
    const char* storedAfter;
    bool reloads;
};

// Muted means that both switches are off. Ads reload only when that result differs from the stored
// flag: with sound 1, music 0 and "TRUE" stored, the app is unmuted, "FALSE" is stored and one ad
// of each format is requested.
const MuteCase kMutes[] = {
    {"LastSwitchOffMutes", 0, 0, "FALSE", true, "TRUE", true},
    {"OneSwitchOnUnmutes", 1, 0, "TRUE", false, "FALSE", true},
    {"StillMutedReloadsNothing", 0, 0, "TRUE", true, "TRUE", false},
    {"StillAudibleReloadsNothing", 0, 1, "FALSE", false, "FALSE", false},
};

class AdsMuteTest : public AdsHubFixture, public ::testing::WithParamInterface<MuteCase> {};

TEST_P(AdsMuteTest, SwitchesSetTheAdVolumeThroughTheHub) {
    const MuteCase& c = GetParam();
    MakeHubWithAds();
    Prefs::SetInt("sound_on", c.sound);
    Prefs::SetInt("music_on", c.music);
    Prefs::SetString("IS_CUR_MUTE", c.stored);
    // Baselines are taken after the hub has started with ads, so its own start-up loads do not
    // count as reloads.
    int interstitials = AdsNetwork::LoadRequests(AdFormat::Interstitial);
    int videos = AdsNetwork::LoadRequests(AdFormat::RewardedVideo);

    ASSERT_TRUE(AdsSoundMute::apply);
    AdsSoundMute::apply();
    Engine::StepFrames(2);

    EXPECT_EQ(AdsNetwork::AppMuted(), c.muted);
    EXPECT_EQ(AdsNetwork::AppVolume(), c.muted ? 0.0f : 1.0f);
    EXPECT_EQ(Prefs::GetString("IS_CUR_MUTE"), c.storedAfter);
    EXPECT_EQ(AdsNetwork::LoadRequests(AdFormat::Interstitial) - interstitials, c.reloads ? 1 : 0);
    EXPECT_EQ(AdsNetwork::LoadRequests(AdFormat::RewardedVideo) - videos, c.reloads ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Mutes, AdsMuteTest, ::testing::ValuesIn(kMutes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubCallsTest, ADuplicateHubRemovesItselfAndTheFirstKeepsTheSwitchSeam) {
    MakeHub();
    AdmobManager* first = ads;
    GameObject* copy = GameObject::Create("AdmobManager2");
    copy->AddComponent<AdmobManager>();
    // Gives the duplicate time to be removed. Its removal must not clear the shared instance or
    // the apply hook, which still belong to the first hub.
    Engine::StepFrames(2);
    EXPECT_EQ(AdmobManager::instance.get(), first);
    EXPECT_EQ(GameObject::Find("AdmobManager2"), nullptr);
    EXPECT_TRUE(AdsSoundMute::apply);
}

}  // namespace

namespace {

// A coin change refreshes the coin text of an open booster shop, and only of the named copies.
TEST_F(HubCallsTest, SavedCoinsRefreshTheOpenShopsCoinText) {
    LinkProgressToOnline();
    MakeHub();
    auto shop = [](const char* name) {
        GameObject* go = GameObject::Create(name);
        auto* popup = go->AddComponent<UIBoosterPopup>();
        popup->txCoinAmount = GameObject::Create("Coins", go)->AddComponent<Text>();
        return popup;
    };
    // Both shops have the same component and differ only in object name, so the name alone decides
    // which text is refreshed.
    UIBoosterPopup* open = shop("RowBoosterPopup(Clone)");
    UIBoosterPopup* other = shop("SomeOtherPopup");
    Engine::StepFrames(1);
    // Blanked after the first frame, so any text found later was written by the save. No frame
    // runs between the save and the checks, so the refresh has to happen inside the call.
    open->txCoinAmount->text = other->txCoinAmount->text = "";

    GameData::SavePlayerCoin(1234);
    EXPECT_EQ(open->txCoinAmount->text, Format::N0(1234));
    EXPECT_EQ(other->txCoinAmount->text, "");
}

}  // namespace

namespace {

// A level result that cannot be saved reaches the design service through the hub; a hub that is
// gone sends nothing more.
TEST_F(HubCallsTest, AFailedLevelSaveSendsTheSystemErrorDesignEvent) {
    LinkProgressToOnline();
    auto* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    MakeHub();
    // The event name takes the part after the dash, so "1.4-57" becomes VerCode_57.
    configure->strAppVersion_AND = "1.4-57";
    // The event reports the loader's level, not the one passed to the save: the failed saves of
    // level 0 and MAX_LEVEL + 1 are both logged as LEVEL_42.
    loader->level = 42;
    auto errors = [] {
        int n = 0;
        for (const auto& r : Analytics::records())
            if (r.service == "design" && r.type == "design" &&
                r.name == "VerCode_57:SYSTEM_ERROR:GameData.SaveLevelStatistics:LEVEL_42")
                ++n;
        return n;
    };
    GameData::SaveLevelStatistics(0, 100, 1);  // no such level: the save fails
    EXPECT_EQ(errors(), 1);
    GameData::SaveLevelStatistics(Configure::MAX_LEVEL + 1, 100, 1);
    EXPECT_EQ(errors(), 2);
    GameData::SaveLevelStatistics(42, 100, 1);  // a good save reports nothing
    EXPECT_EQ(errors(), 2);

    // The frame after Destroy lets the removal finish. The same failing save then leaves the count
    // at 2, which shows that the hub's link to the save code went with it.
    Destroy(ads->gameObject());
    Engine::StepFrames(1);
    GameData::SaveLevelStatistics(0, 100, 1);
    EXPECT_EQ(errors(), 2);
}

}  // namespace
