// Each special piece made by its line shape, read right after the first destruction pass.
#include "board/board/BoardTestSupport.h"

using namespace boardtest;

namespace {

// One board with one drag and the special piece it must leave. The test opens the rows, drags (i,
// j) and reads (ei, ej) before gravity can move anything, so the expected cell is where the piece
// was made. Rows count downwards but dy points up: a dy of 0.6 on row 2 moves the piece into row
// 1.
struct Shape {
    const char* what;
    std::vector<std::string> rows;
    // Kinds that replace a letter, keyed by cell order.
    std::map<int, ITEM_TYPE> items;
    int i, j;     // the dragged piece
    float dx, dy; // drag
    int ei, ej;   // where the special appears
    ITEM_TYPE expected;
};

// The test body and the instantiation below share this one list. As a local static it is built on
// the first call, whichever of the two comes first.
const std::vector<Shape>& Shapes() {
    using T = ITEM_TYPE;
    // In the first shape the blue of (2,2) moves up into "bbobp" and makes "bbbbp", four in a row,
    // so a column breaker appears at (1,2). In the cascade shapes the drag lines up three r
    // elsewhere, and the blue line contains no moved piece. Its special then goes to a fixed
    // place: leftmost for a four, third for a row of five, top for a column of five.
    static const std::vector<Shape> shapes = {
        {"horizontal four made by a drag into its third cell: column breaker at the dragged piece",
         {"KKKKK", "bbobp", "gobpg"}, {}, 2, 2, 0, 0.6f, 1, 2, T::COOKIE_1_COLUMN_BREAKER},
        {"the partner completing the four takes the mark: column breaker at the partner",
         {"KKKKK", "bbobp", "gobpg"}, {}, 1, 2, 0, -0.6f, 1, 2, T::COOKIE_1_COLUMN_BREAKER},
        {"vertical four made by a drag into its third cell: row breaker at the dragged piece",
         {"KKK", "bgp", "bpo", "obg", "bop"}, {}, 3, 1, -0.6f, 0, 3, 0, T::COOKIE_1_ROW_BREAKER},
        {"a gingerbread of the colour lengthens a line to four",
         {"KKKKK", "bboBp", "gobpg"}, {}, 2, 2, 0, 0.6f, 1, 2, T::COOKIE_1_COLUMN_BREAKER},
        {"five in a row made by the dragged piece: rainbow at the dragged piece",
         {"KKKKK", "bbobb", "gobpg"}, {}, 2, 2, 0, 0.6f, 1, 2, T::COOKIE_RAINBOW},
        {"T with the stem from the bar's middle: X breaker at the junction",
         {"KKKKK", "gpbpg", "pbobp", "gobog", "pgbgp", "gopog"}, {}, 1, 2, 0, -0.6f, 2, 2, T::COOKIE_1_X_BREAKER},
        {"L: bomb breaker at the corner",
         {"KKKK", "bgpg", "obbp", "bpgo", "bogp", "gpog"}, {}, 1, 0, 0, -0.6f, 2, 0, T::COOKIE_1_BOMB_BREAKER},
        {"line of four crossing a line of three: X breaker, no line breaker",
         {"KKKK", "gbpg", "bobb", "pbgo", "obpg", "gpog"}, {}, 1, 1, 0, -0.6f, 2, 1, T::COOKIE_1_X_BREAKER},
        {"T whose bar lies along the grid's top row: bomb breaker",
         {"bbbgo", "pbopg", "gbpgo", "rropo", "gprgp"}, {}, 3, 2, 0, -0.6f, 0, 1, T::COOKIE_1_BOMB_BREAKER},
        {"horizontal four left by the cascade: column breaker at its leftmost piece",
         {"KKKKK", "obbbb", "gopgo", "rropo", "gprgp"}, {}, 3, 2, 0, -0.6f, 1, 1, T::COOKIE_1_COLUMN_BREAKER},
        {"horizontal five left by the cascade: rainbow at its third piece",
         {"KKKKK", "bbbbb", "gopgo", "rropo", "gprgp"}, {}, 3, 2, 0, -0.6f, 1, 2, T::COOKIE_RAINBOW},
        {"vertical five left by the cascade: rainbow at its top piece",
         {"KKKKK", "bgpgo", "bogop", "brrog", "bgprp", "bpogo"}, {}, 3, 3, 0, -0.6f, 1, 0, T::COOKIE_RAINBOW},
    };
    return shapes;
}

}  // namespace

