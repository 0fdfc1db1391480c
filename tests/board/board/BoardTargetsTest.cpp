// Target counting, the flights of collected icons, collectibles on their spots and completion.
#include "board/board/BoardTestSupport.h"

#include "platform/core/Random.h"
#include "screens/UITarget.h"

using namespace boardtest;

class BoardTargetsTest : public BoardTest {};

TEST_F(BoardTargetsTest, FirstOpenSlotOfTheKindCounts) {
    Fixture f;
    f.rows = {"KKKK", "bbgp", "pobo"};
    f.targets[0] = {TARGET_TYPE::COOKIE, 2, 1};
    f.targets[1] = {TARGET_TYPE::COOKIE, 5, 2};
    f.targets[2] = {TARGET_TYPE::COOKIE, 5, 1};
    Open(f);
    EXPECT_EQ(board()->GetString_TargetLeft(), "TargetLeft_2_5_5_0");
    DragDown(1, 2);
    ASSERT_TRUE(WaitFirstPass());
    // Counters drop when the pieces go; the slots count down when the icons land.
    EXPECT_EQ(board()->GetString_TargetLeft(), "TargetLeft_0_5_4_0");
    EXPECT_GT(board()->flyingItems, 0);
    EXPECT_NE(GameObject::Find("Flying Cookie"), nullptr);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(board()->flyingItems, 0);
    EXPECT_EQ(board()->UITarget->landed[1], 2);
    EXPECT_EQ(board()->UITarget->landed[3], 1);
    EXPECT_EQ(board()->UITarget->landed[2], 0);
    EXPECT_EQ(GameObject::Find("Flying Cookie"), nullptr) << "icons are destroyed when they land";
}

TEST_F(BoardTargetsTest, IconFlightTakesAboutHalfASecond) {
    Fixture f;
    f.rows = {"KKKK", "bgpo", "gopg"};
    f.targets[0] = {TARGET_TYPE::COOKIE, 5, 1};
    Open(f);
    piece(1, 0)->Destroy(false);
    ASSERT_TRUE(Engine::StepUntil([&] { return board()->flyingItems == 1; }, 1));
    float start = Time::time();
    ASSERT_TRUE(Engine::StepUntil([&] { return board()->flyingItems == 0; }, 2));
    // A lone icon: 0.4 of curve time at 1.45 seconds per unit.
    EXPECT_NEAR(Time::time() - start, 0.58f, 0.05f);
    EXPECT_EQ(board()->UITarget->landed[1], 1);
}

// The wobble bends the path without stopping the icon at the wobble key: the steps around it move
// the icon a fair share of an average step.
TEST_F(BoardTargetsTest, CollectedIconNeverStallsInMidFlight) {
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        SetUp();
        Fixture f;
        f.rows = {"KKKK", "bgpo", "gopg"};
        f.targets[0] = {TARGET_TYPE::COOKIE, 5, 1};
        Open(f);
        // A different wobble each round.
        for (int k = 0; k < 7 * round; ++k) Random::Cosmetic().Range(0.0f, 1.0f);
        piece(1, 0)->Destroy(false);
        ASSERT_TRUE(Engine::StepUntil([] { return GameObject::Find("Flying Cookie") != nullptr; }, 1));
        Ref<GameObject> icon(GameObject::Find("Flying Cookie"));
        std::vector<Vec3> seen;
        while (icon) {
            seen.push_back(icon->transform()->position());
            Engine::StepFrames(1, 0.02f);  // one fixed step a frame
        }
        ASSERT_GT(seen.size(), 20u);
        std::vector<float> steps;
        for (size_t k = 1; k < seen.size(); ++k) steps.push_back(Vec3::Distance(seen[k], seen[k - 1]));
        float mean = 0;
        for (float d : steps) mean += d;
        mean /= static_cast<float>(steps.size());
        // The wobble key lies half way through the flight's time (the first step, spent waiting
        // for the fixed step, moves nothing): the steps just before the middle straddle it.
        for (size_t k = steps.size() / 2 - 2; k <= steps.size() / 2; ++k)
            EXPECT_GT(steps[k], 0.2f * mean) << "step " << k << " of " << steps.size();
    }
}

