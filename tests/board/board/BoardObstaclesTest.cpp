// Obstacles: damage to the pieces beside a destroyed one, chocolate layers, the gingerbread walk
// and birth, and the collectibles and marshmallows the refill may bring in.
#include "board/board/BoardTestSupport.h"

#include "platform/core/Random.h"

using namespace boardtest;

// Drives the obstacle rules of the board directly, mostly without playing a turn. A test opens a
// small level, then destroys chosen pieces or calls the walk, the birth or the entry checks
// itself, and compares the cells afterwards. Destroying and refilling are separate steps here:
// WaitDestroyed lets the destruction finish, and the cells stay empty until Drop is called.
// Settings for births and refills are written to the loader after the level is open.
class BoardObstaclesTest : public BoardTest {
protected:
    // False means that pieces were still being destroyed after 3 s. Callers assert on it, so cells
    // are not read halfway through.
    bool WaitDestroyed() {
        return Engine::StepUntil([this] { return board()->destroyingItems == 0; }, 3);
    }
    // Cells are numbered row by row, so on a board of three columns 7 is row 2, column 1. An empty
    // cell gives NONE.
    ITEM_TYPE KindAt(int order) const {
        auto [i, j] = board()->NodeRowColumn(order);
        return kind(i, j);
    }
    // The markers are column numbers: a birth takes the bottom cell of a marked column. With a
    // single kind carrying the whole weight, each birth is a GINGERBREAD_6 and a test can name the
    // result.
    void UseGingerbread(std::vector<int> markers, int max) {
        loader->gingerbreadMarkers = std::move(markers);
        loader->maxGingerbread = max;
        loader->usingGingerbreads = {ITEM_TYPE::GINGERBREAD_6};
        loader->gingerbreadWeight = {1};
    }
};

// 3 x 3 boards; cell 4 is the centre, 1 top, 5 right, 7 bottom, 3 left, 0 2 6 8 the diagonals.
struct DamageCase {
    const char* name;
    std::map<int, ITEM_TYPE> items;
    // These are destroyed one after another with no frame between, so two entries act on a shared
    // neighbour within the same step.
    std::vector<int> destroyed;
    std::map<int, ITEM_TYPE> expected;  // NONE: the cell is empty afterwards
    bool duringSweep = false;
};

