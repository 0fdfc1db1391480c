// The grid built from the level's layers: geometry, cells, floors and borders, masks, waffles,
// cages, boxes, and the opening that leaves no line of three.
#include "board/board/BoardTestSupport.h"

#include <set>

#include "board/Cage.h"
#include "board/Tile.h"
#include "board/Waffle.h"

using namespace boardtest;

namespace {

// Gives a full board of 81 random pieces, with the other layers left at the fixture's defaults.
Fixture Square9() {
    Fixture f;
    f.rows = std::vector<std::string>(9, std::string(9, '?'));
    return f;
}

// Border pieces are children of the floor tile, next to a possible collecting box, which is
// filtered out by name. A cell without a tile gives an empty set, just like a tile without
// borders, so a test that cares about the difference has to check the tile too. The set ignores
// child order and merges equal names.
std::set<std::string> BorderNames(Node* n) {
    std::set<std::string> out;
    if (!n || !n->tile) return out;
    for (GameObject* c : n->tile->gameObject()->children())
        if (c->name != "Box") out.insert(c->name);
    return out;
}

}  // namespace

// Adds nothing to the base fixture. Most tests describe a small level, open it and read the
// finished cells; the last three go through the play scene and compare the board with what the
// loader holds.
class BoardGridTest : public BoardTest {};

TEST_F(BoardGridTest, NineByNineGeometry) {
    Open(Square9());
    Board* b = board();
    Vec3 first = b->NodeLocalPosition(0, 0);
    // Cells are 0.96 apart and the columns are centred on x = 0, so column 0 lies at -4 x 0.96 =
    // -3.84 and column 8 at +3.84. The rows run from 4.05 down to -3.63, also 8 x 0.96, around a
    // centre at y = 0.21.
    EXPECT_NEAR(first.x, -3.84f, 1e-4);
    EXPECT_NEAR(first.y, 4.05f, 1e-4);
    Vec3 last = b->NodeLocalPosition(8, 8);
    EXPECT_NEAR(last.x, 3.84f, 1e-4);
    EXPECT_NEAR(last.y, -3.63f, 1e-4);
    // The order counts row by row: 2 x 9 + 3 = 21. NodeRowColumn has to undo exactly this.
    EXPECT_EQ(b->NodeOrder(2, 3), 21);
    EXPECT_EQ(b->NodeRowColumn(21), (std::pair<int, int>{2, 3}));
    EXPECT_EQ(b->nodes.size(), 81u);
    EXPECT_EQ(b->nodes[21]->gameObject()->name, "Node 21");
    // Row and column need their own range checks. By order alone (0,9) would be 9, which is the
    // first cell of row 1. The neighbour lookups rely on the same null answer at the edges.
    EXPECT_EQ(b->GetNode(-1, 0), nullptr);
    EXPECT_EQ(b->GetNode(0, 9), nullptr);
    EXPECT_EQ(b->GetNode(9, 0), nullptr);
    EXPECT_EQ(cell(0, 0)->TopNeighbor(), nullptr);
    EXPECT_EQ(cell(8, 8)->BottomRightNeighbor(), nullptr);
    EXPECT_EQ(cell(4, 4)->TopLeftNeighbor(), cell(3, 3));
    // Pieces sit on their cells, in the cell's own hierarchy.
    Item* p = piece(2, 3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject()->parent(), cell(2, 3)->gameObject());
    EXPECT_LT(Vec3::Distance(p->transform()->position(), b->NodeLocalPosition(2, 3)), 1e-4);
    EXPECT_EQ(b->GetListItems().size(), 81u);
}

TEST_F(BoardGridTest, OpeningLeavesNoLineOfThree) {
    // Four colours on a full 9 x 9 board make accidental lines all but certain before the removal.
    for (uint64_t seed : {1u, 7u, 42u}) {
        Engine::ResetForTests({.seed = seed});
        SetUp();
        Open(Square9());
        EXPECT_TRUE(board()->GetMatches(FIND_DIRECTION::NONE, 3).empty()) << "seed " << seed;
        for (Item* p : board()->GetListItems()) {
            ASSERT_NE(p, nullptr);
            EXPECT_GE(p->color, 1);
            EXPECT_LE(p->color, 4) << "a colour the level does not use";
            // Removing lines recolours pieces, and colour and kind must change together. Otherwise
            // a piece would look like one colour and match as another.
            EXPECT_EQ(p->type, ItemKind::CookieOfColor(p->color));
        }
    }
}

