// The lessons as a new player meets them: cards, lit cells, hands, the swap lock, and the ways a
// lesson ends, on the shipped lesson levels with presses at the drawn pieces and buttons.
#include "screens/tutorial/TutorialFixture.h"

#include "board/Booster.h"
#include "data/Configure.h"
#include "platform/anim/Animation.h"

namespace {

TEST_F(TutorialTest, FirstLessonWalksThroughTheFirstSwap) {
    ASSERT_TRUE(OpenLesson(1));
    ASSERT_TRUE(WaitCard("Level 1 Step 1"));
    EXPECT_FALSE(Active(help()->objShadow_BG)) << "the opening words light no cells";

    // A tap on the board beside the card goes to the card's mask, never to a swap.
    const int moves = board()->moveLeft;
    DragPiece(14, 5);
    Engine::StepSeconds(1);
    EXPECT_EQ(board()->moveLeft, moves);
    EXPECT_TRUE(Showing("Level 1 Step 1"));

    std::optional<Vec2> next = drawn::Centre(InCard("Panel/BtnNext"));
    ASSERT_TRUE(next);
    drawn::Press(*next);
    ASSERT_TRUE(WaitCard("Level 1 Step 2"));
    drawn::Press(*next);  // a second tap where Next was brings no second card
    EXPECT_TRUE(Showing("Level 1 Step 2"));
    EXPECT_EQ(help()->step, 2);
    EXPECT_EQ(help()->listHelpTile.size(), 4u);
    EXPECT_EQ(help()->listHelpTileLine.size(), 4u);
    EXPECT_TRUE(Active(help()->objShadow_BG));
    Engine::StepSeconds(0.6f);
    EXPECT_TRUE(Active(help()->objGroupHelpTileLine)) << "the outlines follow the squares";
    ASSERT_TRUE(Active(help()->objHandGuide)) << "the hand shows the swipe";
    auto* anim = help()->objHandGuide->GetComponent<Animation>();
    ASSERT_TRUE(anim);
    EXPECT_TRUE(anim->IsPlaying("Moveto"));

    // Any other swap is refused while the lesson waits for its own.
    DragPiece(15, 6);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(board()->moveLeft, moves);

    DragPiece(14, 5);
    EXPECT_FALSE(Active(help()->objHandGuide)) << "the swap hides the step";
    EXPECT_FALSE(Active(help()->objShadow_BG));
    ASSERT_TRUE(WaitCard("Level 1 Step 3", 10));
    EXPECT_EQ(board()->moveLeft, moves - 1);

    std::optional<Vec2> skip = drawn::Centre(InCard("Panel/BtnSkip"));
    ASSERT_TRUE(skip);
    drawn::Press(*skip);
    drawn::Press(*skip);
    EXPECT_FALSE(help()->bIsHelp);
    EXPECT_EQ(help()->step, 0);
    EXPECT_FALSE(help()->gameObject()->activeSelf());
    EXPECT_FALSE(Active(help()->UIHelpGroup));
    EXPECT_FALSE(registry->touchIsSwallowed);
    for (const Ref<Node>& n : board()->nodes)
        if (n && n->item)
            EXPECT_EQ(n->item->spriteRenderer()->maskInteraction, MaskInteraction::VisibleInsideMask) << "masked again";
    // Free play from here: a swap outside the lesson is taken.
    Engine::StepSeconds(0.5f);
    DragPiece(15, 6);
    ASSERT_TRUE(WaitIdle());
}

TEST_F(TutorialTest, LevelsWithoutALessonEndItAsTheSceneStarts) {
    struct Case {
        int level;
        bool ends;
    };
    for (const Case c : {Case{8, true}, Case{10, true}, Case{14, true}, Case{9, false}}) {
        SCOPED_TRACE(c.level);
        TearDown();
        SetUp();
        me->iLevelActive = c.level - 1;
        loader->level = c.level;
        ASSERT_TRUE(loader->LoadLevel(false));
        SceneManager::LoadScene(kPlaySceneName);
        Engine::StepFrames(2);
        ASSERT_TRUE(help());
        EXPECT_EQ(help()->bIsHelp, !c.ends);
        EXPECT_EQ(help()->gameObject()->activeSelf(), !c.ends);
        EXPECT_EQ(board()->checkHintCall, c.ends ? 1 : 0) << "the board's own move search starts";
    }
}

TEST_F(TutorialTest, ReplayOfAClearedLessonEndsAtTheFirstIdleBoardWithoutACard) {
    ASSERT_TRUE(OpenLesson(3, 5));
    Engine::StepSeconds(1);
    EXPECT_FALSE(help()->bIsHelp);
    EXPECT_FALSE(help()->current);
    EXPECT_EQ(help()->UIHelpGroup->childCount(), 0);
    EXPECT_TRUE(help()->listHelpTile.empty());
}

TEST_F(TutorialTest, SwapBackEndsTheLessonOnlyOnLevelsTwoAndThree) {
    // Three colours on the diagonals: no line, and neither lesson swap makes one.
    boardtest::Fixture f;
    f.rows = {"bgobgobgo", "gobgobgob", "obgobgobg", "bgobgobgo", "gobgobgob"};
    struct Case {
        int level, from, to;
        bool ends;
    };
    for (const Case c : {Case{2, 31, 22, true}, Case{4, 36, 37, false}}) {
        SCOPED_TRACE(c.level);
        TearDown();
        SetUp();
        me->iLevelActive = c.level - 1;
        Open(f, c.level);
        ASSERT_TRUE(WaitCard("Level " + std::to_string(c.level) + " Step 1"));
        Engine::StepSeconds(0.6f);
        const int moves = board()->moveLeft;
        DragPiece(c.from, c.to);
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(board()->moveLeft, moves) << "the swap came back";
        EXPECT_EQ(help()->bIsHelp, !c.ends);
        if (c.ends) EXPECT_EQ(help()->step, 0);
    }
}

TEST_F(TutorialTest, SecondCardOfLevel13LowersItsLastNineSquares) {
    ASSERT_TRUE(OpenLesson(13));
    ASSERT_TRUE(WaitCard("Level 13 Step 1"));
    ASSERT_TRUE(PressInCard("Panel/BtnNext"));
    ASSERT_TRUE(WaitCard("Level 13 Step 2"));
    const auto& squares = help()->listHelpTile;
    ASSERT_EQ(squares.size(), 13u);
    EXPECT_EQ(help()->listHelpTileLine.size(), 4u) << "the lowered squares have no outline";
    const std::uint8_t cells[] = {1, 2, 6, 7, 63, 64, 65, 66, 67, 68, 69, 70, 71};
    for (int k = 0; k < 13; ++k) {
        SCOPED_TRACE(cells[k]);
        const Vec3 piece = CellNode(cells[k])->item->transform()->position();
        const Vec3 square = squares[k]->transform()->position();
        EXPECT_NEAR(square.x, piece.x, 1e-3f);
        EXPECT_NEAR(square.y, piece.y - (k < 4 ? 0.0f : Board::NodeSize()), 1e-3f);
    }
    // The card stays until Skip; a second press does nothing more.
    Engine::StepSeconds(3);
    EXPECT_TRUE(Showing("Level 13 Step 2"));
    ASSERT_TRUE(PressInCard("Panel/BtnSkip"));
    EXPECT_FALSE(help()->bIsHelp);
}

TEST_F(TutorialTest, BoosterLessonOfLevel7PointsAtTheButtonThenAtTheCell) {
    me->singleBreaker = 0;  // a new player's count: the lesson lends the one it asks for
    ASSERT_TRUE(OpenLesson(7));
    ASSERT_TRUE(WaitCard("Level 7 Step 1"));
    GameObject* button = GameObject::Find("CanvasUIBoard/Booster/Single Booster");
    ASSERT_TRUE(button);
    ASSERT_TRUE(Active(help()->objUIHandGuide));
    EXPECT_EQ(help()->objUIHandGuide->parent(), button);

    std::optional<Vec2> at = drawn::Centre(button);
    ASSERT_TRUE(at);
    drawn::Press(*at);
    ASSERT_TRUE(WaitCard("Level 7 Step 2"));
    EXPECT_FALSE(Active(help()->objUIHandGuide));
    Engine::StepSeconds(0.6f);
    ASSERT_TRUE(help()->objHandScreen) << "a tap hand on the lesson's cell";
    EXPECT_EQ(help()->objHandScreen->parent(), CellNode(30)->gameObject());
    EXPECT_EQ(board()->booster, BOOSTER_TYPE::SINGLE_BREAKER);

    TapPixel(DrawnPiece(30));
    ASSERT_TRUE(WaitIdle());
    EXPECT_FALSE(help()->bIsHelp) << "using the booster ends the lesson";
    EXPECT_FALSE(help()->objHandScreen);
    EXPECT_EQ(me->singleBreaker, 0);
}

// Pressing an empty booster opens its shop, which a new player cannot pay for: the first time
// through, each booster lesson lends one; a replay or a player who has some gets none.
TEST_F(TutorialTest, BoosterLessonsLendTheirBoosterOnlyTheFirstTimeAndOnlyToAnEmptyCount) {
    struct Case {
        int level;
        int PlayerUserInfor::*count;
        int had, current, after;
    };
    const Case cases[] = {
        {12, &PlayerUserInfor::rowBreaker, 0, 0, 1},  {7, &PlayerUserInfor::singleBreaker, 0, 0, 1},
        {15, &PlayerUserInfor::columnBreaker, 0, 0, 1}, {18, &PlayerUserInfor::rainbowBreaker, 0, 0, 1},
        {25, &PlayerUserInfor::ovenBreaker, 0, 0, 1},   {12, &PlayerUserInfor::rowBreaker, 3, 0, 3},
        {12, &PlayerUserInfor::rowBreaker, 0, 20, 0},   {11, &PlayerUserInfor::rowBreaker, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " with " + std::to_string(c.had));
        (*me).*c.count = c.had;
        ASSERT_TRUE(OpenLesson(c.level, c.current));
        EXPECT_EQ((*me).*c.count, c.after);
    }
}

TEST_F(TutorialTest, HoldingACardButtonOrItsMaskKeepsTheBoardStill) {
    struct Case {
        int level;
        const char* path;
        const char* after;  // the card shown after the release, or "" when the tutorial has ended
    };
    const Case cases[] = {
        {1, "Panel/BtnNext", "Level 1 Step 2"},
        {1, "Mask", "Level 1 Step 1"},
        {6, "Panel/BtnSkip", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TearDown();
        SetUp();
        ASSERT_TRUE(OpenLesson(c.level));
        ASSERT_TRUE(WaitCard("Level " + std::to_string(c.level) + " Step 1"));
        std::optional<Vec2> at = drawn::Centre(InCard(c.path));
        ASSERT_TRUE(at);
        Input::InjectPointer(at->x, at->y, true);
        Engine::StepFrames(2);
        EXPECT_TRUE(registry->touchIsSwallowed);
        Input::InjectPointer(at->x, at->y, false);
        Engine::StepFrames(2);
        EXPECT_FALSE(registry->touchIsSwallowed);
        if (*c.after) EXPECT_TRUE(Showing(c.after));
        else EXPECT_FALSE(help()->bIsHelp);
    }
}

}  // namespace

namespace {

TEST_F(TutorialTest, PointerStepsPointAtButtonsThatExist) {
    const struct {
        int level;
        const char* button;
    } cases[] = {
        {6, "CanvasUIBoard/BtnSearch"},
        {7, "CanvasUIBoard/Booster/Single Booster"},
        {12, "CanvasUIBoard/Booster/Row Booster"},
        {15, "CanvasUIBoard/Booster/Column Booster"},
        {18, "CanvasUIBoard/Booster/Rainbow Booster"},
        {25, "CanvasUIBoard/Booster/Oven Booster"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        TearDown();
        SetUp();
        ASSERT_TRUE(OpenLesson(c.level));
        ASSERT_TRUE(WaitCard("Level " + std::to_string(c.level) + " Step 1"));
        GameObject* button = GameObject::Find(c.button);
        ASSERT_TRUE(button && button->activeInHierarchy());
        EXPECT_TRUE(Active(help()->objUIHandGuide));
        EXPECT_EQ(help()->objUIHandGuide->parent(), button);
        // The hand is drawn on the button the player is to press.
        std::optional<Rect> plate = drawn::ScreenRect(button);
        std::optional<Rect> hand = drawn::ScreenRect(help()->objUIHandGuide->transform()->Find("Hand")->gameObject());
        ASSERT_TRUE(plate && hand);
        const float tip = hand->y + hand->height;  // the hand points down
        EXPECT_GT(tip, plate->y) << "the fingertip reaches the button";
        EXPECT_LT(tip, plate->y + plate->height);
    }
}

// The swap lock of the first lessons lets through exactly the swipe each step's hand shows.
TEST_F(TutorialTest, SwapLockAllowsTheSwipeTheHandShows) {
    auto towards = [](int from, int to, int columns) {
        if (to == from + columns) return SWAP_DIRECTION::BOTTOM;
        if (to == from - columns) return SWAP_DIRECTION::TOP;
        return to == from + 1 ? SWAP_DIRECTION::RIGHT : SWAP_DIRECTION::LEFT;
    };
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        TearDown();
        SetUp();
        ASSERT_TRUE(OpenLesson(level));
        const int columns = loader->column;
        for (int step = 1; step <= 4; ++step) {
            structDataHelp* guide = help()->Guide(level, step);
            if (!guide || !guide->arrPosHand || guide->arrPosHand->size() != 2) continue;
            SCOPED_TRACE(step);
            help()->step = step;
            const int a = (*guide->arrPosHand)[0], b = (*guide->arrPosHand)[1];
            Item* first = CellNode(a)->item.get();
            Item* second = CellNode(b)->item.get();
            EXPECT_TRUE(first->CheckHelpSwapable(towards(a, b, columns)));
            EXPECT_TRUE(second->CheckHelpSwapable(towards(b, a, columns)));
            EXPECT_FALSE(first->CheckHelpSwapable(towards(b, a, columns))) << "the other way is refused";
            Item* other = CellNode(a == 0 ? 1 : 0)->item.get();
            EXPECT_FALSE(other->CheckHelpSwapable(SWAP_DIRECTION::RIGHT));
        }
    }
}

}  // namespace

namespace {

// A booster lesson the player swaps past shows nothing more, but the board still searches for
// moves (and deals a new board when there are none) instead of waiting on the lesson for good.
TEST_F(TutorialTest, SwappingPastABoosterLessonLeavesTheBoardItsMoveSearch) {
    ASSERT_TRUE(OpenLesson(7));
    ASSERT_TRUE(WaitCard("Level 7 Step 1"));
    EXPECT_EQ(board()->checkHintCall, 0);
    // A swap of two plain cookies that lines up three, found on the pieces' colours.
    const int rows = loader->row, cols = loader->column;
    auto colour = [&](int i, int j) {
        ITEM_TYPE t = kind(i, j);
        return ItemKind::IsCookie(t) ? ItemKind::ColorOf(t) : -1;
    };
    int from = -1, to = -1;
    for (int i = 0; i < rows && from < 0; ++i)
        for (int j = 0; j + 1 < cols && from < 0; ++j) {
            const int a = colour(i, j), b = colour(i, j + 1);
            if (a < 0 || b < 0 || a == b) continue;
            // b moves left into (i, j): two more of b above it in the column.
            if (i >= 2 && colour(i - 1, j) == b && colour(i - 2, j) == b) from = i * cols + j + 1, to = i * cols + j;
        }
    ASSERT_GE(from, 0) << "no such swap on the board";
    DragPiece(from, to);
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(help()->bIsHelp);
    EXPECT_EQ(help()->step, 1);
    EXPECT_EQ(board()->checkHintCall, 1) << "the board's search has begun";
}

}  // namespace
