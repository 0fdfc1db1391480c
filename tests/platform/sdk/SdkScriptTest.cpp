// The stand-ins as a script sees them from outside: the sdk_config file, the records under sdk/, and
// the notifications that outlive a run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/sdk/AdsNetwork.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/SdkConfig.h"
#include "platform/sys/DateTime.h"
#include "platform/sys/Files.h"
#include "platform/sys/Settings.h"
#include "platform/sys/SysTestSupport.h"

namespace {

// Reads one service's record, one JSON document per line, in the order written. A missing file
// gives an empty list, and a broken line makes parse throw, which fails the test.
std::vector<nlohmann::json> Records(const std::filesystem::path& data, const std::string& service) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(data / "sdk" / (service + ".jsonl"));
    for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
    return lines;
}

// The services keep their state in the process and their records in the data folder, so both are
// replaced for each test: the folder by a temporary one, the state by resets on the way in and
// out.
class SdkScriptTest : public ::testing::Test {
protected:
    // A member, so it exists before SetUp and outlives TearDown, by which time the data folder no
    // longer points at it.
    systest::TempDir data;
    void SetUp() override {
        // Set before the resets, so that what the services read or write from then on belongs to
        // this test's folder.
        Files::SetDataFolder(data.path());
        AdsNetwork::Reset();
        RemoteConfig::Reset();
        SdkConfig::Reset();
        LocalNotifications::Reset();
    }
    void TearDown() override {
        SdkConfig::Reset();
        AdsNetwork::Reset();
        RemoteConfig::Reset();
        LocalNotifications::Reset();
        Settings::ClearOverrides();
        Files::ClearDataFolderOverride();
    }
};

