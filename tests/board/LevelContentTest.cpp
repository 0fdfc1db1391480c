/*
 * Feeds small levels through the parser and the content check and compares the problems reported.
 * Each table case starts from a default Level, which a test of its own shows to be free of
 * problems, changes some properties, rows or overlays, and is turned into text, parsed and
 * checked. It then expects either a problem containing given words or none at all. A separate test
 * covers the weighted draw.
 */
#include <gtest/gtest.h>

#include "board/LevelData.h"
#include "board/LevelFixture.h"

namespace {

using levelfixture::Level;

// Uses EXPECT because gtest's fatal assertions need a function that returns void; after a parse
// error the check still runs on whatever d holds.
std::vector<std::string> Problems(const Level& l) {
    LevelData d;
    std::string error;
    EXPECT_TRUE(ParseLevel(l.Text(), d, error)) << error;
    return CheckLevelContent(d);
}

// Looks for part of a message, so the wording around it can change without breaking the cases.
bool Mentions(const std::vector<std::string>& problems, const std::string& words) {
    for (const auto& p : problems)
        if (p.find(words) != std::string::npos) return true;
    return false;
}

// The ground for the cases below: if the default level had a problem of its own, cases that expect
// none could fail for that reason.
TEST(LevelContent, PlainLevelIsFine) { EXPECT_TRUE(Problems(Level{}).empty()); }

struct ContentCase {
    const char* what;
    std::function<void(Level&)> make;
    const char* problem;  // nullptr: the level is fine
};

TEST(LevelContent, Rules) {
    const ContentCase cases[] = {
        {"score target with an amount", [](Level& l) { l.props["target_2"] = "1,5000"; }, "SCORE target"},
        {"score target of 0 beside a real one", [](Level& l) { l.props["target_2"] = "1,0"; }, nullptr},
        {"only a score target", [](Level& l) { l.props["target_1"] = "1,0"; }, "no target counts"},
        {"unknown target type with an amount", [](Level& l) { l.props["target_2"] = "14,3"; }, "empty slot"},
        {"no moves", [](Level& l) { l.props["moves"] = "0"; }, "moves"},
        {"cookie colour never drawn", [](Level& l) { l.props["target_1"] = "2,10,5"; }, "never drawn"},
        {"two colours only", [](Level& l) { l.props["cookies"] = "1,1,0,0,0,0"; }, "fewer than three"},
        {"waffle target above the layers",
         [](Level& l) {
             l.waffles.assign(16, 0);
             l.waffles[0] = 3;
             l.waffles[5] = 1;
             // The waffle values add up to 3 + 1 = 4 layers, so a target of 5 is one too many; the
             // next case asks for exactly 4 and passes.
             l.props["target_1"] = "4,5";
         },
         "waffle layers"},
        {"waffle target equal to the layers",
         [](Level& l) {
             l.waffles.assign(16, 0);
             l.waffles[0] = 3;
             l.waffles[5] = 1;
             l.props["target_1"] = "4,4";
         },
         nullptr},
        {"cage target above the cages",
         [](Level& l) {
             l.cages.assign(16, 0);
             l.cages[2] = 1;
             // One cage lies on the board and the target asks for two.
             l.props["target_1"] = "9,2";
         },
         "cages"},
        {"collectible target without a collection marker",
         [](Level& l) {
             l.rows = {"cxxx", "xxxx", "xxxx", "xxxx"};
             l.props["target_1"] = "5,1,3";
         },
         "collection marker"},
        {"collectible target with a marker",
         [](Level& l) {
             l.rows = {"cxxx", "xxxx", "xxxx", "xxxx"};
             l.props["target_1"] = "5,1,3";
             l.props["collectible_collect_marker"] = "0";
         },
         nullptr},
        {"more collectibles than the board and none may enter",
         [](Level& l) {
             l.rows = {"cxxx", "xxxx", "xxxx", "xxxx"};
             // Asks for three collectibles while the board holds a single one, the c in its first
             // row.
             l.props["target_1"] = "5,3,3";
             l.props["collectible_collect_marker"] = "0,1,2,3";
         },
         "none may enter"},
        {"chocolate target above its layers",
         [](Level& l) {
             l.rows = {"xxxx", "xhxx", "xxxx", "xxxx"};
             l.props["target_1"] = "12,3";
         },
         "chocolate layers"},
        {"rock candy target above the board's",
         [](Level& l) {
             l.rows = {"xxxx", "xRxx", "xxxx", "xxxx"};
             l.props["target_1"] = "13,2";
         },
         "rock candy"},
        {"gingerbread target that can never be born",
         [](Level& l) {
             l.rows = {"xxxx", "xxxx", "xxxx", "Gxxx"};
             l.props["target_1"] = "11,3";
         },
         "gingerbread"},
        {"gingerbread target with births",
         [](Level& l) {
             l.rows = {"xxxx", "xxxx", "xxxx", "Gxxx"};
             l.props["target_1"] = "11,3";
             // Board and target are those of the case before; these settings let more gingerbread
             // appear, so a target of 3 can be met although the board starts with one.
             l.props["gingerbread"] = "1,1,0,0,0,0";
             l.props["gingerbread_weight"] = "5,5,0,0,0,0";
             l.props["gingerbread_max_on_board"] = "2";
             l.props["gingerbread_generate_marker"] = "0,1,2,3";
         },
         nullptr},
        {"fixed line of three in a row", [](Level& l) { l.rows = {"xbbb", "xxxx", "xxxx", "xxxx"}; }, "line of three"},
        {"fixed line of three in a column", [](Level& l) { l.rows = {"gxxx", "gxxx", "gxxx", "xxxx"}; }, "line of three"},
        {"gingerbread lines up with cookies", [](Level& l) { l.rows = {"bbGx", "xxxx", "xxxx", "xxxx"}; }, "line of three"},
        {"rock candy breaks a line", [](Level& l) { l.rows = {"bbRb", "xxxx", "xxxx", "xxxx"}; }, nullptr},
        {"a hole breaks a line", [](Level& l) { l.rows = {"bb.b", "xxxx", "xxxx", "xxxx"}; }, nullptr},
        {"random cookies never count as fixed", [](Level& l) { l.rows = {"rrrr", "rrrr", "xxxx", "xxxx"}; }, nullptr},
        {"cells under holes fed from the side", [](Level& l) { l.rows = {"x..x", "x..x", "xxxx", "xxxx"}; }, nullptr},
        {"cell shut in by holes", [](Level& l) { l.rows = {"....", ".xx.", "....", "xxxx"}; }, "never be refilled"},
        {"pass-through lets pieces by", [](Level& l) { l.rows = {"xxxx", "----", "xxxx", "xxxx"}; }, nullptr},
        {"cage over a hole",
         [](Level& l) {
             l.rows = {"x.xx", "xxxx", "xxxx", "xxxx"};
             l.cages.assign(16, 0);
             // Overlays are indexed row by row over the 4 by 4 board, so 1 is row 0, column 1: the
             // hole in "x.xx".
             l.cages[1] = 1;
         },
         "floor that holds nothing"},
    };
    for (const auto& c : cases) {
        Level l;
        c.make(l);
        auto problems = Problems(l);
        if (c.problem) {
            // Other problems may be reported beside the expected one, whereas a case without
            // expected words tolerates none.
            EXPECT_TRUE(Mentions(problems, c.problem)) << c.what;
        } else {
            EXPECT_TRUE(problems.empty()) << c.what << ": " << (problems.empty() ? "" : problems[0]);
        }
    }
}

TEST(WeightedIndex, MapsADrawOntoThePool) {
    const std::vector<int> w = {2, 0, -3, 1};
    // Zero and negative weights take no share, so the sum is 2 + 1 = 3. Draws 0 and 1 fall to the
    // first entry and 2 to the last; 3 and -1 lie outside the range and give -1.
    EXPECT_EQ(PositiveWeightSum(w), 3);
    EXPECT_EQ(WeightedIndex(w, 0), 0);
    EXPECT_EQ(WeightedIndex(w, 1), 0);
    EXPECT_EQ(WeightedIndex(w, 2), 3);
    EXPECT_EQ(WeightedIndex(w, 3), -1);
    EXPECT_EQ(WeightedIndex(w, -1), -1);
    // Without a positive weight the sum is 0, so even draw 0 is out of range.
    EXPECT_EQ(WeightedIndex({0, 0}, 0), -1);
}

}  // namespace
