// Explosion areas, what a blast does to obstacles on its way, cages, and the score of a pass.
#include "board/board/BoardTestSupport.h"

#include <set>

#include "board/Cage.h"
#include "board/Waffle.h"
#include "screens/UITop.h"

using namespace boardtest;

namespace {

// No lines; the blue special at (2,2) is put in per case. Dragging (1,3) down lines up
// (2,1), (2,2) and (2,3).
const std::vector<std::string> kBlastRows = {"bgopg", "opgbo", "gbpog", "opgpo", "gopgb"};

using Cells = std::set<std::pair<int, int>>;

Cells Line() { return {{2, 1}, {2, 2}, {2, 3}}; }

// The first set is taken by value, so the caller's copy stays unchanged. A cell found in both sets
// is kept once, so the size of the result can serve as a count of pieces.
Cells Join(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
}

}  // namespace

class BoardDestroyTest : public BoardTest {
protected:
    // Shows what a pass has cleared by collecting the cells that could hold an item but have none.
    // Cells that cannot store an item are skipped, or they would pass for cleared ones. The answer
    // is useful only between the end of the first pass and the refill.
    Cells EmptyCells() const {
        Cells out;
        for (const Ref<Node>& n : board()->nodes)
            if (n->CanStoreItem() && !n->item) out.insert({n->i, n->j});
        return out;
    }
};

// Each area lists only the cells beyond the matched line, and Join adds the line itself. The
// column breaker thus clears 3 + 4 = 7 cells for 140 points, the row breaker 5 for 100, the bomb 9
// for 180 and the X breaker 11 for 220.
TEST_F(BoardDestroyTest, EachExplosionClearsItsArea) {
    struct Case {
        const char* what;
        ITEM_TYPE special;
        Cells area;
    };
    const Case cases[] = {
        {"column breaker: its column", ITEM_TYPE::COOKIE_1_COLUMN_BREAKER, {{0, 2}, {1, 2}, {3, 2}, {4, 2}}},
        {"row breaker: its row", ITEM_TYPE::COOKIE_1_ROW_BREAKER, {{2, 0}, {2, 4}}},
        {"bomb breaker: the square around it", ITEM_TYPE::COOKIE_1_BOMB_BREAKER,
         {{1, 1}, {1, 2}, {1, 3}, {3, 1}, {3, 2}, {3, 3}}},
        {"X breaker: both diagonals", ITEM_TYPE::COOKIE_1_X_BREAKER,
         {{0, 0}, {1, 1}, {3, 3}, {4, 4}, {0, 4}, {1, 3}, {3, 1}, {4, 0}}},
    };
    for (const Case& c : cases) {
        // All cases run in one test body, so the engine and the fixture are rebuilt by hand.
        // Otherwise the board and score of one case could reach into the next.
        Engine::ResetForTests();
        SetUp();
        Fixture f;
        f.rows = kBlastRows;
        // Cells are numbered row by row, so 12 is 2 * 5 + 2, the cell (2,2). The special piece
        // takes the place of the letter given there.
        f.items[12] = c.special;
        Open(f);
        DragDown(1, 3);
        ASSERT_TRUE(WaitFirstPass()) << c.what;
        Cells expected = Join(Line(), c.area);
        EXPECT_EQ(EmptyCells(), expected) << c.what;
        EXPECT_EQ(board()->score, static_cast<int>(expected.size()) * 20) << c.what;
        ASSERT_TRUE(WaitIdle()) << c.what;
        EXPECT_TRUE(EmptyCells().empty()) << "the board refills after " << c.what;
    }
}

// Dragging (2,1) left brings its blue to (2,0), below the blues at (0,0) and (1,0). Five of the
// eight neighbours of the bomb at (0,0) lie off the board, so it adds only (0,1) and (1,1) to the
// line of three.
TEST_F(BoardDestroyTest, BombInACornerClearsWhatExists) {
    Fixture f;
    f.rows = {"bgopg", "bpgbo", "obpog", "gobgp"};
    f.items[0] = ITEM_TYPE::COOKIE_1_BOMB_BREAKER;
    Open(f);
    DragLeft(2, 1);
    ASSERT_TRUE(WaitFirstPass());
    EXPECT_EQ(EmptyCells(), (Cells{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}));
}