TEST_F(BoardObstaclesTest, NeighbourDamage) {
    using T = ITEM_TYPE;
    // Rock candy breaks just for the cookie of its own number: COOKIE_1 in the centre clears
    // ROCK_CANDY_1 below it and leaves ROCK_CANDY_2 at its left. Chocolate loses one layer per
    // step, so two cookies beside three layers leave two, not one. The column breaker takes a
    // layer from cell 1 in its own column and also clears the marshmallows in 3 and 5 at its
    // sides.
    const DamageCase cases[] = {
        {"cookie hits its four sides, not the corners",
         {{4, T::COOKIE_1}, {1, T::MARSHMALLOW}, {5, T::CHOCOLATE_2_LAYER}, {7, T::ROCK_CANDY_1},
          {3, T::ROCK_CANDY_2}, {0, T::MARSHMALLOW}, {8, T::CHOCOLATE_1_LAYER}},
         {4},
         {{1, T::NONE}, {5, T::CHOCOLATE_1_LAYER}, {7, T::NONE}, {3, T::ROCK_CANDY_2}, {0, T::MARSHMALLOW},
          {8, T::CHOCOLATE_1_LAYER}}},
        {"rainbow breaks marshmallow but never rock candy",
         {{4, T::COOKIE_RAINBOW}, {1, T::MARSHMALLOW}, {7, T::ROCK_CANDY_1}, {3, T::CHOCOLATE_1_LAYER}},
         {4},
         {{1, T::NONE}, {7, T::ROCK_CANDY_1}, {3, T::NONE}}},
        {"column breaker hits beside its column",
         {{4, T::COOKIE_2_COLUMN_BREAKER}, {3, T::MARSHMALLOW}, {5, T::MARSHMALLOW}, {1, T::CHOCOLATE_3_LAYER}},
         {4},
         {{3, T::NONE}, {5, T::NONE}, {1, T::CHOCOLATE_2_LAYER}}},
        {"marshmallow passes nothing on", {{4, T::MARSHMALLOW}, {1, T::MARSHMALLOW}, {5, T::CHOCOLATE_1_LAYER}}, {4},
         {{1, T::MARSHMALLOW}, {5, T::CHOCOLATE_1_LAYER}}},
        {"chocolate passes nothing on", {{4, T::CHOCOLATE_1_LAYER}, {1, T::MARSHMALLOW}}, {4}, {{1, T::MARSHMALLOW}}},
        {"rock candy passes nothing on", {{4, T::ROCK_CANDY_1}, {1, T::MARSHMALLOW}, {7, T::ROCK_CANDY_1}}, {4},
         {{1, T::MARSHMALLOW}, {7, T::ROCK_CANDY_1}}},
        {"gingerbread passes nothing on", {{4, T::GINGERBREAD_1}, {1, T::MARSHMALLOW}}, {4}, {{1, T::MARSHMALLOW}}},
        {"collectible passes nothing on", {{4, T::COLLECTIBLE_1}, {1, T::MARSHMALLOW}}, {4}, {{1, T::MARSHMALLOW}}},
        {"two cookies on one chocolate take one layer",
         {{3, T::COOKIE_1}, {5, T::COOKIE_2}, {4, T::CHOCOLATE_3_LAYER}},
         {3, 5},
         {{4, T::CHOCOLATE_2_LAYER}}},
        {"no damage during the bonus sweep", {{4, T::COOKIE_1}, {1, T::MARSHMALLOW}, {7, T::ROCK_CANDY_1}}, {4},
         {{1, T::MARSHMALLOW}, {7, T::ROCK_CANDY_1}}, true},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.rows = {"gop", "pog", "opg"};
        f.items = c.items;
        Open(f);
        // Set after the level has opened and before the first piece is destroyed, because the
        // state at that time decides whether neighbours are hit.
        if (c.duringSweep) board()->state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
        for (int order : c.destroyed) {
            auto [i, j] = board()->NodeRowColumn(order);
            piece(i, j)->Destroy(true);
        }
        ASSERT_TRUE(WaitDestroyed());
        for (auto [order, expected] : c.expected) EXPECT_EQ(KindAt(order), expected) << "cell " << order;
        TearDown();
        SetUp();
    }
}

TEST_F(BoardObstaclesTest, CagedNeighbourLosesItsCageOnly) {
    Fixture f;
    f.rows = {"gMp", "pbg", "opg"};
    // Cage 1 is the marshmallow's own cell, straight above the blue that gets destroyed. Without
    // the cage that marshmallow would be gone, as the first damage case shows; here the cage takes
    // the whole hit.
    f.cages = {1};
    Open(f);
    piece(1, 1)->Destroy(true);
    ASSERT_TRUE(WaitDestroyed());
    EXPECT_EQ(kind(0, 1), ITEM_TYPE::MARSHMALLOW);
    EXPECT_FALSE(cell(0, 1)->cage);
}

