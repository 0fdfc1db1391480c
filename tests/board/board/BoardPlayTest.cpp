// Random legal play on shipped levels through the real drag gesture: the turn cycle never hangs,
// never leaves a line of three on an idle board, and always brings its busy counters back to 0.
#include "board/board/BoardTestSupport.h"
#include "screens/NewHelpController.h"

#include <random>

#include "screens/PopupOpener.h"

using namespace boardtest;

namespace {

struct Swap {
    int i, j;
    bool right;  // else down
};

// Whether the swap would line something up, tried on the grid's data and put back.
bool MakesLine(Board* b, const Swap& s) {
    Node* a = b->GetNode(s.i, s.j);
    Node* c = s.right ? a->RightNeighbor() : a->BottomNeighbor();
    Item* pa = a->item.get();
    Item* pc = c->item.get();
    auto exchange = [&] {
        a->item = pc;
        c->item = pa;
        pa->node = c;
        pc->node = a;
    };
    exchange();
    bool line = !a->FindMatches(FIND_DIRECTION::NONE, 3).empty() || !c->FindMatches(FIND_DIRECTION::NONE, 3).empty();
    std::swap(pa, pc);
    exchange();
    return line;
}

}  // namespace

class BoardPlayTest : public BoardTest {
protected:
    int movesSpent = 0;  // across levels, so a run that never really played shows up
    int wins = 0, losses = 0, sweeps = 0;

    // Plays up to `moves` drags on level n; fails the test on a hang or a broken idle board.
    // With `toEnd` it plays on until the level is over and checks how it ended.
    void Play(int n, int moves, uint32_t seed, bool toEnd = false) {
        Engine::ResetForTests({.seed = seed});
        SetUp();
        // Played to its end, a level needs the shipped hint search: it is what rescues a board
        // left without a move.
        if (toEnd) registry->showHint = true;
        loader->level = n;
        ASSERT_TRUE(loader->LoadLevel(false)) << "level " << n;
        SceneManager::LoadScene(kPlaySceneName);
        // A board dealt without a move is recoloured before the player gets it, or the level is lost.
        ASSERT_TRUE(Engine::StepUntil(
            [] {
                Board* b = Board::Instance.get();
                return b && (b->state == GAME_STATE::WAITING_USER_SWAP || b->losePopup->openRequests > 0);
            },
            toEnd ? 60 : 10))
            << "level " << n << " never opened";
        // Random play is no lesson's: on a lesson level the player has skipped it.
        if (NewHelpController* help = NewHelpController::instance.get()) help->SelfDisactive();
        std::mt19937 rng(seed);
        int sweepMoves = -1;  // moves left when the sweep began
        for (int move = 0; move < moves; ++move) {
            Board* b = board();
            if (b->state != GAME_STATE::WAITING_USER_SWAP || b->moveLeft <= 0) break;
            std::vector<Swap> all, lines;
            for (const Ref<Node>& nd : b->nodes) {
                for (bool right : {true, false}) {
                    Node* other = right ? nd->RightNeighbor() : nd->BottomNeighbor();
                    if (!other || !nd->item || !other->item || !nd->item->Movable() || !other->item->Movable()) continue;
                    Swap s{nd->i, nd->j, right};
                    all.push_back(s);
                    if (MakesLine(b, s)) lines.push_back(s);
                }
            }
            if (all.empty()) {
                ASSERT_FALSE(toEnd) << "level " << n << " move " << move << ": no swap at all, and the level did not end";
                return;
            }
            // Mostly real moves, sometimes a swap that has to come back.
            const auto& pool = !lines.empty() && rng() % 5 != 0 ? lines : all;
            const Swap& s = pool[rng() % pool.size()];
            int before = b->moveLeft;
            if (s.right) DragRight(s.i, s.j);
            else DragDown(s.i, s.j);
            ASSERT_TRUE(WaitIdleOrPopup(toEnd)) << "level " << n << " move " << move << ": the turn never ended";
            if (b->state != GAME_STATE::WAITING_USER_SWAP && sweepMoves < 0) sweepMoves = b->moveLeft;
            ASSERT_TRUE(b->Idle()) << "level " << n << " move " << move;
            movesSpent += before - b->moveLeft;
            EXPECT_FALSE(b->lockSwap) << "level " << n << " move " << move;
            ASSERT_TRUE(b->GetMatches(FIND_DIRECTION::NONE, 3).empty())
                << "level " << n << " move " << move << ": a line of three left on the idle board";
            for (Item* p : b->GetListItems()) {
                if (p) {
                    ASSERT_FALSE(p->destroying || p->dropping) << "level " << n << " move " << move;
                }
            }
        }
        if (toEnd) ExpectEnded(n, sweepMoves);
    }