TEST_F(BoardDestroyTest, BlastThroughObstacles) {
    Fixture f;
    f.rows = kBlastRows;
    f.items[12] = ITEM_TYPE::COOKIE_1_COLUMN_BREAKER;
    f.items[2] = ITEM_TYPE::CHOCOLATE_3_LAYER;
    f.items[22] = ITEM_TYPE::MARSHMALLOW;
    f.waffles[22] = WAFFLE_TYPE::WAFFLE_1;  // under the marshmallow
    f.waffles[17] = WAFFLE_TYPE::WAFFLE_3;  // under a cookie
    // A target holds its type, the amount needed and a cookie colour, which is 0 for these kinds.
    // Entry 0 is read back as target1Left, entry 1 as target2Left, and so on.
    f.targets[0] = {TARGET_TYPE::CHOCOLATE, 3, 0};
    f.targets[1] = {TARGET_TYPE::WAFFLE, 5, 0};
    f.targets[2] = {TARGET_TYPE::MARSHMALLOW, 2, 0};
    f.targets[3] = {TARGET_TYPE::COLUMN_ROW_BREAKER, 1, 0};
    Open(f);
    DragDown(1, 3);
    ASSERT_TRUE(WaitFirstPass());
    // The chocolate loses one layer and stays in its cell; it scores like any piece.
    EXPECT_EQ(kind(0, 2), ITEM_TYPE::CHOCOLATE_2_LAYER);
    // Three pieces of the line and four more in column 2.
    EXPECT_EQ(board()->score, 7 * 20);
    ASSERT_TRUE(cell(3, 2)->waffle);
    EXPECT_EQ(cell(3, 2)->waffle->type, WAFFLE_TYPE::WAFFLE_2);
    ASSERT_TRUE(cell(4, 2)->waffle) << "a marshmallow leaves its waffle alone";
    EXPECT_EQ(cell(4, 2)->waffle->type, WAFFLE_TYPE::WAFFLE_1);
    EXPECT_EQ(board()->target1Left, 2);
    // One layer of the waffle at (3,2) counts as one, 5 - 1 = 4, even though the waffle is not
    // used up.
    EXPECT_EQ(board()->target2Left, 4);
    EXPECT_EQ(board()->target3Left, 1);
    EXPECT_EQ(board()->target4Left, 0);
}

// The row blast crosses (2,0), cell number 10, but the collectible there survives while (2,4) at
// the other end is cleared.
TEST_F(BoardDestroyTest, CollectibleStaysInARowBlast) {
    Fixture f;
    f.rows = kBlastRows;
    f.items[12] = ITEM_TYPE::COOKIE_1_ROW_BREAKER;
    f.items[10] = ITEM_TYPE::COLLECTIBLE_3;
    Open(f);
    DragDown(1, 3);
    ASSERT_TRUE(WaitFirstPass());
    EXPECT_EQ(kind(2, 0), ITEM_TYPE::COLLECTIBLE_3);
    EXPECT_EQ(EmptyCells(), (Cells{{2, 1}, {2, 2}, {2, 3}, {2, 4}}));
}

TEST_F(BoardDestroyTest, CagedCookieLosesItsCageInstead) {
    // The board is four cells wide, so cage 4 sits at (1,0). The drag lifts the blue at (2,2) to
    // (1,2) and completes a line that includes the caged cookie.
    Fixture f;
    f.rows = {"KKKK", "bbgp", "pobo"};
    f.cages = {4};
    f.targets[0] = {TARGET_TYPE::COOKIE, 10, 1};
    f.targets[1] = {TARGET_TYPE::CAGE, 1, 0};
    Open(f);
    Item* caged = piece(1, 0);
    EXPECT_FALSE(caged->Movable());
    DragDown(1, 2);
    ASSERT_TRUE(WaitIdle());
    // Comparing pointers shows that the same piece is still there, not a new one of the same kind.
    EXPECT_EQ(piece(1, 0), caged);
    EXPECT_FALSE(cell(1, 0)->cage);
    EXPECT_TRUE(caged->Movable());
    EXPECT_FALSE(caged->destroying) << "free to match again after the destroy time";
    EXPECT_EQ(board()->score, 2 * 20);
    // The caged cookie neither scores nor counts towards the colour target: 10 - 2 = 8.
    EXPECT_EQ(board()->target1Left, 8);
    EXPECT_EQ(board()->target2Left, 0);
    // Freed, it can be destroyed normally.
    caged->Destroy(false);
    ASSERT_TRUE(Engine::StepUntil([&] { return board()->destroyingItems == 0; }, 2));
    EXPECT_FALSE(cell(1, 0)->item);
}