TEST_F(BoardObstaclesTest, GingerbreadClimbsOneCellAfterAMove) {
    Fixture f;
    f.rows = {"KKKKK", "opgpo", "poggo", "ggopg", "opogY"};
    f.targets[0] = {TARGET_TYPE::GINGERBREAD, 1, 0};
    Open(f);
    // The orange in (3,2) trades places with the green above it, giving "gggpg" in row 3. Column 4
    // is not part of that line, so what changes there comes from the walk.
    DragUp(3, 2);  // row 3 becomes three greens
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(kind(3, 4), ITEM_TYPE::GINGERBREAD_6);
    // The green that stood above went down into the cell the gingerbread left: a step is an
    // exchange of two pieces.
    EXPECT_EQ(kind(4, 4), ITEM_TYPE::COOKIE_2);
    // The walk records its exchange in the same two fields as a swap, the gingerbread as touched
    // and the displaced cookie as swapped.
    EXPECT_EQ(board()->touchedItem.get(), piece(3, 4));
    EXPECT_EQ(board()->swappedItem.get(), piece(4, 4));
    EXPECT_EQ(piece(3, 4)->transform()->position(), cell(3, 4)->CellPosition());
    EXPECT_EQ(piece(4, 4)->transform()->position(), cell(4, 4)->CellPosition());
    // Once per move, however often the turn asks.
    EXPECT_FALSE(board()->MoveGingerbread());
    EXPECT_EQ(kind(3, 4), ITEM_TYPE::GINGERBREAD_6);
}

struct WalkCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<int> cages;
    std::map<int, ITEM_TYPE> expected;
};

// A gingerbread trades places with the piece above it, which must be free to move. In the gap case
// cell 7 is passed over, so the gingerbread goes from 10 to 4 and the blue from 4 to 10.
TEST_F(BoardObstaclesTest, GingerbreadWalkRules) {
    using T = ITEM_TYPE;
    // Three columns; the gingerbread starts in the middle of the bottom row (cell 7 on 3 rows,
    // 10 on 4 rows).
    const WalkCase cases[] = {
        {"blocked by chocolate", {"gop", "p2g", "oYg"}, {}, {{7, T::GINGERBREAD_6}, {4, T::CHOCOLATE_2_LAYER}}},
        {"blocked by rock candy", {"gop", "pKg", "oYg"}, {}, {{7, T::GINGERBREAD_6}, {4, T::ROCK_CANDY_6}}},
        {"blocked by a caged piece", {"gop", "pbg", "oYg"}, {4}, {{7, T::GINGERBREAD_6}, {4, T::COOKIE_1}}},
        {"blocked by another gingerbread", {"gKp", "pYg", "oYg"}, {}, {{7, T::GINGERBREAD_6}, {4, T::GINGERBREAD_6}}},
        {"caged gingerbread stays", {"gop", "pbg", "oYg"}, {7}, {{7, T::GINGERBREAD_6}, {4, T::COOKIE_1}}},
        {"over a pass-through gap", {"gop", "pbg", "o_g", "oYg"}, {}, {{4, T::GINGERBREAD_6}, {10, T::COOKIE_1}}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.rows = c.rows;
        f.cages = c.cages;
        f.targets[0] = {TARGET_TYPE::GINGERBREAD, 1, 0};
        Open(f);
        // True even where the gingerbread is blocked: the answer says that there was one on the
        // board to walk, not that it changed its cell.
        EXPECT_TRUE(board()->MoveGingerbread());
        Engine::StepSeconds(0.5f);
        for (auto [order, expected] : c.expected) EXPECT_EQ(KindAt(order), expected) << "cell " << order;
        // Neither a step nor a blocked walk holds back the birth. That happens when a gingerbread
        // melts at the top, which the next test covers.
        EXPECT_FALSE(board()->skipGenerateGingerbread);
        TearDown();
        SetUp();
    }
}

TEST_F(BoardObstaclesTest, GingerbreadAtTheTopBecomesACookieAndStopsTheBirth) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int gingerbread;
    };
    // In the second case the cell above is a gap and the one beyond it holds rock candy, so there
    // is nothing to trade with and cell 7 counts as the top. Rock candy directly above, without a
    // gap, merely blocks the walk.
    const Case cases[] = {
        {"top row", {"gYp", "pog", "opg"}, 1},
        {"gap with nothing movable above", {"gKp", "p_g", "oYg"}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.rows = c.rows;
        f.targets[0] = {TARGET_TYPE::GINGERBREAD, 3, 0};
        Open(f);
        // All three columns are marked and up to five are allowed, so neither limit can be the
        // reason why no birth follows.
        UseGingerbread({0, 1, 2}, 5);
        NameClip(&AudioManager::gingerbreadExplode, "gingerbreadExplode");
        AudioManager::instance->requested.clear();
        EXPECT_TRUE(board()->MoveGingerbread());
        EXPECT_EQ(Heard("gingerbreadExplode"), 1) << "the melt plays its clip straight";
        ITEM_TYPE now = KindAt(c.gingerbread);
        EXPECT_TRUE(ItemKind::IsCookie(now)) << static_cast<int>(now);
        EXPECT_EQ(board()->target1Left, 3) << "melting is not collecting";
        EXPECT_TRUE(board()->skipGenerateGingerbread);
        // Chance skips no more than two births in a row, so ten refusals must come from the flag
        // that the melting set.
        for (int n = 0; n < 10; ++n) EXPECT_FALSE(board()->GenerateGingerbread());
        EXPECT_TRUE(board()->GingerbreadOnBoard().empty());
        TearDown();
        SetUp();
    }
}