// The parameter is an index into Shapes(), so a failing test's number leads to its entry in the
// list.
class BoardMatchingTest : public BoardTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(BoardMatchingTest, LineShapeLeavesItsSpecialPiece) {
    const Shape& s = Shapes()[GetParam()];
    Fixture f;
    f.rows = s.rows;
    f.items = s.items;
    f.colourFlags = {1, 1, 1, 1, 1, 0};
    Open(f);
    Drag(s.i, s.j, s.dx, s.dy);
    // Waits for the first pass and not for the board to rest, because the falling and refilling
    // that follow would move the special away from the expected cell or set it off.
    ASSERT_TRUE(WaitFirstPass()) << s.what;
    EXPECT_EQ(kind(s.ei, s.ej), s.expected) << s.what;
    // The shape leaves exactly one special piece.
    int specials = 0;
    // Covers the whole board, so a crossing of four and three that left a line breaker beside its
    // X breaker would count 2. Cells just emptied have a null piece and are skipped.
    for (Item* p : board()->GetListItems())
        if (p && (Item::IsBreaker(p->type) || p->type == ITEM_TYPE::COOKIE_RAINBOW)) ++specials;
    EXPECT_EQ(specials, 1) << s.what;
    // The marks are compared only once the turn is over, as they may still be in use while it
    // runs.
    ASSERT_TRUE(WaitIdle()) << s.what;
    // A mark a line of four left unused never reaches the next turn.
    EXPECT_EQ(board()->m_iMark1PosColRowBreak, -1) << s.what;
    EXPECT_EQ(board()->m_iMark2PosColRowBreak, -1) << s.what;
}

// The upper end of the range is exclusive, so the indexes run from 0 to size - 1 and a shape added
// to the list is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Shapes, BoardMatchingTest, ::testing::Range<size_t>(0, Shapes().size()));

class BoardLineTest : public BoardTest {};

TEST_F(BoardLineTest, LinesStopAtWhatCannotMatch) {
    Fixture f;
    f.rows = {"bbKbbb", "gopgop", "pgopgo"};
    f.colourFlags = {1, 1, 1, 1, 0, 0};
    // Order 4 is cell (0,4), in the middle of the three blues on the right. If lines compared
    // colour values alone, the collectible would complete them.
    f.items[4] = ITEM_TYPE::COLLECTIBLE_1;  // number 1 shares blue's colour value
    Open(f);
    // The rock candy ends the first run; the collectible breaks the second into 1 + 1.
    EXPECT_TRUE(cell(0, 0)->FindMatches(FIND_DIRECTION::NONE, 3).empty());
    EXPECT_TRUE(cell(0, 3)->FindMatches(FIND_DIRECTION::NONE, 3).empty());
    // A run shorter than the minimum gives an empty list, not a partial one: the same two blues
    // return nothing for 3 and both pieces for 2.
    EXPECT_EQ(cell(0, 0)->FindMatches(FIND_DIRECTION::NONE, 2).size(), 2u);
    // A piece being destroyed ends a line too.
    piece(0, 1)->destroying = true;
    // With (0,1) out of the line the run from (0,0) has length 1, so even a minimum of 2 finds
    // nothing.
    EXPECT_TRUE(cell(0, 0)->FindMatches(FIND_DIRECTION::NONE, 2).empty());
}

