// The drag gesture, the swap and swap back, the cascade with its multiplier, and the end of a turn.
#include "board/board/BoardTestSupport.h"

#include "screens/NewHelpController.h"
#include "screens/PopupOpener.h"
#include "screens/UITop.h"
#include "services/AdmobManager.h"

using namespace boardtest;

namespace {

// Looks through every sound name asked for since the list was last emptied, so it tells that a
// sound was requested, not when. A test that loops over cases has to clear the list or start
// afresh between them.
bool Requested(const char* name) {
    const auto& r = AudioManager::instance->requested;
    return std::find(r.begin(), r.end(), name) != r.end();
}

}  // namespace

class BoardTurnTest : public BoardTest {};

TEST_F(BoardTurnTest, SwapWithoutALineComesBackFree) {
    Fixture f;
    // Trading cells (1,0) and (1,1) turns the middle row into "gbbg" over "gbgb": two alike at
    // most in a row or column, so no line forms and the swap has to return.
    f.rows = {"KKKK", "bgbg", "gbgb"};
    Open(f);
    Item* dragged = piece(1, 0);
    Item* partner = piece(1, 1);
    DragRight(1, 0);
    EXPECT_TRUE(board()->lockSwap) << "a swap locks the board while it runs";
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(piece(1, 0), dragged);
    EXPECT_EQ(piece(1, 1), partner);
    // The two checks above show that the grid holds the pieces in their old cells; this one shows
    // that the dragged piece has also travelled back on screen.
    EXPECT_LT(Vec3::Distance(dragged->transform()->position(), board()->NodeLocalPosition(1, 0)), 1e-3);
    EXPECT_EQ(board()->moveLeft, 20);
    EXPECT_FALSE(board()->lockSwap);
    EXPECT_TRUE(Requested("SwapBackAudio"));
}

TEST_F(BoardTurnTest, SwapWithoutALineStaysWhenSwapsAreNotChecked) {
    Fixture f;
    f.rows = {"KKKK", "bgbg", "gbgb"};
    Open(f);
    // The same fruitless swap as in the test above, but with the check off it is kept and paid for
    // like a real move: 20 becomes 19.
    registry->checkSwap = false;
    Item* dragged = piece(1, 0);
    DragRight(1, 0);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(piece(1, 1), dragged);
    EXPECT_EQ(board()->moveLeft, 19);
}