TEST_F(BoardObstaclesTest, NoGingerbreadLeftMeansNoWalk) {
    Fixture f;
    f.rows = {"gop", "pog", "opg"};
    f.targets[0] = {TARGET_TYPE::GINGERBREAD, 1, 0};
    Open(f);
    EXPECT_FALSE(board()->MoveGingerbread());
    // The walk counts as done for this move even though there was nothing to move.
    EXPECT_TRUE(board()->movingGingerbread);
}

TEST_F(BoardObstaclesTest, GingerbreadIsBornInAMarkedBottomCell) {
    Fixture f;
    f.rows = {"gop", "pog", "opg"};
    f.targets[0] = {TARGET_TYPE::GINGERBREAD, 2, 0};
    Open(f);
    UseGingerbread({2}, 2);
    // At most two births in a row are skipped by chance, so the third try is a birth.
    bool born = false;
    // Stops at the first birth, as a further call in the same move returns false and would
    // overwrite the result. A try skipped by chance does not use up the move, which is why the
    // flag needs no reset between tries.
    for (int tries = 0; tries < 3 && !born; ++tries) born = board()->GenerateGingerbread();
    ASSERT_TRUE(born);
    EXPECT_EQ(kind(2, 2), ITEM_TYPE::GINGERBREAD_6);
    // A birth sets the count of skipped tries back to zero, so the next run of skips starts
    // afresh.
    EXPECT_EQ(board()->skipGingerbreadCount, 0);
    EXPECT_EQ(board()->GingerbreadOnBoard().size(), 1u);
    EXPECT_EQ(kind(2, 0), ITEM_TYPE::COOKIE_3) << "only marked columns";
    // Once per move.
    EXPECT_FALSE(board()->GenerateGingerbread());
}

TEST_F(BoardObstaclesTest, GingerbreadBirthLimits) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int amount;
        int max;
        std::vector<int> markers;
        int collected;
    };
    // Each case leaves one reason to refuse. The first has nothing left to collect (2 wanted, 2
    // taken), the second already has its one allowed gingerbread, and the third has no column to
    // be born in.
    const Case cases[] = {
        {"target met", {"gop", "pog", "opg"}, 2, 3, {0, 1, 2}, 2},
        {"as many on the board as allowed", {"gYp", "pog", "opg"}, 2, 1, {0, 1, 2}, 0},
        {"no markers", {"gop", "pog", "opg"}, 2, 3, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.rows = c.rows;
        f.targets[0] = {TARGET_TYPE::GINGERBREAD, c.amount, 0};
        Open(f);
        UseGingerbread(c.markers, c.max);
        board()->target1Left -= c.collected;
        for (int n = 0; n < 6; ++n) {
            // Clears the once-per-move mark before each try. Together with six tries, more than
            // chance can skip in a row, this leaves the limit itself as the cause of each refusal.
            board()->generatingGingerbread = false;
            EXPECT_FALSE(board()->GenerateGingerbread());
        }
        // Births happen in the bottom row, so that is where one would show. The gingerbread of the
        // second case stands in the top row and does not disturb the check.
        for (int j = 0; j < 3; ++j) EXPECT_FALSE(ItemKind::IsGingerbread(kind(2, j)));
        TearDown();
        SetUp();
    }
}