TEST_F(BoardLineTest, RunOrderIsStartThenOutwards) {
    Fixture f;
    f.rows = {"bbbbb", "gopgo", "pgopg"};
    Open(f);
    auto line = cell(0, 2)->FindMatches(FIND_DIRECTION::NONE, 3);
    ASSERT_EQ(line.size(), 5u);
    // From column 2 the search walks left to 1 and 0, then returns to the start and walks right to
    // 3 and 4. Code that takes a piece by its place in the list depends on this order.
    const int expected[5] = {2, 1, 0, 3, 4};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(line[k]->node->j, expected[k]);
    // One list per piece of the line.
    EXPECT_EQ(board()->GetMatches(FIND_DIRECTION::NONE, 3).size(), 5u);
    // Asking for one direction leaves out lines of the other: the five blues lie in a row, so a
    // column search finds nothing.
    EXPECT_TRUE(board()->GetMatches(FIND_DIRECTION::COLUMN, 3).empty());
}

TEST_F(BoardLineTest, KindChangesInPlace) {
    Fixture f;
    f.rows = {"bgo", "Mpb", "gbo"};
    Open(f);
    piece(0, 0)->ChangeToBombBreaker();
    EXPECT_EQ(kind(0, 0), ITEM_TYPE::COOKIE_1_BOMB_BREAKER);
    EXPECT_EQ(piece(0, 0)->color, 1);
    piece(0, 0)->ChangeToXBreaker();  // a breaker is not a plain cookie
    EXPECT_EQ(kind(0, 0), ITEM_TYPE::COOKIE_1_BOMB_BREAKER);
    piece(1, 0)->SetRandomNextType();
    EXPECT_EQ(piece(1, 0)->next, ITEM_TYPE::NONE);
    piece(0, 1)->SetRandomNextType();
    ITEM_TYPE n = piece(0, 1)->next;
    // The draw is random, so each of the three breakers of the piece's own colour is accepted.
    // Only next is set, which leaves the piece's current kind alone.
    EXPECT_TRUE(n == ITEM_TYPE::COOKIE_2_COLUMN_BREAKER || n == ITEM_TYPE::COOKIE_2_ROW_BREAKER ||
                n == ITEM_TYPE::COOKIE_2_BOMB_BREAKER);
    piece(0, 2)->ChangeToRainbow();
    EXPECT_EQ(kind(0, 2), ITEM_TYPE::COOKIE_RAINBOW);
    // A rainbow belongs to no colour, so its colour value drops to 0.
    EXPECT_EQ(piece(0, 2)->color, 0);
    piece(1, 1)->ChangeSpriteAndType(6);
    EXPECT_EQ(kind(1, 1), ITEM_TYPE::COOKIE_6);
}

TEST_F(BoardLineTest, RecolourDrawStaysInTheLevelsColours) {
    // Colours 1..3 and an excluded 3 with every other colour next to the piece: the fallback must
    // still give a colour of the level, never 0.
    Fixture f;
    f.rows = {"obg", "gbo", "bob"};
    f.colourFlags = {1, 1, 1, 0, 0, 0};
    f.weights = {10, 10, 10, 0, 0, 0};
    // A single seed could pick a valid colour by luck, so the draw is repeated over forty seeds,
    // each on a fresh engine and board.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Engine::ResetForTests({.seed = seed});
        SetUp();
        Open(f);
        Item* p = piece(1, 1);  // above blue, left green, right orange: no candidate is left
        // Both draws use the same piece, so the second starts from the colour the first one left.
        for (int except : {1, 3}) {
            p->GenerateColor(except);
            EXPECT_GE(p->color, 1) << "seed " << seed;
            EXPECT_LE(p->color, 3) << "seed " << seed;
            // The exclusion outranks the neighbours. Without 3 the draw can give only 1 or 2, and
            // both already lie next to the piece, above and to the left.
            EXPECT_NE(p->color, except) << "the excluded colour, while the level has others";
            EXPECT_EQ(p->type, ItemKind::CookieOfColor(p->color));
        }
    }
}