TEST_F(BoardTurnTest, CascadeMultipliesTheScoreOfEachPass) {
    // Clearing the bottom row lets the column above drop into a second line of greens.
    Fixture f;
    // The drag trades the last two cells of the bottom row, "bbgb" to "bbbg". Clearing the three b
    // drops columns 0 to 2 by one cell, which makes the bottom row "pggg": the second line.
    f.rows = {"KKKK", "opop", "pggo", "bbgb"};
    Open(f);
    DragRight(3, 2);
    // Stopping after the first pass is what lets the two multipliers be told apart: three pieces
    // at 20 give 60 here, and the second pass adds 3 * 20 * 2 = 120 for a total of 180.
    ASSERT_TRUE(WaitFirstPass());
    EXPECT_EQ(board()->dropTime, 1);
    EXPECT_EQ(board()->score, 3 * 20 * 1);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(board()->dropTime, 2);
    EXPECT_EQ(board()->score, 3 * 20 * 1 + 3 * 20 * 2);
    // The whole cascade costs one move, however many passes it takes.
    EXPECT_EQ(board()->moveLeft, 19);
    EXPECT_EQ(board()->UITop->shownScore, board()->score);
    EXPECT_TRUE(board()->GetMatches(FIND_DIRECTION::NONE, 3).empty());
    EXPECT_EQ(board()->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_EQ(board()->m_iMark1PosColRowBreak, -1);
    EXPECT_EQ(board()->m_iMark2PosColRowBreak, -1);
}

TEST_F(BoardTurnTest, DragsThatEndWithoutASwap) {
    // The drag is given in board units with y pointing up. The first case is about 0.086 long
    // (0.07 across, 0.05 up), just under the tenth of a unit that counts as a drag.
    struct Case {
        const char* what;
        float dx, dy;
    };
    // Cell (1,1) of "KKKK / b b 3 g / g p g b": a chocolate on its right, the lid above.
    const Case cases[] = {
        {"shorter than a tenth of a unit", 0.07f, 0.05f},
        {"toward a chocolate", 0.6f, 0},
        {"toward a rock candy", 0, 0.6f},
    };
    for (const Case& c : cases) {
        // The test framework calls SetUp once per test, so each case resets the engine and calls
        // it again by hand to get a new scene.
        Engine::ResetForTests();
        SetUp();
        Fixture f;
        f.rows = {"KKKK", "bb3g", "gpgb"};
        Open(f);
        Item* held = piece(1, 1);
        Drag(1, 1, c.dx, c.dy);
        // A fixed wait gives a wrongly started swap time to show itself in the grid, the lock or
        // the sounds.
        Engine::StepSeconds(0.5f);
        EXPECT_EQ(piece(1, 1), held) << c.what;
        EXPECT_FALSE(board()->lockSwap) << c.what;
        EXPECT_FALSE(held->drag) << c.what;
        EXPECT_FALSE(Requested("SwapAudio")) << c.what;
    }
}

TEST_F(BoardTurnTest, ShortDiagonalDragPicksTheLongerAxis) {
    Fixture f;
    // After the swap the middle row reads "bggg", so three greens score 3 * 20 = 60. Had the drag
    // been read as upward, it would have met the rock candy and cost no move.
    f.rows = {"KKKK", "gbgg", "pgpb"};
    Open(f);
    // 0.1 right and 0.05 up is just over a tenth of a unit and mostly sideways: the green moves
    // right into a line of three greens.
    Drag(1, 0, 0.1f, 0.05f);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(board()->moveLeft, 19);
    EXPECT_EQ(board()->score, 60);
    // The b that made way for the green stays in column 0, as nothing below it was cleared.
    EXPECT_EQ(kind(1, 0), ITEM_TYPE::COOKIE_1);
}

TEST_F(BoardTurnTest, TutorialStepAllowsOnlyItsSwap) {
    Fixture f;
    f.rows = {"gbgbgbgbg", "bgbgbgbgb", "gbgbgbgbg"};
    struct Case {
        const char* what;
        int i, j;
        float dx, dy;
        bool swaps;
    };
    // Cells are numbered row by row on this board of nine columns: (1,5) is 1 * 9 + 5 = 14 and
    // (0,5) is 5. Dragging 14 up and dragging 5 down therefore name the same pair of cells, and
    // both must be let through.
    const Case cases[] = {
        {"cell 14 down is refused", 1, 5, 0, -0.6f, false},
        {"cell 14 up is the lesson's swap", 1, 5, 0, 0.6f, true},
        {"cell 5 down is the same swap", 0, 5, 0, -0.6f, true},
        {"another cell is refused", 1, 2, 0, 0.6f, false},
    };
    for (const Case& c : cases) {
        Open(f, 1);
        ASSERT_TRUE(NewHelpController::instance);
        NewHelpController::instance->step = 2;  // the first lesson's swap step
        if (NewHelpController::instance->current) NewHelpController::instance->current->SetActive(false);  // answered
        // Sounds asked for while the level opened or in the case before must not count, since the
        // swap sound is the sign that the drag was accepted.
        AudioManager::instance->requested.clear();
        Drag(c.i, c.j, c.dx, c.dy);
        ASSERT_TRUE(WaitIdle()) << c.what;
        EXPECT_EQ(Requested("SwapAudio"), c.swaps) << c.what;
        // Reloading the scene and stepping one frame puts the old board away before the next case
        // opens its own.
        SceneManager::LoadScene("3.PlayScene");
        Engine::StepFrames(1);
    }
}

TEST_F(BoardTurnTest, LastMoveWithoutTheTargetsOpensTheLosePopupOnce) {
    Fixture f;
    f.rows = {"KKKK", "bbgp", "pobo"};
    f.moves = 1;
    // Dragging the g down brings a b up and makes "bbbp", so the last move clears three of cookie
    // 1 while the target asks for ten of cookie 2.
    f.targets[0] = {TARGET_TYPE::COOKIE, 10, 2};
    Open(f);
    DragDown(1, 2);
    ASSERT_TRUE(Engine::StepUntil([&] { return board()->state == GAME_STATE::OPENING_POPUP; }, 10));
    // Running on for a second after the popup starts to open would let a second request show up in
    // the count.
    Engine::StepSeconds(1);
    EXPECT_EQ(board()->losePopup->openRequests, 1);
    EXPECT_EQ(board()->moveLeft, 0);
    EXPECT_TRUE(Requested("PopupLoseAudio"));
    EXPECT_FALSE(Requested("PopupWinAudio"));
}

TEST_F(BoardTurnTest, LastMoveThatMeetsTheTargetsOpensTheWin) {
    Fixture f;
    f.rows = {"KKKK", "bbgp", "pobo"};
    f.moves = 1;
    // The same board and move as in the losing test, but three of cookie 1 is just what the line
    // yields. No move is left here either, so meeting the targets has to win over running out of
    // moves.
    f.targets[0] = {TARGET_TYPE::COOKIE, 3, 1};
    Open(f);
    DragDown(1, 2);
    ASSERT_TRUE(Engine::StepUntil([&] { return board()->state == GAME_STATE::OPENING_POPUP; }, 10));
    EXPECT_TRUE(board()->IsLevelCompleted());
    EXPECT_TRUE(Requested("PopupWinAudio"));
    EXPECT_EQ(board()->losePopup->openRequests, 0);
}

TEST_F(BoardTurnTest, NoInputWhileMovesAreUsedUp) {
    Fixture f;
    f.rows = {"KKKK", "bbgp", "pobo"};
    f.moves = 1;
    Open(f);
    // The moves are used up after the level has opened. The drag would make a line of three if it
    // were accepted, so its refusal can come only from the empty move count.
    board()->moveLeft = 0;
    Item* held = piece(1, 2);
    DragDown(1, 2);
    Engine::StepSeconds(0.5f);
    EXPECT_EQ(piece(1, 2), held);
    EXPECT_FALSE(board()->lockSwap);
}

TEST_F(BoardTurnTest, FiveMovesLeftShowsTheExtraMovesOfferWhileOnline) {
    // The hub is created once and used again after each scene load, so it has to outlive the
    // scene.
    GameObject* hubObj = GameObject::Create("AdmobManager");
    auto* hub = hubObj->AddComponent<AdmobManager>();
    for (int used : {0, 1}) {
        Fixture f;
        f.rows = {"KKKK", "bbgp", "pobo"};
        f.moves = 6;
        f.targets[0] = {TARGET_TYPE::COOKIE, 10, 2};
        Open(f);
        hub->havingWifiStatus = true;
        GameObject* offer = GameObject::Create("BtnVideo5Move");
        // The button starts hidden, so its state after the turn tells whether reaching five moves
        // showed it. The turn goes from 6 to 5, and an offer already used once must stay hidden.
        offer->SetActive(false);
        board()->objBtnVideo5Move = offer;
        board()->m_iTimeCountVideo5Move = used;
        DragDown(1, 2);
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(board()->moveLeft, 5);
        EXPECT_EQ(offer->activeSelf(), used == 0) << "offer used " << used << " times";
        SceneManager::LoadScene("3.PlayScene");
        Engine::StepFrames(1);
    }
}

TEST_F(BoardTurnTest, PairsOfSpecialsMakeACombinationWithoutALine) {
    struct Case {
        const char* what;
        ITEM_TYPE left, right;
        bool combination;
    };
    const Case cases[] = {
        {"two breakers", ITEM_TYPE::COOKIE_1_COLUMN_BREAKER, ITEM_TYPE::COOKIE_2_ROW_BREAKER, true},
        {"rainbow and a cookie", ITEM_TYPE::COOKIE_RAINBOW, ITEM_TYPE::COOKIE_3, true},
        {"rainbow and a marshmallow", ITEM_TYPE::COOKIE_RAINBOW, ITEM_TYPE::MARSHMALLOW, false},
    };
    for (const Case& c : cases) {
        Engine::ResetForTests();
        SetUp();
        Fixture f;
        f.rows = {"bgpo", "opbg", "gbop"};
        // Items 5 and 6 are the cells (1,1) and (1,2) of this board of four columns, the two that
        // the drag trades.
        f.items[5] = c.left;
        f.items[6] = c.right;
        f.targets[0] = {TARGET_TYPE::COOKIE, 30, 4};
        Open(f);
        DragRight(1, 1);
        ASSERT_TRUE(WaitIdle()) << c.what;
        // A combination is paid for and scores although no line of three exists; the pair that
        // does not combine leaves the moves at 20 and the score at 0.
        EXPECT_EQ(board()->moveLeft, c.combination ? 19 : 20) << c.what;
        EXPECT_EQ(board()->score > 0, c.combination) << c.what;
        EXPECT_TRUE(board()->GetMatches(FIND_DIRECTION::NONE, 3).empty()) << c.what;
    }
}
