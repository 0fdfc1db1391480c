// The level files the build generates: the lesson levels hold their mechanic where the lessons
// point, and the curve introduces mechanics one by one and gets harder across the worlds.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "board/ItemKind.h"
#include "board/LevelData.h"
#include "BuildPaths.h"

namespace {

// EXPECT is used because ASSERT can only stand in a function that returns void. The data is
// therefore returned even when parsing failed, and the failure is reported with the level number.
LevelData LoadShipped(int n) {
    std::ifstream in(std::string(SWEETGRID_GENERATED_DIR) + "/Levels/" + std::to_string(n) + ".json");
    std::stringstream ss;
    ss << in.rdbuf();
    LevelData d;
    std::string error;
    EXPECT_TRUE(ParseLevel(ss.str(), d, error)) << "level " << n << ": " << error;
    return d;
}

// The range is tested first, so a cell off the board gives false and never indexes the layer.
bool Holds(const LevelData& d, int c) {
    return c >= 0 && c < d.column * d.row &&
           (d.tileLayerData[c] == TILE_TYPE::LIGHT_TILE || d.tileLayerData[c] == TILE_TYPE::DARD_TILE);
}

// Returns 0 for pieces without a fixed matching colour. Random placeholders count as 0 too,
// because their colour is not known until the level starts and a lesson cannot rely on it.
int Colour(const LevelData& d, int c) {
    ITEM_TYPE t = d.itemLayerData[c];
    return ItemKind::Matchable(t) && !ItemKind::IsPlaceholder(t) ? ItemKind::ColorOf(t) : 0;
}

// Length of the fixed run of one colour through a cell, along a row (dj = 1) or a column.
int RunLength(const LevelData& d, int c, bool row) {
    int k = Colour(d, c);
    if (k == 0) return 0;
    // Cells are numbered row by row: on a board 9 wide, cell 14 is row 1, column 5. The count
    // starts at 1 for the cell itself and then grows in both directions.
    int i0 = c / d.column, j0 = c % d.column, n = 1;
    for (int s : {-1, 1})
        for (int step = 1;; ++step) {
            int i = i0 + (row ? 0 : s * step), j = j0 + (row ? s * step : 0);
            // The limits are tested before the cell is read. Without the column test a row would
            // run on into the next one, from cell 8 to cell 9 on a board 9 wide.
            if (i < 0 || j < 0 || i >= d.row || j >= d.column || Colour(d, i * d.column + j) != k) break;
            ++n;
        }
    return n;
}

// Takes the level by value, so the caller's board stays as it was and several swaps can be tried
// from the same start. Nothing is matched or dropped.
LevelData Swapped(LevelData d, int a, int b) {
    std::swap(d.itemLayerData[a], d.itemLayerData[b]);
    return d;
}

// Both ends are included: Span(54, 62) gives nine cells.
std::vector<int> Span(int from, int to) {
    std::vector<int> v;
    for (int c = from; c <= to; ++c) v.push_back(c);
    return v;
}

// The cells one lesson points at. A width of 0 means the lesson does not depend on it and it is
// not checked; elsewhere a new width would move the same cell numbers to other places.
struct Guide {
    int level, columns;
    std::vector<int> cells;
};

// Every cell a lesson highlights, taps or swipes lies on the board and holds pieces.
TEST(ShippedLevels, LessonCellsLieOnTheirBoards) {
    // The starts are 7 apart, one row on a board 7 wide, so level 9 gets a block of five by five
    // cells.
    std::vector<int> l9, l31;
    for (int r : {15, 22, 29, 36, 43})
        for (int c = r; c < r + 5; ++c) l9.push_back(c);
    // On a board 7 wide these are two full rows, 3 and 4, and three full rows, 6 to 8.
    for (int c : Span(21, 34)) l31.push_back(c);
    for (int c : Span(42, 62)) l31.push_back(c);
    const Guide guides[] = {
        {1, 9, {14, 5, 6, 7}},
        {2, 9, {30, 22, 31, 32, 33, 42}},
        {3, 8, {14, 22, 20, 21, 30, 38, 46, 45, 47, 26, 18, 17, 19, 10, 2, 34, 33, 35}},
        {4, 8, {36, 37, 21, 29, 45, 53, 52}},
        {5, 0, {42, 43}},
        {7, 0, {30}},
        {9, 7, l9},
        {12, 9, Span(54, 62)},
        {13, 9, {1, 2, 6, 7}},
        {15, 7, {1, 8, 15, 22, 29, 36, 43, 50}},
        {16, 8, Span(24, 55)},
        {18, 0, {40}},
        {25, 0, {3, 66}},
        {31, 7, l31},
        {61, 7, {14, 17, 20, 42, 43, 44, 45, 46, 47, 48}},
        {76, 8, {26, 27, 28, 29, 57, 58, 59, 60, 61, 62}},
    };
    for (const auto& g : guides) {
        LevelData d = LoadShipped(g.level);
        if (g.columns) {
            EXPECT_EQ(d.column, g.columns) << "level " << g.level;
        }
        for (int c : g.cells) EXPECT_TRUE(Holds(d, c)) << "level " << g.level << " cell " << c;
    }
    // Level 13's collection row is the bottom row, 63..71.
    EXPECT_EQ(LoadShipped(13).row, 8);
}

TEST(ShippedLevels, LessonSwapsMakeTheShapeTheyTeach) {
    // Level 1: 14 up into 5 lines up 5, 6, 7.
    LevelData l1 = Swapped(LoadShipped(1), 14, 5);
    EXPECT_EQ(RunLength(l1, 5, true), 3);
    // Level 2: 22 down into 31 makes a line of four, 30..33.
    LevelData l2 = Swapped(LoadShipped(2), 22, 31);
    // Exactly four is required, since a longer or shorter run would teach a different piece.
    EXPECT_EQ(RunLength(l2, 31, true), 4);
    // Level 3: 14 down into 22 makes an L (20, 21, 22 and 22, 30, 38); 26 up into 18 makes a T.
    LevelData l3 = LoadShipped(3);
    LevelData l3a = Swapped(l3, 14, 22);
    EXPECT_EQ(RunLength(l3a, 22, true), 3);
    EXPECT_EQ(RunLength(l3a, 22, false), 3);
    // This swap starts again from l3, not l3a, because the two are separate examples on the same
    // board. The arms of the T are 17, 18, 19 and 2, 10, 18.
    LevelData l3b = Swapped(l3, 26, 18);
    EXPECT_EQ(RunLength(l3b, 18, true), 3);
    EXPECT_EQ(RunLength(l3b, 18, false), 3);
    // The bomb falls to 38 and is swapped down beside 45 and 47 of its colour.
    EXPECT_EQ(Colour(l3, 45), Colour(l3, 14));
    EXPECT_EQ(Colour(l3, 47), Colour(l3, 14));
    // Cell 46 must differ, or 45 to 47 would already be a line before the player moves.
    EXPECT_NE(Colour(l3, 46), Colour(l3, 14));
    // Level 4: 36 right into 37 makes five in a column.
    LevelData l4 = Swapped(LoadShipped(4), 36, 37);
    // On a board 8 wide the column is 21, 29, 37, 45, 53, with the swapped piece in the middle.
    EXPECT_EQ(RunLength(l4, 37, false), 5);
    // Level 5: two special pieces side by side.
    LevelData l5 = LoadShipped(5);
    EXPECT_TRUE(ItemKind::IsBreaker(l5.itemLayerData[42]));
    EXPECT_TRUE(ItemKind::IsBreaker(l5.itemLayerData[43]));
}

TEST(ShippedLevels, ObstacleLessonsPutTheObstacleOnTheHighlightedCells) {
    LevelData l9 = LoadShipped(9);
    int waffles = 0;
    for (int c = 0; c < l9.column * l9.row; ++c) waffles += l9.waffleLayerData[c] != WAFFLE_TYPE::NONE;
    // The total of 25 together with the 25 cells tested below proves that there is no waffle
    // elsewhere.
    EXPECT_EQ(waffles, 25);
    for (int r : {15, 22, 29, 36, 43})
        for (int c = r; c < r + 5; ++c) EXPECT_EQ(l9.waffleLayerData[c], WAFFLE_TYPE::WAFFLE_1) << c;
    EXPECT_EQ(l9.target1Type, TARGET_TYPE::WAFFLE);

    LevelData l13 = LoadShipped(13);
    for (int c : {1, 2, 6, 7}) EXPECT_TRUE(ItemKind::IsCollectible(l13.itemLayerData[c])) << c;
    EXPECT_EQ(l13.collectibleCollectColumnMarkers.size(), 9u);
    EXPECT_EQ(l13.target1Type, TARGET_TYPE::COLLECTIBLE);

    LevelData l16 = LoadShipped(16);
    // Comparing two truth values tests both directions: a cage on each cell from 24 to 55, which
    // is four full rows, and none outside them.
    for (int c = 0; c < l16.column * l16.row; ++c)
        EXPECT_EQ(l16.cageLayerData[c] == CAGE_TYPE::CAGE_1, c >= 24 && c <= 55) << c;

    LevelData l31 = LoadShipped(31);
    for (int c = 0; c < l31.column * l31.row; ++c)
        EXPECT_EQ(l31.itemLayerData[c] == ITEM_TYPE::MARSHMALLOW, (c >= 21 && c <= 34) || (c >= 42 && c <= 62)) << c;

    LevelData l61 = LoadShipped(61);
    for (int c : {14, 17, 20}) EXPECT_TRUE(ItemKind::IsGingerbread(l61.itemLayerData[c])) << c;
    EXPECT_EQ(l61.gingerbreadMarkers, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(l61.row, 7);  // the markers' bottom row is 42..48

    LevelData l76 = LoadShipped(76);
    for (int c : {26, 27, 28, 29, 57, 58, 59, 60, 61, 62}) EXPECT_TRUE(ItemKind::IsChocolate(l76.itemLayerData[c])) << c;
}

// Target kinds by the first level that may ask for them.
TEST(ShippedLevels, MechanicsArriveOneByOneAndThenMix) {
    // The level at which each target kind must first appear. A kind has to match its level
    // exactly, so arriving early fails as much as arriving late.
    const std::map<TARGET_TYPE, int> introduced = {
        {TARGET_TYPE::COOKIE, 1},       {TARGET_TYPE::COLUMN_ROW_BREAKER, 2}, {TARGET_TYPE::BOMB_BREAKER, 3},
        {TARGET_TYPE::RAINBOW, 4},      {TARGET_TYPE::WAFFLE, 9},             {TARGET_TYPE::COLLECTIBLE, 13},
        {TARGET_TYPE::CAGE, 16},        {TARGET_TYPE::MARSHMALLOW, 31},       {TARGET_TYPE::X_BREAKER, 41},
        {TARGET_TYPE::GINGERBREAD, 61}, {TARGET_TYPE::CHOCOLATE, 76},         {TARGET_TYPE::ROCK_CANDY, 101},
    };
    std::map<TARGET_TYPE, int> first;
    std::map<int, std::set<TARGET_TYPE>> perWorld;
    std::vector<double> colours(8, 0), multiTarget(8, 0);
    int firstHole = 0, firstPass = 0;
    for (int n = 1; n <= 4000; ++n) {
        LevelData d = LoadShipped(n);
        // Worlds hold 500 levels and are counted from 0 here: level 500 gives 0 and level 501
        // gives 1.
        int world = (n - 1) / 500;
        int targets = 0;
        for (int s = 1; s <= 4; ++s) {
            TARGET_TYPE t = d.TargetType(s);
            if (t == TARGET_TYPE::NONE) continue;
            ++targets;
            // Levels are visited in rising order, so the first one recorded is also the lowest.
            if (!first.count(t)) first[t] = n;
            perWorld[world].insert(t);
        }
        int used = static_cast<int>(d.usingColors.size());
        EXPECT_GE(used, 4) << n;
        EXPECT_LE(used, 6) << n;
        // Adding used / 500 for each of a world's 500 levels leaves the average number of colours.
        // The line below builds the share of levels with more than one target in the same way.
        colours[world] += used / 500.0;
        multiTarget[world] += (targets > 1) / 500.0;
        for (TILE_TYPE t : d.tileLayerData) {
            // Levels start at 1, so 0 can stand for not found yet.
            if (t == TILE_TYPE::NONE && !firstHole) firstHole = n;
            if (t == TILE_TYPE::PASS_THROUGH && !firstPass) firstPass = n;
        }
        EXPECT_LT(d.score1Star, d.score3Star) << n;
    }
    for (auto [type, level] : introduced) {
        // A kind that was never asked for is inserted here with 0, which matches none of the
        // expected levels and fails.
        EXPECT_EQ(first[type], level) << static_cast<int>(type);
        for (int w = 0; w < 8; ++w) EXPECT_TRUE(perWorld[w].count(type)) << static_cast<int>(type) << " world " << w + 1;
    }
    EXPECT_EQ(first.count(TARGET_TYPE::SCORE), 0u);
    // These lower limits also fail when no hole or pass-through tile was found, because the value
    // is then still 0.
    EXPECT_GE(firstHole, 8);
    EXPECT_GE(firstPass, 21);
    EXPECT_LT(firstPass, 60);
    // The last world must average more than 0.3 colours above the first, while the line below
    // allows multi-target levels in the first world to be slightly more common than in the last.
    EXPECT_LT(colours[0] + 0.3, colours[7]);
    EXPECT_LT(multiTarget[0], multiTarget[7] + 0.1);
}

}  // namespace
