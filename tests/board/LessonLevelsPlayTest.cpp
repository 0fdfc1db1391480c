// The lesson levels played on the real board with the swaps their lessons show: each swap makes
// its match, and the special piece it teaches lands where the next step of the lesson points.
#include "board/board/BoardTestSupport.h"

#include "board/ItemKind.h"

using namespace boardtest;

namespace {

// The random cookies around a lesson differ by seed; the lesson must work with any of them.
class LessonLevelsPlayTest : public BoardTest, public ::testing::WithParamInterface<uint32_t> {
protected:
    // Opens a shipped level. The lesson itself is off: these tests drive the swaps it would allow.
    void OpenShipped(int n) {
        Engine::ResetForTests({.seed = GetParam()});
        SetUp();
        loader->level = n;
        ASSERT_TRUE(loader->LoadLevel(false)) << "level " << n;
        columns = loader->column;
        loader->level = 100;
        SceneManager::LoadScene(kPlaySceneName);
        ASSERT_TRUE(Engine::StepUntil(
            [] { return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 10))
            << "level " << n << " never opened";
    }
    int Row(int cellOrder) const { return cellOrder / columns; }
    int Col(int cellOrder) const { return cellOrder % columns; }
    ITEM_TYPE At(int cellOrder) const { return kind(Row(cellOrder), Col(cellOrder)); }

    // Drags the piece of `from` into the neighbouring cell `to`; true when the move was spent,
    // that is when the swap made a match and was not swapped back.
    bool Swap(int from, int to) {
        int before = board()->moveLeft;
        int di = Row(to) - Row(from), dj = Col(to) - Col(from);
        Drag(Row(from), Col(from), 0.6f * dj, -0.6f * di);
        bool firstPass = WaitFirstPass();
        afterFirstPass = At(to);
        // A swap that meets the last target ends the level (the sweep spends the moves left) instead
        // of coming back to waiting for the next swap.
        bool idle = WaitIdle();
        return firstPass && (idle ? board()->moveLeft == before - 1 : board()->moveLeft < before);
    }

    int columns = 0;
    ITEM_TYPE afterFirstPass = ITEM_TYPE::NONE;
};

TEST_P(LessonLevelsPlayTest, Level1FirstSwapMakesALine) {
    OpenShipped(1);
    EXPECT_TRUE(Swap(14, 5));
}

TEST_P(LessonLevelsPlayTest, Level2LineOfFourLeavesABreakerThatTheNextSwapFires) {
    OpenShipped(2);
    ASSERT_TRUE(Swap(22, 31));
    EXPECT_TRUE(ItemKind::IsColumnBreaker(afterFirstPass)) << static_cast<int>(afterFirstPass);
    ASSERT_TRUE(ItemKind::IsColumnBreaker(At(31)));
    EXPECT_TRUE(Swap(42, 33));
    EXPECT_FALSE(ItemKind::IsColumnBreaker(At(31)));
}

TEST_P(LessonLevelsPlayTest, Level3BombFallsWhereTheLessonSwapsItAndTheTMakesAnXBreaker) {
    OpenShipped(3);
    ASSERT_TRUE(Swap(14, 22));
    EXPECT_TRUE(ItemKind::IsBombBreaker(afterFirstPass)) << static_cast<int>(afterFirstPass);
    ASSERT_TRUE(ItemKind::IsBombBreaker(At(38))) << static_cast<int>(At(38));
    ASSERT_TRUE(Swap(38, 46));
    ASSERT_TRUE(Swap(26, 18));
    EXPECT_TRUE(ItemKind::IsXBreaker(afterFirstPass)) << static_cast<int>(afterFirstPass);
    EXPECT_TRUE(Swap(26, 34));
}

TEST_P(LessonLevelsPlayTest, Level4FiveInAColumnMakeARainbowThatFallsTo53) {
    OpenShipped(4);
    ASSERT_TRUE(Swap(36, 37));
    EXPECT_EQ(afterFirstPass, ITEM_TYPE::COOKIE_RAINBOW);
    ASSERT_EQ(At(53), ITEM_TYPE::COOKIE_RAINBOW);
    EXPECT_TRUE(Swap(53, 52));
}

TEST_P(LessonLevelsPlayTest, Level5TwoSpecialsSwappedTogether) {
    OpenShipped(5);
    EXPECT_TRUE(Swap(43, 42));
}

INSTANTIATE_TEST_SUITE_P(Seeds, LessonLevelsPlayTest, ::testing::Values(20260u, 7u, 99u, 4242u));

}  // namespace
