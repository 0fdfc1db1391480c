// The star table beside the level files: its text form, the tables it refuses, the stars of a score
// at each threshold, and the shipped table against the shipped level files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "board/LevelData.h"
#include "board/LevelStarTable.h"
#include "BuildPaths.h"

namespace {

// Binary mode keeps line ends exactly as they are stored. A file that cannot be opened yields an
// empty string, which Read refuses, so a missing table still fails the test.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Besides ordinary rising scores, this holds a level of zeros and one with equal first and second
// thresholds, both of which the format must accept.
const std::vector<LevelStarScores> kThree = {{100, 200, 300}, {0, 0, 0}, {5, 5, 9}};

}  // namespace

TEST(LevelStarTable, WrittenTableReadsBackTheSameScores) {
    std::string error;
    auto read = LevelStarTable::Read(LevelStarTable::Write(kThree), 3, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, kThree);
}

// The text uses carriage returns throughout, has comments before the header, between rows and
// after the end line, and finishes without a line break.
TEST(LevelStarTable, CommentsBlankLinesAndWindowsLineEndsAreAccepted) {
    std::string error;
    auto read = LevelStarTable::Read("# made by hand\r\n\r\nstar-scores 2\r\n1 1 2 3\r\n# between\r\n2 4 5 6\r\nend\r\n# after",
                                     2, error);
    ASSERT_TRUE(read) << error;
    // Rows are indexed from 0 while levels count from 1, so level 2 is at index 1.
    EXPECT_EQ((*read)[1], (LevelStarScores{4, 5, 6}));
}

TEST(LevelStarTable, MalformedTablesAreRefusedWhole) {
    // Each text departs from a valid table for two levels. Order and count matter as well as the
    // numbers: rows must run 1, 2 with single spaces, and the end line shows that the file was not
    // cut short.
    struct Case {
        const char* what;
        const char* text;
    } cases[] = {
        {"empty", ""},
        {"no header", "1 1 2 3\n2 1 2 3\nend\n"},
        {"header of another count", "star-scores 3\n1 1 2 3\n2 1 2 3\nend\n"},
        {"cut short: no end line", "star-scores 2\n1 1 2 3\n2 1 2 3\n"},
        {"cut inside the last line", "star-scores 2\n1 1 2 3\n2 1 2"},
        {"end before every level", "star-scores 2\n1 1 2 3\nend\n"},
        {"a level twice", "star-scores 2\n1 1 2 3\n1 1 2 3\nend\n"},
        {"levels out of order", "star-scores 2\n2 1 2 3\n1 1 2 3\nend\n"},
        {"more levels than the header", "star-scores 2\n1 1 2 3\n2 1 2 3\n3 1 2 3\nend\n"},
        {"a score that is no number", "star-scores 2\n1 1 x 3\n2 1 2 3\nend\n"},
        {"a negative score", "star-scores 2\n1 -1 2 3\n2 1 2 3\nend\n"},
        {"a score too big", "star-scores 2\n1 1 2 99999999999\n2 1 2 3\nend\n"},
        {"scores that fall", "star-scores 2\n1 1 3 2\n2 1 2 3\nend\n"},
        {"a missing score", "star-scores 2\n1 1 2\n2 1 2 3\nend\n"},
        {"an extra field", "star-scores 2\n1 1 2 3 4\n2 1 2 3\nend\n"},
        {"two spaces", "star-scores 2\n1 1  2 3\n2 1 2 3\nend\n"},
        {"text after the end", "star-scores 2\n1 1 2 3\n2 1 2 3\nend\n3 1 2 3\n"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The caller states how many levels it expects, here 2. That is why a header of 3 is
        // refused even before its rows are considered.
        EXPECT_FALSE(LevelStarTable::Read(c.text, 2, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// Thresholds are inclusive: with 100, 200, 300 a score of 199 earns one star and 200 earns two.
// When all three are 0, a score of 0 already earns three.
TEST(LevelStarTable, StarsOfAScoreAtEachThreshold) {
    struct Case {
        LevelStarScores s;
        long long score;
        int stars;
    } cases[] = {
        {{100, 200, 300}, -1, 0},  {{100, 200, 300}, 0, 0},   {{100, 200, 300}, 99, 0},
        {{100, 200, 300}, 100, 1}, {{100, 200, 300}, 199, 1}, {{100, 200, 300}, 200, 2},
        {{100, 200, 300}, 299, 2}, {{100, 200, 300}, 300, 3}, {{100, 200, 300}, 1000000, 3},
        // Equal thresholds: the higher star wins as soon as it is reached.
        {{100, 100, 300}, 100, 2}, {{100, 200, 200}, 199, 1}, {{100, 200, 200}, 200, 3},
        {{100, 100, 100}, 99, 0},  {{100, 100, 100}, 100, 3}, {{0, 0, 0}, 0, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelStarTable::StarsOf(c.s, c.score), c.stars)
            << c.s.score1 << "/" << c.s.score2 << "/" << c.s.score3 << " score " << c.score;
}

// Star scores are stored twice, in the table and in each level file, and the two must agree for
// all 4000 levels.
TEST(LevelStarTable, ShippedTableHoldsTheScoresOfEveryShippedLevelFile) {
    const std::string dir = std::string(SWEETGRID_GENERATED_DIR) + "/Levels/";
    std::string error;
    auto table = LevelStarTable::Read(ReadFile(dir + LevelStarTable::kFileName), 4000, error);
    ASSERT_TRUE(table) << error;
    for (int n = 1; n <= 4000; ++n) {
        LevelData d;
        // ASSERT stops at the first bad level, so one general mistake does not print thousands of
        // failures.
        ASSERT_TRUE(ParseLevel(ReadFile(dir + std::to_string(n) + ".json"), d, error)) << "level " << n << ": " << error;
        const LevelStarScores& row = (*table)[static_cast<std::size_t>(n - 1)];
        ASSERT_EQ(row, (LevelStarScores{d.score1Star, d.score2Star, d.score3Star})) << "level " << n;
    }
}