TEST_F(BoardObstaclesTest, BirthIsDroppedWhenTheMarkedCellIsEmpty) {
    Fixture f;
    // The dot leaves (2,2) empty, the bottom cell of the one marked column.
    f.rows = {"gop", "pog", "op."};
    f.targets[0] = {TARGET_TYPE::GINGERBREAD, 2, 0};
    Open(f);
    UseGingerbread({2}, 3);
    bool any = false;
    // The call stands before the "or", so it runs in each pass even if an earlier one had returned
    // true.
    for (int tries = 0; tries < 3; ++tries) any = board()->GenerateGingerbread() || any;
    EXPECT_FALSE(any);
    // The attempt is spent although nothing was born, so the same move does not try again.
    EXPECT_TRUE(board()->generatingGingerbread);
}

TEST_F(BoardObstaclesTest, CollectibleEntryFollowsWhatIsStillNeeded) {
    Fixture f;
    f.rows = {"gop", "pog", "opg"};
    f.items[4] = ITEM_TYPE::COLLECTIBLE_3;
    f.collectColumns = {0};
    // The three values are the type, the amount and the colour: two of colour 3, one of colour 7,
    // and a cookie target that must add nothing to the answer.
    f.targets[0] = {TARGET_TYPE::COLLECTIBLE, 2, 3};
    f.targets[1] = {TARGET_TYPE::COLLECTIBLE, 1, 7};
    f.targets[2] = {TARGET_TYPE::COOKIE, 5, 1};
    Open(f);
    loader->collectibleMaxOnBoard = 3;
    EXPECT_EQ(board()->CollectibleOnBoard(3), 1);
    EXPECT_EQ(board()->CollectibleOnBoard(7), 0);
    // Colour 0 counts collectibles of any colour.
    EXPECT_EQ(board()->CollectibleOnBoard(0), 1);
    // Colour 3 has one on the board of two wanted, and colour 7 none of one. The total of 1 is
    // below the cap of 3, so both may come in.
    EXPECT_EQ(board()->CheckGenerateCollectible(),
              (std::vector<ITEM_TYPE>{ITEM_TYPE::COLLECTIBLE_3, ITEM_TYPE::COLLECTIBLE_7}));
    // The cap covers all colours together: the one piece already on the board fills it, and even
    // colour 7, with none there, is held back.
    loader->collectibleMaxOnBoard = 1;
    EXPECT_TRUE(board()->CheckGenerateCollectible().empty());
    EXPECT_EQ(Board::ColorToCollectible(20), ITEM_TYPE::COLLECTIBLE_20);
    // Colours run from 1 to 20; a number on either side gives NONE.
    EXPECT_EQ(Board::ColorToCollectible(21), ITEM_TYPE::NONE);
    EXPECT_EQ(Board::ColorToCollectible(0), ITEM_TYPE::NONE);
}

TEST_F(BoardObstaclesTest, NoCollectibleTargetNoCollectibles) {
    Fixture f;
    f.rows = {"gop", "pog", "opg"};
    f.targets[0] = {TARGET_TYPE::COOKIE, 5, 1};
    Open(f);
    // The cap leaves plenty of room, so the empty answer comes from the missing target.
    loader->collectibleMaxOnBoard = 5;
    EXPECT_TRUE(board()->CheckGenerateCollectible().empty());
    EXPECT_FALSE(board()->CheckGenerateMarshmallow());
}