TEST_F(BoardTargetsTest, BreakersCountForBreakerTargetsOnly) {
    Fixture f;
    f.rows = {"bgopg", "opgbo", "gbpog", "opgpo", "gopgb"};
    f.items[12] = ITEM_TYPE::COOKIE_1_ROW_BREAKER;
    f.targets[0] = {TARGET_TYPE::COOKIE, 10, 1};
    f.targets[1] = {TARGET_TYPE::COLUMN_ROW_BREAKER, 2, 0};
    Open(f);
    DragDown(1, 3);
    ASSERT_TRUE(WaitFirstPass());
    // Row 2 held two plain blues and the blue breaker.
    EXPECT_EQ(board()->target1Left, 8);
    EXPECT_EQ(board()->target2Left, 1);
}

TEST_F(BoardTargetsTest, CollectiblesLeaveFromTheirSpots) {
    Fixture f;
    f.rows = {"KKKK", "bbgp", "pobo", "gpgp"};
    f.items[12] = ITEM_TYPE::COLLECTIBLE_1;  // bottom row, marked column 0
    f.items[15] = ITEM_TYPE::COLLECTIBLE_2;  // marked cell, but no target of its number
    f.items[5] = ITEM_TYPE::COLLECTIBLE_1;   // row 1, marked cell: any row counts
    f.collectColumns = {0};
    f.collectCells = {15, 5};
    f.targets[0] = {TARGET_TYPE::COLLECTIBLE, 2, 1};
    f.targets[1] = {TARGET_TYPE::COOKIE, 20, 3};
    Open(f);
    // Collect by hand, as the cascade does after each settled pass.
    EXPECT_TRUE(board()->CollectCollectible());
    EXPECT_EQ(board()->target1Left, 1);
    ASSERT_TRUE(Engine::StepUntil([&] { return board()->destroyingItems == 0; }, 2));
    // The first in cell order went first: the one in row 1.
    EXPECT_FALSE(cell(1, 1)->item);
    EXPECT_EQ(kind(3, 0), ITEM_TYPE::COLLECTIBLE_1);
    EXPECT_TRUE(board()->CollectCollectible());
    EXPECT_EQ(board()->target1Left, 0);
    ASSERT_TRUE(Engine::StepUntil([&] { return board()->destroyingItems == 0; }, 2));
    EXPECT_FALSE(cell(3, 0)->item);
    // Nothing left to take: the number-2 collectible stays on its spot.
    EXPECT_FALSE(board()->CollectCollectible());
    EXPECT_EQ(kind(3, 3), ITEM_TYPE::COLLECTIBLE_2);
}

TEST_F(BoardTargetsTest, CascadeCollectsOnePerPass) {
    Fixture f;
    f.rows = {"KKKK", "bbgp", "pobo", "gpop"};
    f.items[12] = ITEM_TYPE::COLLECTIBLE_1;
    f.items[15] = ITEM_TYPE::COLLECTIBLE_1;
    f.collectColumns = {0, 3};
    f.targets[0] = {TARGET_TYPE::COLLECTIBLE, 2, 1};
    f.targets[1] = {TARGET_TYPE::COOKIE, 20, 3};
    Open(f);
    DragDown(1, 2);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(board()->target1Left, 0);
    // The swap's pass, then one pass per collectible.
    EXPECT_EQ(board()->dropTime, 3);
    EXPECT_EQ(board()->UITarget->landed[1], 2);
}

TEST_F(BoardTargetsTest, ScoreTargetIsNeverCounted) {
    Fixture f;
    f.rows = {"KKKK", "bbgp", "pobo"};
    f.targets[0] = {TARGET_TYPE::SCORE, 100, 0};
    Open(f);
    DragDown(1, 2);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(board()->target1Left, 100);
    EXPECT_FALSE(board()->IsLevelCompleted());
}
