// The stars a cloud copy's scores earn: from the star table when it is sound, from each level's own
// file when the table is not (one warning) or when a folder searched first holds that level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "board/LevelData.h"
#include "board/LevelStarTable.h"
#include "online/ClientGameController.h"
#include "platform/sys/Log.h"
#include "platform/sys/Resources.h"
#include "BuildPaths.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

LevelStarScores ShippedThresholds(int level) {
    LevelData d;
    std::string error;
    EXPECT_TRUE(ParseLevel(ReadFile(fs::path(SWEETGRID_GENERATED_DIR) / "Levels" / (std::to_string(level) + ".json")),
                           d, error))
        << level << ": " << error;
    return {d.score1Star, d.score2Star, d.score3Star};
}

// The scores that sit on and just below each threshold of a level.
std::vector<int> EdgeScores(const LevelStarScores& s) {
    std::vector<int> out;
    for (long long t : {s.score1, s.score2, s.score3}) {
        out.push_back(static_cast<int>(t) - 1);
        out.push_back(static_cast<int>(t));
    }
    return out;
}

class LevelStars : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::ClearAddedRoots();
        sink = Log::AddSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning && line.find("star table") != std::string_view::npos) ++tableWarnings;
        });
        root = fs::temp_directory_path() / ("sweetgrid-stars-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "Levels");
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        Resources::ClearAddedRoots();
        fs::remove_all(root);
    }
    // A folder of its own for each table: the table is read once for a set of folders.
    fs::path TableFolder(const std::string& name, const std::string& text) {
        fs::path folder = root / name;
        fs::create_directories(folder / "Levels");
        std::ofstream(folder / "Levels" / LevelStarTable::kFileName) << text;
        return folder;
    }

    int sink = 0;
    int tableWarnings = 0;
    fs::path root;
};

}  // namespace

TEST_F(LevelStars, EveryLevelEarnsFromTheTableWhatItsFileGivesAtEachThreshold) {
    for (int level = 1; level <= 4000; ++level) {
        LevelStarScores file = ShippedThresholds(level);
        for (int score : EdgeScores(file))
            ASSERT_EQ(ClientGameController::LoadLevelScoreStar(level - 1, score), LevelStarTable::StarsOf(file, score))
                << "level " << level << " score " << score;
    }
    EXPECT_EQ(tableWarnings, 0);
}

TEST_F(LevelStars, UnsoundTableFallsBackToTheLevelFilesWithOneWarning) {
    struct Case {
        const char* what;
        std::string table;
    } cases[] = {
        {"cut short", "star-scores 4000\n1 1 2 3\n"},
        {"garbage", "not a table"},
        // A sound table of the wrong size would shift every level.
        {"of another size", LevelStarTable::Write({{1, 2, 3}, {1, 2, 3}})},
    };
    const std::vector<int> levels = {1, 2, 500, 4000};
    for (const Case& c : cases) {
        tableWarnings = 0;
        Resources::ClearAddedRoots();
        Resources::AddRoot(TableFolder(c.what, c.table));  // the broken table is found first
        for (int level : levels) {
            LevelStarScores file = ShippedThresholds(level);
            for (int score : EdgeScores(file))
                EXPECT_EQ(ClientGameController::LoadLevelScoreStar(level - 1, score),
                          LevelStarTable::StarsOf(file, score))
                    << c.what << ": level " << level << " score " << score;
        }
        EXPECT_EQ(tableWarnings, 1) << c.what;
    }
}

TEST_F(LevelStars, LevelFileInAFolderSearchedFirstOutranksTheTable) {
    // A sound table that gives every level 10 / 20 / 30, and an edited level 7 searched before it.
    fs::path tableRoot = TableFolder("table", LevelStarTable::Write(std::vector<LevelStarScores>(4000, {10, 20, 30})));
    std::ofstream(root / "Levels" / "7.json")
        << R"({"properties": {"score_1_star": "1000", "score_2_star": "2000", "score_3_star": "3000"}})";
    Resources::AddRoot(tableRoot);
    Resources::AddRoot(root);
    EXPECT_EQ(ClientGameController::LoadLevelScoreStar(5, 25), 2);    // level 6, from the table
    EXPECT_EQ(ClientGameController::LoadLevelScoreStar(6, 25), 0);    // level 7, from its own file
    EXPECT_EQ(ClientGameController::LoadLevelScoreStar(6, 2000), 2);
    EXPECT_EQ(ClientGameController::LoadLevelScoreStar(7, 30), 3);    // level 8, from the table
    EXPECT_EQ(tableWarnings, 0);
}