TEST_F(BoardGridTest, FixedLineOfThreeDoesNotHangTheOpening) {
    Fixture f;
    f.rows = {"bbb?", "????", "????"};
    Open(f);
    // The fixed line stays (only random pieces are recoloured), and the opening ended.
    EXPECT_EQ(kind(0, 0), ITEM_TYPE::COOKIE_1);
    EXPECT_EQ(kind(0, 2), ITEM_TYPE::COOKIE_1);
    EXPECT_EQ(board()->state, GAME_STATE::WAITING_USER_SWAP);
}

TEST_F(BoardGridTest, HolesAndPassThroughCellsHoldNothing) {
    Fixture f;
    f.rows = {"?_?", "?.?", "???"};
    // Layer entries are indexed by cell order: index 1 is row 0, column 1, the pass-through cell.
    f.items[1] = ITEM_TYPE::COOKIE_2;  // the level names a piece on the pass-through cell
    Open(f);
    // A pass-through cell has a floor tile, unlike a plain gap in the floor it can be crossed by
    // falling pieces, but nothing may rest on it. It therefore gets no piece, no mask and no
    // border.
    Node* pass = cell(0, 1);
    ASSERT_TRUE(pass->tile);
    EXPECT_EQ(pass->tile->type, TILE_TYPE::PASS_THROUGH);
    EXPECT_FALSE(pass->item);
    EXPECT_FALSE(pass->objMask);
    EXPECT_TRUE(BorderNames(pass).empty());
    EXPECT_TRUE(pass->CanGoThrough());
    EXPECT_FALSE(pass->CanStoreItem());
    Node* hole = cell(1, 1);
    EXPECT_FALSE(hole->item);
    EXPECT_FALSE(hole->CanGoThrough());
    EXPECT_TRUE(cell(0, 0)->objMask);
    EXPECT_EQ(cell(0, 0)->objMask->name, "Mask");
}

