// Random legal play on shipped levels through the real drag gesture: the turn cycle never hangs,
// never leaves a line of three on an idle board, and always brings its busy counters back to 0.
#include "board/board/BoardTestSupport.h"

#include <random>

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

    // Plays up to `moves` drags on level n; fails the test on a hang or a broken idle board.
    void Play(int n, int moves, uint32_t seed) {
        Engine::ResetForTests({.seed = seed});
        SetUp();
        loader->level = n;
        ASSERT_TRUE(loader->LoadLevel(false)) << "level " << n;
        SceneManager::LoadScene(kPlaySceneName);
        ASSERT_TRUE(Engine::StepUntil([] { return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 10))
            << "level " << n << " never opened";
        std::mt19937 rng(seed);
        for (int move = 0; move < moves; ++move) {
            Board* b = board();
            if (b->state != GAME_STATE::WAITING_USER_SWAP || b->moveLeft <= 0) return;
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
            if (all.empty()) return;
            // Mostly real moves, sometimes a swap that has to come back.
            const auto& pool = !lines.empty() && rng() % 5 != 0 ? lines : all;
            const Swap& s = pool[rng() % pool.size()];
            int before = b->moveLeft;
            if (s.right) DragRight(s.i, s.j);
            else DragDown(s.i, s.j);
            ASSERT_TRUE(WaitIdleOrPopup()) << "level " << n << " move " << move << ": the turn never ended";
            ASSERT_TRUE(b->Idle()) << "level " << n << " move " << move;
            movesSpent += before - b->moveLeft;
            EXPECT_FALSE(b->lockSwap) << "level " << n << " move " << move;
            ASSERT_TRUE(b->GetMatches(FIND_DIRECTION::NONE, 3).empty())
                << "level " << n << " move " << move << ": a line of three left on the idle board";
            for (Item* p : b->GetListItems())
                if (p) ASSERT_FALSE(p->destroying || p->dropping) << "level " << n << " move " << move;
        }
    }

    bool WaitIdleOrPopup() {
        return Engine::StepUntil(
            [this] {
                return Settled() && (board()->state == GAME_STATE::WAITING_USER_SWAP ||
                                     board()->state == GAME_STATE::OPENING_POPUP);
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

TEST_F(BoardPlayTest, LONG_RandomPlayOnEveryShippedLevel) {
    for (int n = 1; n <= 4000; ++n) {
        Play(n, 4, n);
        if (HasFatalFailure()) return;
    }
}