    // The level is over: exactly one of the win and lose popups asked for, the board at rest.
    void ExpectEnded(int n, int sweepMoves) {
        Board* b = board();
        bool ended = Engine::StepUntil(
            [&] { return Settled() && (b->winPopup->openRequests > 0 || b->losePopup->openRequests > 0); }, 300);
        ASSERT_TRUE(ended) << "level " << n << " never ended (state " << static_cast<int>(b->state) << ", moves "
                           << b->moveLeft << ")";
        Engine::StepSeconds(2);  // nothing more opens once the level is over
        const bool won = b->winPopup->openRequests > 0;
        EXPECT_EQ(b->winPopup->openRequests + b->losePopup->openRequests, 1) << "level " << n;
        EXPECT_EQ(b->state, GAME_STATE::OPENING_POPUP) << "level " << n;
        EXPECT_TRUE(Settled()) << "level " << n;
        EXPECT_EQ(b->matching, 0) << "level " << n;
        EXPECT_EQ(b->flyingItems, 0) << "level " << n;
        if (won) {
            ++wins;
            EXPECT_TRUE(b->IsLevelCompleted()) << "level " << n;
            EXPECT_EQ(b->moveLeft, 0) << "level " << n << ": every move left went into the sweep";
            if (sweepMoves > 0) {
                ++sweeps;
                EXPECT_EQ(b->completedPopup->openRequests, 1) << "level " << n;
                std::string left;
                for (Item* p : b->GetAllSpecialItems())
                    left += " " + std::to_string(static_cast<int>(p->type)) + "@" + std::to_string(p->node ? p->node->OrderOnBoard() : -1) +
                            (p->node && p->node->cage ? " caged" : "");
                EXPECT_TRUE(left.empty()) << "level " << n << ": the sweep left special pieces:" << left;
            }
        } else {
            ++losses;
            EXPECT_FALSE(b->IsLevelCompleted()) << "level " << n;
        }
    }

    bool WaitIdleOrPopup(bool searchDone = false) {
        return Engine::StepUntil(
            [this, searchDone] {
                Board* b = board();
                if (!Settled()) return false;
                if (b->state == GAME_STATE::OPENING_POPUP) return true;
                // Played to the end, the next move waits for the search that may recolour the board.
                return b->state == GAME_STATE::WAITING_USER_SWAP && (!searchDone || b->checkHintCall == 0);
            },
            120);
    }
};

TEST_F(BoardPlayTest, RandomPlayOnASampleOfShippedLevels) {
    const int sample[] = {1, 2, 3, 5, 7, 12, 25, 61, 100, 250, 499, 777, 1000, 1501, 2000, 2750, 3333, 4000};
    for (int n : sample) {
        Play(n, 12, 1000 + n);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(movesSpent, 150);
    std::printf("moves spent: %d\n", movesSpent);
}

TEST_F(BoardPlayTest, RandomPlayEndsEachSampledLevelInAWinOrALoss) {
    struct Run {
        int level;
        uint32_t seed;
    };
    const Run sample[] = {{1, 7001},    {4, 7004},    {9, 7009},     {16, 7016},   {31, 7031},   {76, 7076},
                          {140, 7140},  {500, 7500},  {1234, 8234},  {2222, 9222}, {3100, 10100}, {3999, 10999},
                          // Its sweep fires a rainbow whose colour routine outlived the sweep's wait
                          // and left a new breaker on the board after the win was saved.
                          {280, 9280}};
    for (const Run& r : sample) {
        Play(r.level, 1000, r.seed, true);
        if (HasFatalFailure()) return;
    }
    std::printf("wins %d (with a sweep %d), losses %d\n", wins, sweeps, losses);
    EXPECT_GT(movesSpent, 13 * 10);
    // The sample's seeds reach both ends, the win through the sweep of the moves left among them.
    EXPECT_GT(sweeps, 0);
    EXPECT_GT(losses, 0);
}

TEST_F(BoardPlayTest, LONG_RandomPlayOnEveryShippedLevel) {
    for (int n = 1; n <= 4000; ++n) {
        Play(n, 4, n);
        if (HasFatalFailure()) return;
    }
}

TEST_F(BoardPlayTest, LONG_RandomPlayEndsEveryTwentiethLevel) {
    for (int n = 20; n <= 4000; n += 20) {
        Play(n, 1000, 9000 + n, true);
        if (HasFatalFailure()) return;
    }
    std::printf("wins %d (with a sweep %d), losses %d\n", wins, sweeps, losses);
}