TEST_F(BoardDestroyTest, NextKindIsLeftWithItsSound) {
    for (bool sound : {true, false}) {
        Fixture f;
        f.rows = {"KKKK", "bgpg", "gopo"};
        Open(f);
        // Sounds requested while the board opened are dropped, so the search below sees only what
        // this destroy asked for.
        AudioManager::instance->requested.clear();
        Item* p = piece(1, 0);
        p->next = ITEM_TYPE::COOKIE_3_ROW_BREAKER;
        p->nextSound = sound;
        p->Destroy(false);
        ASSERT_TRUE(Engine::StepUntil([&] { return board()->destroyingItems == 0; }, 2));
        EXPECT_EQ(kind(1, 0), ITEM_TYPE::COOKIE_3_ROW_BREAKER);
        const auto& r = AudioManager::instance->requested;
        EXPECT_EQ(std::find(r.begin(), r.end(), "ColRowBreakerAudio") != r.end(), sound);
        // The next case needs a fresh board, and the frame after the call lets the scene change
        // take place.
        SceneManager::LoadScene(kPlaySceneName);
        Engine::StepFrames(1);
    }
}

// Clearing (3,0) makes the two pieces above it fall one cell each, while the K row stays. The cell
// already refers to its new piece during the fall, so piece(3,0) finds one that is still moving.
// Destroying it must bring both counters back to zero, or the board would never be idle again.
TEST_F(BoardDestroyTest, PieceDestroyedWhileFallingReleasesBothCounters) {
    Fixture f;
    f.rows = {"KKK", "bgp", "gop", "pbg"};
    Open(f);
    piece(3, 0)->Destroy(false);
    ASSERT_TRUE(Engine::StepUntil([&] { return board()->destroyingItems == 0; }, 2));
    board()->Drop();
    Item* falling = piece(3, 0);
    ASSERT_TRUE(falling && falling->dropping);
    EXPECT_EQ(board()->droppingItems, 2);
    falling->Destroy(false);
    ASSERT_TRUE(Engine::StepUntil([&] { return board()->destroyingItems == 0 && board()->droppingItems == 0; }, 2));
    EXPECT_TRUE(board()->Idle());
}

// A single piece scores dropTime times a base that depends on the state: 3 * 20 = 60 while waiting
// for a swap, 2 * 30 = 60 during the sweep. The label at the top must show the same number.
TEST_F(BoardDestroyTest, PieceScoresByStateAndMultiplier) {
    struct Case {
        GAME_STATE state;
        int dropTime;
        int expected;
    };
    const Case cases[] = {
        {GAME_STATE::WAITING_USER_SWAP, 3, 3 * 20},
        {GAME_STATE::PRE_WIN_AUTO_PLAYING, 2, 2 * 30},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.rows = {"KKKK", "bgpg", "gopo"};
        Open(f);
        board()->state = c.state;
        board()->dropTime = c.dropTime;
        piece(1, 1)->Destroy(false);
        ASSERT_TRUE(Engine::StepUntil([&] { return board()->destroyingItems == 0; }, 2));
        EXPECT_EQ(board()->score, c.expected);
        EXPECT_EQ(board()->UITop->shownScore, c.expected);
        SceneManager::LoadScene(kPlaySceneName);
        Engine::StepFrames(1);
    }
}
