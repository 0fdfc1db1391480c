// Gravity after a pass: straight falls, pass-through cells, diagonal slides and the refill.
#include "board/board/BoardTestSupport.h"

using namespace boardtest;

using Cell = std::pair<int, int>;

// Fixture for tests that call Drop() themselves. Drop() gives each falling piece its new cell at
// once, while the movement plays out in later engine steps and droppingItems counts the pieces
// still on their way. A test can therefore check the new layout right after Drop() and the
// positions only once that counter is back at 0.
class BoardGravityTest : public BoardTest {
protected:
    // Empties the cells the way a destruction pass does.
    void Empty(const std::vector<Cell>& cells) {
        // Each listed cell has to hold a piece, because the result of piece() is used without a
        // null check.
        for (auto [i, j] : cells) piece(i, j)->Destroy(false);
        // Destruction takes engine time, so the cells count as empty only when destroyingItems
        // reaches 0. A fatal assertion leaves this helper with a plain return, which is why it
        // must stay void.
        ASSERT_TRUE(Engine::StepUntil([&] { return board()->destroyingItems == 0; }, 2));
    }
};

TEST_F(BoardGravityTest, PiecesSettleWhereTheRulesSay) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<Cell> emptied;
        Cell from, to;  // the piece that ends up in `to` came from `from`
        // Cells that must stay without a piece after the fall. The rock candies in the top row
        // keep new pieces from filling them.
        std::vector<Cell> emptyAfter;
    };
    // In the first case (2,0) and (3,0) are emptied, so the b of (1,0) falls two cells to (3,0)
    // and leaves (1,0) and (2,0) empty. In the fourth the upper left neighbour (1,0) is a rock
    // candy, so the o of (1,2) slides in instead.
    const Case cases[] = {
        {"straight down past two emptied cells", {"KKK", "bKo", "gob", "obg"}, {{2, 0}, {3, 0}}, {1, 0}, {3, 0},
         {{1, 0}, {2, 0}}},
        {"through a pass-through cell", {"KKK", "bgo", "_ob", "gbg"}, {{3, 0}}, {1, 0}, {3, 0}, {{1, 0}}},
        {"under a rock candy, from the upper left first", {"KKK", "bKo", "gob"}, {{2, 1}}, {1, 0}, {2, 1}, {{1, 0}}},
        {"under a rock candy, from the upper right when the left cannot move", {"KKK", "KKo", "gob"}, {{2, 1}},
         {1, 2}, {2, 1}, {{1, 2}}},
        {"under a hole, only diagonally", {"KKK", "b.o", "gob"}, {{2, 1}}, {1, 0}, {2, 1}, {{1, 0}}},
    };
    for (const Case& c : cases) {
        Engine::ResetForTests();
        SetUp();
        Fixture f;
        f.rows = c.rows;
        Open(f);
        // Taken before the fall, so the later checks compare the very same object and not just a
        // piece of the same colour.
        Item* mover = piece(c.from.first, c.from.second);
        Empty(c.emptied);
        board()->Drop();
        // No engine step has run since Drop(). The cell's item, the piece's node and its parent
        // object must already agree here, before the animation starts.
        EXPECT_EQ(piece(c.to.first, c.to.second), mover) << c.what;
        EXPECT_EQ(mover->node.get(), cell(c.to.first, c.to.second)) << c.what;
        EXPECT_EQ(mover->gameObject()->parent(), cell(c.to.first, c.to.second)->gameObject()) << c.what;
        for (auto [i, j] : c.emptyAfter) EXPECT_FALSE(piece(i, j)) << c.what << ": (" << i << "," << j << ")";
        ASSERT_TRUE(Engine::StepUntil([&] { return board()->droppingItems == 0; }, 3)) << c.what;
        EXPECT_LT(Vec3::Distance(mover->transform()->position(), board()->NodeLocalPosition(c.to.first, c.to.second)),
                  1e-3)
            << c.what;
        EXPECT_TRUE(mover->dropPath.empty()) << c.what;
    }
}

TEST_F(BoardGravityTest, FallTakesTheDropTimePerCell) {
    Fixture f;
    f.rows = {"KKK", "bKo", "gob", "obg"};
    Open(f);
    Item* mover = piece(1, 0);
    Empty({{2, 0}, {3, 0}});
    board()->Drop();
    EXPECT_EQ(board()->droppingItems, 1);
    // The fall lasts 0.2 s: at 0.15 s the piece is still under way, and after the next step, at
    // 0.25 s, it has landed.
    Engine::StepSeconds(0.15f);
    EXPECT_EQ(board()->droppingItems, 1) << "two cells take 2 x 0.1 s";
    EXPECT_TRUE(mover->dropping);
    Engine::StepSeconds(0.1f);
    EXPECT_EQ(board()->droppingItems, 0);
    EXPECT_FALSE(mover->dropping);
}

TEST_F(BoardGravityTest, RefilledColumnFallsAsOneBlock) {
    Fixture f;
    f.rows = {"bgo", "ogb", "gbo", "bog"};
    Open(f);
    Empty({{0, 0}, {1, 0}, {2, 0}});
    board()->Drop();
    const float top = board()->NodeLocalPosition(0, 0).y;
    // The new pieces already belong to their final cells but still stand at their starting
    // heights, as no time has passed. With cells 0.96 high, row 2 starts at top + 0.96 and row 0
    // at top + 2.88.
    for (int i = 0; i < 3; ++i) {
        Item* p = piece(i, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->IsCookie());
        // Rows 2, 1 and 0 start 1, 2 and 3 cells above row 0.
        EXPECT_NEAR(p->transform()->position().y, top + 0.96f * (3 - i), 1e-3) << "row " << i;
    }
    EXPECT_EQ(board()->droppingItems, 3);
    // Three cells take 0.3 s, so the checks at 0.25 s and 0.35 s lie on either side of the
    // landing.
    Engine::StepSeconds(0.25f);
    EXPECT_EQ(board()->droppingItems, 3) << "all three fall three cells";
    Engine::StepSeconds(0.1f);
    EXPECT_EQ(board()->droppingItems, 0);
}

TEST_F(BoardGravityTest, RefillStartsBelowPassThroughRows) {
    Fixture f;
    f.rows = {"_bo", "_gb", "gbo", "bog"};
    Open(f);
    // Rows 0 and 1 of this column are pass-through, so (2,0) is the highest cell that can hold a
    // piece. Its new piece starts one cell higher, at row 1, and not above the grid.
    Empty({{2, 0}});
    board()->Drop();
    Item* p = piece(2, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->transform()->position().y, board()->NodeLocalPosition(1, 0).y, 1e-3);
}

TEST_F(BoardGravityTest, SettledPieceDoesNotAnimate) {
    Fixture f;
    f.rows = {"bgo", "ogb"};
    Open(f);
    board()->Drop();
    EXPECT_EQ(board()->droppingItems, 0);
    EXPECT_FALSE(piece(0, 0)->dropping);
}