TEST_F(SdkScriptTest, ABadFileIsRefusedNamingTheKeyAndChangesNothing) {
    struct Case {
        const char* text;
        // Written as the path to the bad entry: dots between members, the index in brackets for
        // list entries, and "(top)" when the document itself is not an object.
        const char* key;  // the error must name it
    };
    // Besides unknown names and wrong types, the cases cover rules on values: reachability times
    // must rise (10 then 5 is refused), a clock offset must be a whole number of seconds, and
    // 90000 s is refused as more than a day's 86400.
    const Case cases[] = {
        {"[1, 2]", "(top)"},
        {R"({"adz": {}})", "\"adz\""},
        {R"({"ads": {"rewarded_vidoe": {}}})", "\"ads.rewarded_vidoe\""},
        {R"({"ads": {"rewarded_video": {"earn": "thrice"}}})", "\"ads.rewarded_video.earn\""},
        {R"({"ads": {"banner": {"fill": "yes"}}})", "\"ads.banner.fill\""},
        {R"({"remote": {"admob_coin": [1]}})", "\"remote.admob_coin\""},
        {R"({"reachability": [{"from": 10, "reachable": false}, {"from": 5, "reachable": true}]})",
         "\"reachability[1].from\""},
        {R"({"reachability": [{"from": 0}]})", "\"reachability[0].reachable\""},
        {R"({"clock": {"local_offset_s": 90000}})", "\"clock.local_offset_s\""},
        {R"({"clock": {"utc_offset_s": 1.5}})", "\"clock.utc_offset_s\""},
        {R"({"facebook": "Sam"})", "\"facebook\""},
        // The earlier good part is not applied either.
        {R"({"ads": {"interstitial": {"fill": false}}, "clock": {"utc": 1}})", "\"clock.utc\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SdkConfig::Apply(c.text, "test.json", error)) << c.text;
        // The second argument to Apply is only a label for messages, as no such file exists here.
        EXPECT_NE(error.find("test.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.key), std::string::npos) << error;
        // Checked after each case, but it matters most for the last one: its ads part is valid on
        // its own, yet the fill must stay unset because the clock part is refused.
        EXPECT_FALSE(AdsNetwork::Options().script[int(AdFormat::Interstitial)].fill.has_value()) << c.text;
        EXPECT_EQ(DateTime::GetDeviceClock().utcShiftSeconds, 0);
    }
    std::string error;
    // The Facebook stand-in's own section is part of the same file.
    EXPECT_TRUE(SdkConfig::Apply(R"({"facebook": {"identity": {"name": "Ana"}}})", "fb.json", error)) << error;
    EXPECT_FALSE(SdkConfig::Apply("{not json", "x.json", error));
    EXPECT_NE(error.find("not a JSON document"), std::string::npos);
}

TEST_F(SdkScriptTest, TheSettingNamesTheFileAndAnUnreadableOneIsAnError) {
    std::string error;
    Settings::Override("sdk_config", "");
    EXPECT_TRUE(SdkConfig::LoadFromSettings(error));

    // A file that was asked for but cannot be read is a failure, and the error names the setting
    // so that the user knows where to look.
    Settings::Override("sdk_config", (data / "missing.json").string());
    EXPECT_FALSE(SdkConfig::LoadFromSettings(error));
    EXPECT_NE(error.find("sdk_config"), std::string::npos);

    systest::WriteFile(data / "sdk.json", R"({"remote": {"admob_coin": 40, "use_banner": true, "name": "x"}})");
    Settings::Override("sdk_config", (data / "sdk.json").string());
    ASSERT_TRUE(SdkConfig::LoadFromSettings(error)) << error;
    // The first function runs each job it is handed at once, so the test needs no other thread or
    // queue. Values are read only after both Fetch and Activate.
    RemoteConfig::Fetch([](std::function<void()> f) { f(); }, [](FetchOutcome) {});
    RemoteConfig::Activate();
    // The number, the flag and the text each come back through the getter for their kind.
    EXPECT_EQ(RemoteConfig::GetLong("admob_coin"), 40);
    EXPECT_EQ(RemoteConfig::GetBool("use_banner"), true);
    EXPECT_EQ(RemoteConfig::Value("name"), "x");
}

TEST_F(SdkScriptTest, ReachabilityFollowsGameTimeAndTheClockIsMoved) {
    std::string error;
    ASSERT_TRUE(SdkConfig::Apply(R"({"reachability": [{"from": 5, "reachable": false}, {"from": 12.5, "reachable": true}],
                                     "clock": {"utc_offset_s": 7200, "local_offset_s": -3600}})",
                                 "t", error))
        << error;
    // Each entry holds from its own time onwards, that time included, until the next one: 4.9 is
    // still reachable, 5 is not, 12.5 is again. Before the first entry the answer is reachable,
    // and the last entry holds without end.
    const std::pair<float, bool> table[] = {{0, true}, {4.9f, true}, {5, false}, {12, false}, {12.5f, true}, {99, true}};
    for (auto [t, reachable] : table) EXPECT_EQ(SdkConfig::ReachableAt(t), reachable) << t;

    const DateTime real = DateTime::UtcNow();  // shifted by two hours
    // A copy of the whole clock, so that only the UTC shift is cleared. The local offset of -3600
    // s stays in force for the check below.
    DateTime::DeviceClock unshifted = DateTime::GetDeviceClock();
    unshifted.utcShiftSeconds = 0;
    DateTime::SetDeviceClock(unshifted);
    // The two readings are taken a moment apart, hence the tolerance of 5 seconds.
    EXPECT_NEAR((real - DateTime::UtcNow()).TotalSeconds(), 7200, 5);
    const DateTime utc(2027, 1, 2, 10, 0, 0, DateTimeKind::Utc);
    // 10:00 UTC with an offset of -3600 s is 9:00 local time.
    EXPECT_EQ(utc.ToLocalTime().Hour(), 9);

    SdkConfig::Reset();
    EXPECT_EQ(SdkConfig::ReachableAt(5), std::nullopt);  // unscripted: the device decides
}

// A scripted rewarded video: each format's own fill, load error, show failure and earn variant, seen
// in the ads record.
TEST_F(SdkScriptTest, AdFormatsFollowTheirScriptAndEveryCallIsRecorded) {
    std::string error;
    ASSERT_TRUE(SdkConfig::Apply(R"({"ads": {"rewarded_video": {"earn": "twice"},
                                             "rewarded_interstitial": {"earn": "after_close"},
                                             "interstitial": {"load_error": true},
                                             "banner": {"fill": false},
                                             "app_open": {"show_fails": true}}})",
                                 "t", error))
        << error;
    AdsNetwork::Options().visible = false;
    std::vector<std::string> heard;
    AdsNetwork::Initialize([](std::function<void()> f) { f(); }, [] {});
    // The callbacks run after this helper has returned, so they hold their own copy of the name.
    // They refer to heard, which lives until the end of the test.
    auto load = [&](AdFormat f, const std::string& name) {
        AdCallbacks cb;
        cb.loaded = [&heard, name] { heard.push_back(name + " loaded"); };
        cb.loadFailed = [&heard, name](const std::string& why) { heard.push_back(name + " failed: " + why); };
        cb.earned = [&heard, name] { heard.push_back(name + " earned"); };
        cb.closed = [&heard, name] { heard.push_back(name + " closed"); };
        cb.showFailed = [&heard, name](const std::string& why) { heard.push_back(name + " show failed: " + why); };
        return AdsNetwork::Load(f, name + "-unit", cb);
    };
    auto video = load(AdFormat::RewardedVideo, "video");
    auto inter = load(AdFormat::RewardedInterstitial, "ri");
    load(AdFormat::Interstitial, "full");
    load(AdFormat::Banner, "banner");
    auto open = load(AdFormat::AppOpen, "open");
    // Load only asks for an ad. The outcomes are delivered by Tick, and one step of 2 covers all
    // five, in the order in which they were loaded.
    AdsNetwork::Tick(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"video loaded", "ri loaded", "full failed: load error",
                                               "banner failed: no fill", "open loaded"}));
    heard.clear();
    // Each ad gets its own long Tick after Show, so it has run to its end before the next is shown
    // and the callbacks do not mix.
    for (auto id : {video, inter, open}) {
        AdsNetwork::Show(id);
        AdsNetwork::Tick(10);
    }
    // "twice" earns two times before closing, "after_close" earns once the ad has closed, and
    // "show_fails" gives only the failure, with neither an earned nor a closed call.
    EXPECT_EQ(heard, (std::vector<std::string>{"video earned", "video earned", "video closed", "ri closed", "ri earned",
                                               "open show failed: the ad could not be shown"}));

    const auto lines = Records(data.path(), "ads");
    std::vector<std::string> kinds;
    for (const auto& l : lines) {
        EXPECT_TRUE(l.contains("t") && l["t"].is_number());
        kinds.push_back(l["kind"].get<std::string>());
    }
    // The five load requests come first, then their five outcomes, then one group per shown ad.
    // The app-open ad has a "show" but no "opened", because the request is recorded even when
    // nothing appears.
    EXPECT_EQ(kinds, (std::vector<std::string>{"load", "load", "load", "load", "load", "loaded", "loaded",
                                               "load_failed", "load_failed", "loaded", "show", "opened", "earned",
                                               "earned", "closed", "show", "opened", "closed", "earned", "show",
                                               "show_failed"}));
    EXPECT_EQ(lines[0]["unit_id"], "video-unit");
    EXPECT_EQ(lines[0]["format"], "rewarded video");
}