TEST_F(BoardObstaclesTest, MarshmallowEntryKeepsAMarginOverTheTarget) {
    Fixture f;
    f.rows = {"gMp", "pog", "oMg"};
    f.targets[0] = {TARGET_TYPE::MARSHMALLOW, 2, 0};
    f.targets[1] = {TARGET_TYPE::MARSHMALLOW, 1, 0};
    Open(f);
    EXPECT_EQ(board()->MarshmallowOnBoard(), 2);
    loader->marshmallowMoreThanTarget = 0;
    EXPECT_TRUE(board()->CheckGenerateMarshmallow()) << "2 on the board, 3 still wanted";
    // Both marshmallow targets are added up. Now 1 and 1 are wanted, 2 in all, and the 2 on the
    // board already cover that. With a margin of 1 the limit becomes 3, and one more may enter.
    board()->target1Left = 1;
    EXPECT_FALSE(board()->CheckGenerateMarshmallow());
    loader->marshmallowMoreThanTarget = 1;
    EXPECT_TRUE(board()->CheckGenerateMarshmallow());
}

// However many columns one refill fills, it brings in at most one marshmallow.
TEST_F(BoardObstaclesTest, OneRefillMakesAtMostOneMarshmallow) {
    Fixture f;
    f.rows = {"??????", "??????", "??????", "??????"};
    f.targets[0] = {TARGET_TYPE::MARSHMALLOW, 99, 0};
    Open(f);
    // Target and margin together allow far more marshmallows than the 24 cells can hold, so this
    // limit never steps in and the one-per-refill rule is tested alone.
    loader->marshmallowMoreThanTarget = 99;
    int refillsWithOne = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // Two cleared rows: twelve empty cells in six columns, every one allowed a marshmallow.
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 6; ++j)
                if (Item* p = piece(i, j)) p->Destroy(true);
        ASSERT_TRUE(WaitDestroyed());
        // Counted after the destruction, which may have removed marshmallows itself, and before
        // the refill, so the difference is what this one Drop brought in.
        const int before = board()->MarshmallowOnBoard();
        board()->Drop();
        ASSERT_TRUE(Engine::StepUntil([&] { return board()->droppingItems == 0; }, 5));
        const int made = board()->MarshmallowOnBoard() - before;
        EXPECT_LE(made, 1);
        refillsWithOne += made == 1 ? 1 : 0;
    }
    // Without this check, a refill that never made a marshmallow would pass the limit above in all
    // twelve rounds.
    EXPECT_GT(refillsWithOne, 0) << "refills do bring marshmallows in";
}

// The refill of a collectible level brings in no more than the target still needs.
TEST_F(BoardObstaclesTest, RefillBringsCollectiblesInTheTopRowOnly) {
    Fixture f;
    f.rows = {"??????", "??????", "??????", "??????", "??????"};
    f.collectColumns = {0, 1, 2, 3, 4, 5};
    f.targets[0] = {TARGET_TYPE::COLLECTIBLE, 2, 4};
    Open(f);
    // The cap of 5 lies above the target of 2, so the count below is held by what the target still
    // needs.
    loader->collectibleMaxOnBoard = 5;
    // Column 2 is the one marked for entry. The columns that collect are a separate setting and
    // cover the whole width here.
    loader->collectibleGenerateMarkers = {2};
    for (int round = 0; round < 12; ++round) {
        // Clearing two rows lets a collectible that came in fall out of the top row.
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 6; ++j)
                if (Item* p = piece(i, j); p && !p->IsCollectible()) p->Destroy(true);
        ASSERT_TRUE(WaitDestroyed());
        board()->Drop();
        ASSERT_TRUE(Engine::StepUntil([&] { return board()->droppingItems == 0; }, 5));
        // Collectibles are spared when the rows are cleared, so those that came in earlier stay on
        // the board and count toward the 2.
        EXPECT_LE(board()->CollectibleOnBoard(4), 2);
        for (int j = 0; j < 6; ++j)
            if (j != 2) {
                // A collectible enters at the top of the marked column, so one in the top row of
                // another column would have come in at the wrong place.
                EXPECT_FALSE(piece(0, j) && piece(0, j)->IsCollectible()) << "column " << j;
            }
    }
    EXPECT_EQ(board()->CollectibleOnBoard(4), 2) << "twelve refills of the marked column bring both in";
}
