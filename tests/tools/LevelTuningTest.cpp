// The levels' tuning from play: its file form, how the generator puts it over a designed level,
// that the build ships it, and the curve the tuning aims at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "BuildPaths.h"
#include "LevelCurve.h"
#include "LevelTuning.h"

namespace {

namespace fs = std::filesystem;

// The process id keeps test processes running side by side from sharing a file. The temporary
// stream closes at the end of its statement, so the text is on disk before the path is returned.
// The caller removes the file.
fs::path WriteTemp(const std::string& name, const std::string& text) {
    fs::path p = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()) + ".json");
    std::ofstream(p) << text;
    return p;
}

// One entry leaves its targets out and the other sets them, so both forms go through the writer
// and the reader.
TEST(LevelTuningFile, WrittenTableReadsBackTheSame) {
    TuningTable t;
    t[12] = LevelTune{.moves = 17, .stars = {1200, 5400, 8800}};
    t[145] = LevelTune{.moves = 26, .stars = {900, 3000, 4100}, .targets = {6, 0, 0, 0}};
    fs::path p = WriteTemp("tuning_roundtrip", WriteTuning(t));
    TuningTable back;
    std::string error;
    ASSERT_TRUE(ReadTuning(p.string(), back, error)) << error;
    // Checked before the lookups below, since indexing the table with a missing level would insert
    // an empty entry.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[12].moves, 17);
    EXPECT_EQ(back[12].stars, (std::array<int, 3>{1200, 5400, 8800}));
    EXPECT_EQ(back[12].targets, (std::array<int, 4>{}));
    EXPECT_EQ(back[145].targets, (std::array<int, 4>{6, 0, 0, 0}));
    // Comparing the written text again covers the fields not checked one by one, such as the stars
    // of level 145.
    EXPECT_EQ(WriteTuning(back), WriteTuning(t));
    fs::remove(p);
}

// Apart from the first two, each case is a complete file with a single thing wrong, so a refusal
// points at that one rule.
TEST(LevelTuningFile, MalformedFilesAreRefusedAndKeepTheTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "{levels"},
        {"no levels", "{\"moves\": 3}"},
        {"key not a number", "{\"levels\": {\"x12\": {\"moves\": 5, \"stars\": [1, 2, 3]}}}"},
        {"level out of range", "{\"levels\": {\"4001\": {\"moves\": 5, \"stars\": [1, 2, 3]}}}"},
        {"no moves", "{\"levels\": {\"3\": {\"stars\": [1, 2, 3]}}}"},
        {"moves 0", "{\"levels\": {\"3\": {\"moves\": 0, \"stars\": [1, 2, 3]}}}"},
        {"two stars", "{\"levels\": {\"3\": {\"moves\": 5, \"stars\": [1, 2]}}}"},
        {"stars out of order", "{\"levels\": {\"3\": {\"moves\": 5, \"stars\": [300, 200, 400]}}}"},
        {"star 0", "{\"levels\": {\"3\": {\"moves\": 5, \"stars\": [0, 200, 400]}}}"},
        {"three targets", "{\"levels\": {\"3\": {\"moves\": 5, \"stars\": [1, 2, 3], \"targets\": [1, 2, 3]}}}"},
        {"negative target", "{\"levels\": {\"3\": {\"moves\": 5, \"stars\": [1, 2, 3], \"targets\": [-1, 0, 0, 0]}}}"},
    };
    for (const auto& [what, text] : cases) {
        fs::path p = WriteTemp("tuning_bad", text);
        TuningTable t;
        // An entry already in the table shows what a refused read does to it: clearing the table
        // would leave 0 entries, and letting level 3 or 4001 in would leave 2.
        t[1] = LevelTune{.moves = 9, .stars = {1, 2, 3}};
        std::string error;
        EXPECT_FALSE(ReadTuning(p.string(), t, error)) << what;
        EXPECT_FALSE(error.empty()) << what;
        EXPECT_EQ(t.size(), 1u) << what;
        fs::remove(p);
    }
    TuningTable t;
    std::string error;
    // A file that cannot be opened is refused like a malformed one.
    EXPECT_FALSE(ReadTuning("/nonexistent/LevelTuning.json", t, error));
}

// The untouched design is kept beside the tuned copy, so the comparison shows both what changed
// and what did not.
TEST(LevelTuningApply, MovesStarsAndTargetsChangeWhileTheBoardStays) {
    ScoreTuning scores;
    const LevelDesign designed = MakeLevel(145, scores);
    LevelDesign d = designed;
    ApplyTune(d, LevelTune{.moves = 31, .stars = {700, 4200, 6300}, .targets = {4, 0, 0, 0}}, scores);
    EXPECT_EQ(d.moves, 31);
    EXPECT_EQ(d.score1, 700);
    EXPECT_EQ(d.score2, 4200);
    EXPECT_EQ(d.score3, 6300);
    EXPECT_EQ(d.targets[0].amount, 4);
    EXPECT_EQ(d.targets[0].type, designed.targets[0].type);
    // A target of 0 in the tuning means the designed amount stays, so slots 1 to 3 keep theirs.
    for (int s = 1; s < 4; ++s) EXPECT_EQ(d.targets[s].amount, designed.targets[s].amount) << s;
    EXPECT_EQ(d.tiles, designed.tiles);
    EXPECT_EQ(d.items, designed.items);
    EXPECT_EQ(d.waffles, designed.waffles);
    EXPECT_EQ(d.cages, designed.cages);
    // The text shown for the goal has to follow the new numbers, or it would promise the designed
    // moves and amount.
    EXPECT_NE(d.targetText.find("in 31 moves"), std::string::npos) << d.targetText;
    // Finding the text at position 0 means that it begins with it.
    EXPECT_EQ(d.targetText.rfind("Collect 4 ", 0), 0u) << d.targetText;
}