TEST_F(BoardGridTest, BorderPiecesFollowTheFloorAround) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int i, j;
        // Compared as a whole set, so a surplus border piece fails the test just as a missing one
        // does.
        std::set<std::string> expected;
    };
    const Case cases[] = {
        {"isolated cell", {"...", ".?.", "..."}, 1, 1,
         {"top_left_corner_right_corner", "bottom_left_corner_right_corner", "left_top_corner_bottom_corner",
          "right_top_corner_bottom_corner"}},
        {"top-left of a rectangle", {"???", "???", "???"}, 0, 0, {"top_left_corner_top", "left_top_corner_left"}},
        {"inner cell", {"???", "???", "???"}, 1, 1, {}},
        {"hole above between floors", {"?.?", "???", "???"}, 1, 1, {"top_left_bevel_right_bevel"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.rows = c.rows;
        // The test framework has already run SetUp once. Resetting and running it again gives each
        // case a fresh engine, and this has to happen before the new board opens.
        Engine::ResetForTests();
        SetUp();
        Open(f);
        EXPECT_EQ(BorderNames(cell(c.i, c.j)), c.expected) << c.what;
    }
}

TEST_F(BoardGridTest, LayersAreLaidFromTheLevel) {
    Fixture f;
    f.rows = {"?K?", "???", "???"};
    // With three columns, order 3 is cell (1,0), order 4 is (1,1) and order 5 is (1,2), which are
    // the cells checked below.
    f.waffles[3] = WAFFLE_TYPE::WAFFLE_3;
    f.cages = {4};
    // Boxes are laid only when the level has a collectible target, so without this line the box
    // checks would fail. NoBoxesWithoutACollectibleTarget covers the opposite case.
    f.targets[0] = {TARGET_TYPE::COLLECTIBLE, 1, 1};
    f.collectColumns = {0, 1};
    f.collectCells = {5};
    Open(f);
    ASSERT_TRUE(cell(1, 0)->waffle);
    EXPECT_EQ(cell(1, 0)->waffle->type, WAFFLE_TYPE::WAFFLE_3);
    EXPECT_EQ(cell(1, 0)->waffle->gameObject()->name, "Waffle");
    ASSERT_TRUE(cell(1, 1)->cage);
    EXPECT_FALSE(cell(1, 1)->item->Movable());
    EXPECT_EQ(cell(1, 1)->cage->gameObject()->name, "Cage");
    // Columns 0 and 1 put their boxes in the bottom row, at (2,0) and (2,1). The single cell 5
    // adds one at (1,2), and (2,2) is named by neither list.
    auto hasBox = [&](int i, int j) { return cell(i, j)->tile->gameObject()->FindChild("Box") != nullptr; };
    EXPECT_TRUE(hasBox(2, 0));
    EXPECT_TRUE(hasBox(2, 1));
    EXPECT_TRUE(hasBox(1, 2));
    EXPECT_FALSE(hasBox(2, 2));
    // Under the rock candy no new piece can come from the top.
    EXPECT_FALSE(cell(1, 1)->CanGenerateNewItem());
    EXPECT_FALSE(cell(2, 1)->CanGenerateNewItem());
    EXPECT_TRUE(cell(2, 0)->CanGenerateNewItem());
}

TEST_F(BoardGridTest, NoBoxesWithoutACollectibleTarget) {
    Fixture f;
    f.rows = {"???", "???"};
    f.collectColumns = {0, 1, 2};
    f.collectCells = {0};
    Open(f);
    for (const Ref<Node>& n : board()->nodes) EXPECT_EQ(n->tile->gameObject()->FindChild("Box"), nullptr);
}

TEST_F(BoardGridTest, ScreenshotOfAnOpenedLevel) {
    Fixture f;
    f.rows = {".???????.", "?????????", "???#?#???", "????K????", "?????????", "??_???_??", "?????????",
              "?????????", ".???????."};
    // On nine columns, order 37 is cell (4,1), and order 40 below is (4,4), right under the rock
    // candy.
    f.waffles[37] = WAFFLE_TYPE::WAFFLE_2;
    f.cages = {40};
    RenderSettings rs;
    rs.headless = true;
    // Rendering is set up before the level opens, and two frames run before the picture is taken.
    // The test checks only that a picture was written; its path is printed so that someone can
    // look at it.
    ASSERT_TRUE(RenderSystem::Init(rs));
    Open(f);
    Engine::StepFrames(2);
    std::string path = ::testing::TempDir() + "board_open.png";
    ASSERT_TRUE(RenderSystem::Screenshot(path));
    std::printf("screenshot: %s\n", path.c_str());
}

TEST_F(BoardGridTest, LevelOpensStraightInThePlayScene) {
    // A refused number returns false without a scene to wait for. The range check has an
    // exception, as 9999 lies above 4001 and is still accepted as the debug level.
    EXPECT_FALSE(OpenLevelInPlayScene(0));
    EXPECT_FALSE(OpenLevelInPlayScene(4001));
    ASSERT_TRUE(OpenLevelInPlayScene(3));
    // Board::Instance can still be null while the scene loads, so it is tested before its state is
    // read.
    ASSERT_TRUE(Engine::StepUntil([] { return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 10));
    EXPECT_EQ(board()->levelName(), 3);
    EXPECT_EQ(board()->nodes.size(), static_cast<size_t>(loader->row * loader->column));
    EXPECT_EQ(board()->moveLeft, loader->moves);
    EXPECT_TRUE(board()->GetMatches(FIND_DIRECTION::NONE, 3).empty());
}

TEST_F(BoardGridTest, DebugLevelOpensStraightInThePlayScene) {
    ASSERT_TRUE(OpenLevelInPlayScene(9999));
    ASSERT_TRUE(Engine::StepUntil([] { return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 15));
    EXPECT_EQ(board()->levelName(), 9999);
    EXPECT_EQ(board()->nodes.size(), static_cast<size_t>(loader->row * loader->column));
}

TEST_F(BoardGridTest, PlaySceneWithoutAChosenLevelOpensTheDebugLevel) {
    // The fallback applies only when no level is chosen. A number left in the loader would make
    // this test open something else.
    ASSERT_EQ(loader->level, 0);
    SceneManager::LoadScene(kPlaySceneName);
    ASSERT_TRUE(Engine::StepUntil([] { return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 10));
    EXPECT_EQ(loader->level, 9999);
    EXPECT_EQ(board()->nodes.size(), static_cast<size_t>(loader->row * loader->column));
    // The size comparison alone would also pass with 0 equal to 0, so an empty board is ruled out
    // separately.
    EXPECT_FALSE(board()->nodes.empty());
}