TEST_F(SdkScriptTest, NotificationsPersistAcrossRunsCancelAndFire) {
    // Read once and reused, so the fire times expected after the restart are exactly those that
    // were scheduled.
    const DateTime now = DateTime::Now();
    LocalNotifications::RegisterChannel({"channel_a", "A", "Channel A", NotificationImportance::High});
    // Returns 0 in place of an id, so real ids have to be above 0. The refused call is still
    // recorded: it is the first of the four "schedule" lines expected at the end.
    EXPECT_EQ(LocalNotifications::Schedule({"nope", "t", "x", "s", "l", now, {}}), 0);  // unknown channel
    const int later = LocalNotifications::Schedule({"channel_a", "Later", "soon", "icon_0", "icon_1", now.AddHours(5), TimeSpan::FromDays(2)});
    const int gone = LocalNotifications::Schedule({"channel_a", "Gone", "x", "icon_0", "icon_1", now.AddHours(1), {}});
    // Already a second late when scheduled, so the first Tick fires it. The other two lie hours
    // ahead.
    const int due = LocalNotifications::Schedule({"channel_a", "Due", "x", "icon_0", "icon_1", now.AddSeconds(-1), {}});
    EXPECT_GT(later, 0);
    EXPECT_NE(later, gone);
    LocalNotifications::Cancel(gone);
    LocalNotifications::Tick();
    LocalNotifications::Tick();  // a one-off fires once

    LocalNotifications::Reset();  // a new run reads them back from the data folder
    // The cancelled one is gone, but the one-off that fired stays listed with its count at 1. That
    // saved count is what tells a later run it has been shown.
    const auto kept = LocalNotifications::Scheduled();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].id, later);
    EXPECT_EQ(kept[0].notice.title, "Later");
    EXPECT_EQ(kept[0].notice.largeIcon, "icon_1");
    // Equal without a tolerance, so the saved form must keep the time in full.
    EXPECT_EQ(kept[0].notice.fireTime, now.AddHours(5));
    EXPECT_EQ(kept[0].notice.repeat, TimeSpan::FromDays(2));
    EXPECT_EQ(kept[0].fired, 0);
    EXPECT_EQ(kept[1].id, due);
    EXPECT_EQ(kept[1].fired, 1);
    ASSERT_EQ(LocalNotifications::Channels().size(), 1u);
    EXPECT_EQ(LocalNotifications::Channels()[0].importance, NotificationImportance::High);
    // Ids keep counting after a restart rather than reusing a cancelled one.
    EXPECT_GT(LocalNotifications::Schedule({"channel_a", "New", "x", "", "", now.AddHours(2), {}}), due);

    LocalNotifications::CancelAll();
    // Reading back from the folder shows that the cancelling was saved and not just done in
    // memory.
    LocalNotifications::Reset();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());

    std::vector<std::string> kinds;
    for (const auto& l : Records(data.path(), "notifications")) kinds.push_back(l["kind"].get<std::string>());
    // Only one "fired" line, although Tick ran twice. The resets leave no line of their own, and
    // the record goes on in the same file across them.
    EXPECT_EQ(kinds, (std::vector<std::string>{"register_channel", "schedule", "schedule", "schedule", "schedule",
                                               "cancel", "fired", "schedule", "cancel_all"}));
}

}  // namespace
