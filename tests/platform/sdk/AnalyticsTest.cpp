/*
 * Checks that Analytics keeps its records in memory, passes them to a listener and writes them to
 * a log file as JSON lines. Its state is static, so each test resets it at the start and at the
 * end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/sdk/Analytics.h"

namespace fs = std::filesystem;

TEST(Analytics, BothServicesWriteOneObjectALineAndTellTheListener) {
    fs::path file = fs::temp_directory_path() / "sweetgrid_analytics_test.jsonl";
    // Lines left by an earlier run could upset the count of five below.
    fs::remove(file);
    Analytics::Reset();
    Analytics::SetLogFile(file.string());
    std::vector<std::string> heard;
    // Puts each record into one string: service, type and name.
    Analytics::SetListener([&](const AnalyticsRecord& r) { heard.push_back(r.service + ":" + r.type + ":" + r.name); });

    Analytics::LogEvent("plv_level_start", {{"level_name", "level_3"}});
    Analytics::SetUserProperty("level_max", "12");
    Analytics::NewDesignEvent("VerCode_1:SYSTEM_ERROR:SaveLevel:LEVEL_3");
    Analytics::NewProgressionEvent("Complete", "level_3");
    Analytics::NewAdEvent("Show", "RewardedVideo", "free_coins");

    // What serves as the name depends on the type: the level for a progression, the action for an
    // ad. Status and placement go into fields of their own, checked in the file below.
    EXPECT_EQ(heard, (std::vector<std::string>{"events:event:plv_level_start", "events:user_property:level_max",
                                               "design:design:VerCode_1:SYSTEM_ERROR:SaveLevel:LEVEL_3",
                                               "design:progression:level_3", "design:ad:Show"}));
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["level_name"], "level_3");
    EXPECT_EQ(lines[1]["value"], "12");
    EXPECT_EQ(lines[3]["status"], "Complete");
    EXPECT_EQ(lines[4]["placement"], "free_coins");
    EXPECT_EQ(Analytics::records().size(), 5u);
    Analytics::Reset();
    fs::remove(file);
}

TEST(Analytics, UnwritableLogKeepsTheGameGoing) {
    Analytics::Reset();
    // The folder does not exist, so the log can not be opened. Both events must still be kept in
    // memory.
    Analytics::SetLogFile("/nonexistent-folder/analytics.jsonl");
    Analytics::LogEvent("plv_win");
    Analytics::LogEvent("plv_lose");
    EXPECT_EQ(Analytics::records().size(), 2u);
    Analytics::Reset();
}