// The level files the build made carry the table's moves, stars and targets.
TEST(LevelTuningShipped, GeneratedLevelsCarryTheTable) {
    // Reads the table from the source tree and the levels from the build's output, so a table
    // edited without regenerating the levels fails here.
    TuningTable table;
    std::string error;
    ASSERT_TRUE(ReadTuning(SWEETGRID_TEST_DIR "/../tools/LevelTuning.json", table, error)) << error;
    int checked = 0;
    for (const auto& [n, t] : table) {
        std::ifstream in(fs::path(SWEETGRID_GENERATED_DIR) / "Levels" / (std::to_string(n) + ".json"));
        ASSERT_TRUE(in) << n;
        auto doc = nlohmann::json::parse(in);
        const auto& p = doc["properties"];
        // The level files hold these numbers as strings, hence the comparison as text.
        ASSERT_EQ(p["moves"].get<std::string>(), std::to_string(t.moves)) << n;
        ASSERT_EQ(p["score_1_star"].get<std::string>(), std::to_string(t.stars[0])) << n;
        ASSERT_EQ(p["score_2_star"].get<std::string>(), std::to_string(t.stars[1])) << n;
        ASSERT_EQ(p["score_3_star"].get<std::string>(), std::to_string(t.stars[2])) << n;
        // Slots at 0 are skipped, because the table does not replace the designed amount there.
        for (int s = 0; s < 4; ++s)
            if (t.targets[s] > 0) {
                // "type,amount[,colour]"
                std::string text = p["target_" + std::to_string(s + 1)].get<std::string>();
                size_t comma = text.find(',');
                ASSERT_NE(comma, std::string::npos) << n << ": " << text;
                // The number is read from after the first comma and stops at the next one: "20,3"
                // gives 20, with or without a colour behind it.
                ASSERT_EQ(std::stoi(text.substr(comma + 1)), t.targets[s]) << n << ": " << text;
            }
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(table.size()));
}

// The goal is a share of wins, so a higher value means an easier level.
TEST(LevelTuningCurve, EasyStartThenAFallingCurveInEveryWorld) {
    for (int n = 1; n <= 30; ++n) EXPECT_EQ(GreedyWinGoal(n), 1.0) << n;
    // The highest possible goal, so the first world's end has only to lie below it; each later
    // world is held to the end of the one before.
    double lastEnd = 1.0;
    for (int w = 0; w < kLevelCount / kLevelsPerWorld; ++w) {
        const int first = w * kLevelsPerWorld + 1, last = first + kLevelsPerWorld - 1;
        // The first world's curve begins after its 30 opening levels, which are fixed at 1.0
        // above.
        const int start = w == 0 ? 31 : first;
        EXPECT_GE(GreedyWinGoal(start), 0.85) << "world " << w + 1;
        EXPECT_NEAR(GreedyWinGoal(last - 1), 0.23, 0.03) << "world " << w + 1;
        EXPECT_LT(GreedyWinGoal(last - 1), lastEnd) << "world " << w + 1 << " ends no harder than the one before";
        // The ends must keep falling strictly and still stay within 0.20 to 0.26, which leaves
        // little room between worlds.
        lastEnd = GreedyWinGoal(last - 1);
        // Falling through the world, with a breather every fifth level.
        EXPECT_GT(GreedyWinGoal(first + 101), GreedyWinGoal(first + 301)) << "world " << w + 1;
        // Samples the world instead of walking it. Stopping short of the end keeps the breather
        // and the level after it inside the same world.
        for (int n = first + 101; n < last - 5; n += 97) {
            // Rounds up to the next multiple of five: 102 gives 105, and the outer remainder
            // leaves 105 at 105 instead of moving it to 110.
            int breather = n + (5 - n % 5) % 5;
            EXPECT_TRUE(IsBreatherLevel(breather)) << breather;
            EXPECT_GT(GreedyWinGoal(breather), GreedyWinGoal(breather - 1) + 0.1) << breather;
            EXPECT_GT(GreedyWinGoal(breather), GreedyWinGoal(breather + 1) + 0.1) << breather;
        }
    }
    // The bounds are checked on every level, since the samples above skip most of them.
    for (int n = 1; n <= kLevelCount; ++n) {
        EXPECT_GE(GreedyWinGoal(n), 0.2) << n;
        EXPECT_LE(GreedyWinGoal(n), 1.0) << n;
    }
}

}  // namespace
