// The generator asks of a board only what the board has room for: every designed level is
// walked, since a fault shows on a few levels among thousands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelCurve.h"
#include "board/ItemKind.h"

namespace {

bool Asks(const LevelDesign& d, TARGET_TYPE type) {
    for (const DesignTarget& t : d.targets)
        if (t.type == type && t.amount > 0) return true;
    return false;
}

// The target slot of a kind, -1 without one; slots follow the order the obstacles were placed in.
int Slot(const LevelDesign& d, TARGET_TYPE type) {
    for (int s = 0; s < 4; ++s)
        if (d.targets[s].type == type && d.targets[s].amount > 0) return s;
    return -1;
}

// 3x3 blocks of floor, where a T or cross of one colour can line up.
int CrossBlocks(const LevelDesign& d) {
    int blocks = 0;
    for (int i = 0; i + 3 <= d.height; ++i)
        for (int j = 0; j + 3 <= d.width; ++j) {
            int floors = 0;
            for (int c = 0; c < 9; ++c) floors += d.Holds(d.Index(i + c / 3, j + c % 3));
            blocks += floors == 9;
        }
    return blocks;
}

// The bottom-row floors: where treasures are collected.
std::vector<int> SpotColumns(const LevelDesign& d) {
    std::vector<int> columns;
    for (int j = 0; j < d.width; ++j)
        if (d.Holds(d.Index(d.height - 1, j))) columns.push_back(j);
    return columns;
}

bool ColumnHas(const LevelDesign& d, int j, bool cages, bool chocolate) {
    for (int i = 0; i < d.height; ++i) {
        const int c = d.Index(i, j);
        if (cages && d.cages[c] != CAGE_TYPE::NONE) return true;
        if (chocolate && ItemKind::IsChocolate(d.items[c])) return true;
    }
    return false;
}

TEST(LevelCurveRoom, EveryTargetFitsItsBoard) {
    const ScoreTuning scores;
    int crossLevels = 0, treasureStarts = 0, chocolateTreasureLevels = 0;
    for (int n = 1; n <= kLevelCount; ++n) {
        if (IsTutorialLevel(n)) continue;  // laid out by hand for their lessons
        const LevelDesign d = MakeLevel(n, scores);
        if (Asks(d, TARGET_TYPE::X_BREAKER)) {
            ++crossLevels;
            // Six colours on a board with few 3x3 blocks made the cross a matter of luck.
            if (d.ColourCount() == 6) EXPECT_GE(CrossBlocks(d), 10) << "level " << n;
        }
        if (!Asks(d, TARGET_TYPE::COLLECTIBLE)) continue;
        const std::vector<int> spots = SpotColumns(d);
        ASSERT_FALSE(spots.empty()) << "level " << n;
        for (int c = 0; c < d.width * d.height; ++c)
            if (ItemKind::IsCollectible(d.items[c])) {
                ++treasureStarts;
                EXPECT_TRUE(d.Holds(d.Index(d.height - 1, c % d.width)))
                    << "level " << n << ": the treasure at column " << c % d.width << " falls to no collection spot";
            }
        // Chocolate, which takes a hit per layer, leaves a way down to a spot: one free of it, and
        // free of cages too where the cages, placed first (their target comes first), left one.
        const int chocolate = Slot(d, TARGET_TYPE::CHOCOLATE), cages = Slot(d, TARGET_TYPE::CAGE);
        if (chocolate < 0) continue;
        ++chocolateTreasureLevels;
        bool chocolateLeavesOne = false, cagesLeaveOne = false, bothLeaveOne = false;
        for (int j : spots) {
            chocolateLeavesOne = chocolateLeavesOne || !ColumnHas(d, j, false, true);
            cagesLeaveOne = cagesLeaveOne || !ColumnHas(d, j, true, false);
            bothLeaveOne = bothLeaveOne || !ColumnHas(d, j, true, true);
        }
        EXPECT_TRUE(chocolateLeavesOne) << "level " << n << ": chocolate closes every way to the treasures' spots";
        if (cages < chocolate && cagesLeaveOne)
            EXPECT_TRUE(bothLeaveOne) << "level " << n << ": chocolate closes the last way the cages left";
    }
    // The walk met each case often enough to mean something.
    EXPECT_GT(crossLevels, 100);
    EXPECT_GT(treasureStarts, 100);
    EXPECT_GT(chocolateTreasureLevels, 20);
}

}  // namespace
