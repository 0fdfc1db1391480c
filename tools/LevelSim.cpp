#include "LevelSim.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "LevelCurve.h"
#include "board/Board.h"
#include "board/Item.h"
#include "board/ItemKind.h"
#include "board/LevelLoader.h"
#include "board/Node.h"
#include "content/scenes/PlayScene.h"
#include "data/Configure.h"
#include "platform/core/EngineTesting.h"
#include "platform/render/Camera.h"
#include "screens/AudioManager.h"
#include "screens/PopupOpener.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
// Virtual seconds a single turn (with its cascades, gingerbread and recolouring) may take, and
// the end of a level (bonus sweep and popups).
constexpr float kTurnSeconds = 60.f;
constexpr float kEndSeconds = 180.f;
// A level that needs more swaps than this is treated as hung: no level allows that many.
constexpr int kMaxTurns = 400;

Board* B() { return Board::Instance.get(); }

bool Settled() {
    Board* b = B();
    return b && !b->lockSwap && b->Idle() && b->state != GAME_STATE::DESTROYING_ITEMS;
}
bool WaitingForSwap() { return Settled() && B()->state == GAME_STATE::WAITING_USER_SWAP; }
bool Won() {
    Board* b = B();
    return b && (b->winPopupRequested || (b->winPopup && b->winPopup->openRequests > 0));
}
bool Lost() {
    Board* b = B();
    return b && b->losePopup && b->losePopup->openRequests > 0;
}

// Window pixel of a piece as the renderer draws it: its object's world position through the camera.
Vec2 DrawnPoint(const Item* p) {
    Vec3 s = Camera::main()->WorldToScreenPoint(p->transform()->position());
    return Vec2{s.x, s.y};
}

struct Swap {
    Node* from;
    Node* to;
};

int OpenTarget(TARGET_TYPE type, int color = -1) {
    LevelLoader* l = LevelLoader::instance.get();
    Board* b = B();
    int left = 0;
    for (int s = 1; s <= 4; ++s)
        if (l->TargetType(s) == type && (color < 0 || l->TargetColor(s) == color)) left += std::max(0, b->TargetLeft(s));
    return left;
}

// Pieces of `color` in a row from n (not counting n) one way: dir -1 left/up, +1 right/down.
int RunFrom(Node* n, int color, bool across, int dir) {
    int len = 0;
    for (Node* m = n;;) {
        m = across ? (dir < 0 ? m->LeftNeighbor() : m->RightNeighbor()) : (dir < 0 ? m->TopNeighbor() : m->BottomNeighbor());
        if (!m || !m->item || !m->item->Matchable() || m->item->color != color) return len;
        ++len;
    }
}

// The open target that a breaker of this kind counts for when it goes off.
TARGET_TYPE BreakerTarget(ITEM_TYPE t) {
    if (Item::IsBombBreaker(t)) return TARGET_TYPE::BOMB_BREAKER;
    if (Item::IsXBreaker(t)) return TARGET_TYPE::X_BREAKER;
    return TARGET_TYPE::COLUMN_ROW_BREAKER;
}

bool CollectSpot(const Node* n) {
    const LevelLoader* l = LevelLoader::instance.get();
    const auto& columns = l->collectibleCollectColumnMarkers;
    const auto& cells = l->collectibleCollectNodeMarkers;
    return (n->i == l->row - 1 && std::find(columns.begin(), columns.end(), n->j) != columns.end()) ||
           std::find(cells.begin(), cells.end(), n->OrderOnBoard()) != cells.end();
}

// A treasure that no straight fall brings to a collection spot costs this much more than one
// that falls there, so that swapping it across to an open column is worth a lot.
constexpr int kNoWayDown = 30;

// The grid after a swap, sketched: its lines gone, the columns fallen straight and what falls in
// from the top unknown. Enough to see what the next swap could do: make a special a target asks
// for, or move a treasure on, so the greedy player sets that up when it cannot be done at once.
class Sketch {
public:
    static constexpr int kUnknown = -1, kFixed = -2, kGone = -3, kTreasure = -4;
    enum Special { Rainbow = 1, Bomb = 2, Cross = 4 };

    explicit Sketch(Board* b) : rows_(LevelLoader::instance->row), cols_(LevelLoader::instance->column) {
        const size_t size = static_cast<size_t>(rows_ * cols_);
        cells_.assign(size, kFixed);
        store_.assign(size, false), through_.assign(size, false), spot_.assign(size, false);
        for (int i = 0; i < rows_; ++i)
            for (int j = 0; j < cols_; ++j) {
                Node* n = b->GetNode(i, j);
                if (!n) continue;
                const size_t k = Index(i, j);
                store_[k] = n->CanStoreItem(), through_[k] = n->CanGoThrough(), spot_[k] = store_[k] && CollectSpot(n);
                if (!store_[k]) continue;
                Item* p = n->item.get();
                if (!p) cells_[k] = kUnknown;
                else if (p->Movable()) cells_[k] = p->Matchable() ? p->color : p->IsCollectible() ? kTreasure : kUnknown;
            }
    }
    void Swap(const Node* x, const Node* y) { std::swap(At(x->i, x->j), At(y->i, y->j)); }
    void Clear(const Node* n) { At(n->i, n->j) = kGone; }
    // Pieces fall straight into the cleared cells; fixed cells hold up what is above them.
    void Fall() {
        for (int j = 0; j < cols_; ++j)
            for (int bottom = rows_ - 1; bottom >= 0;) {
                int top = bottom;
                while (top >= 0 && At(top, j) != kFixed) --top;
                int write = bottom;
                for (int i = bottom; i > top; --i)
                    if (At(i, j) != kGone) At(write--, j) = At(i, j);
                for (; write > top; --write) At(write, j) = kUnknown;
                bottom = top - 1;
            }
    }
    // The specials some single swap on the sketch would make.
    int Chances() {
        int found = 0;
        EachSwap([&](int i, int j, int i2, int j2) { found |= MadeAt(i, j) | MadeAt(i2, j2); });
        return found;
    }
    // The most that some single swap on the sketch brings a treasure on: across into a column
    // that leads down, or down itself, as Cost counts it.
    int TreasureChance() {
        int best = 0;
        EachSwap([&](int i, int j, int i2, int j2) {
            for (auto [ti, tj, oi, oj] : {std::array{i, j, i2, j2}, std::array{i2, j2, i, j}}) {
                // The treasure has moved to (ti, tj); the cookie now at (oi, oj) must line up.
                if (At(ti, tj) != kTreasure || !Lines(oi, oj)) continue;
                best = std::max(best, Cost(oi, oj) - Cost(ti, tj));
            }
        });
        return best;
    }
    // How far a treasure at (i, j) is from being collected: one for each piece under it that has
    // to go, more for a fixed obstacle, far more when its column never leads to a spot.
    int Cost(int i, int j) {
        int cost = 0;
        for (int r = i; r < rows_; ++r) {
            const size_t k = Index(r, j);
            if (r > i && !through_[k]) break;
            if (r > i && store_[k]) cost += cells_[k] == kFixed ? 3 : 1;
            if (spot_[k]) return cost;
        }
        const LevelLoader* l = LevelLoader::instance.get();
        int across = cols_;
        for (int c : l->collectibleCollectColumnMarkers) across = std::min(across, std::abs(c - j));
        for (int order : l->collectibleCollectNodeMarkers) across = std::min(across, std::abs(order % cols_ - j));
        return kNoWayDown + 3 * across + cost;
    }

private:
    size_t Index(int i, int j) const { return static_cast<size_t>(i * cols_ + j); }
    int& At(int i, int j) { return cells_[Index(i, j)]; }
    template <class F>
    void EachSwap(F&& f) {
        for (int i = 0; i < rows_; ++i)
            for (int j = 0; j < cols_; ++j)
                for (auto [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
                    const int i2 = i + di, j2 = j + dj;
                    if (i2 >= rows_ || j2 >= cols_ || At(i, j) == kFixed || At(i2, j2) == kFixed) continue;
                    std::swap(At(i, j), At(i2, j2));
                    f(i, j, i2, j2);
                    std::swap(At(i, j), At(i2, j2));
                }
    }
    int Run(int i, int j, int di, int dj) {
        const int colour = At(i, j);
        int len = 0;
        for (i += di, j += dj; i >= 0 && j >= 0 && i < rows_ && j < cols_ && At(i, j) == colour; i += di, j += dj) ++len;
        return len;
    }
    bool Lines(int i, int j) {
        return At(i, j) >= 0 && (1 + Run(i, j, 0, -1) + Run(i, j, 0, 1) >= 3 || 1 + Run(i, j, -1, 0) + Run(i, j, 1, 0) >= 3);
    }
    int MadeAt(int i, int j) {
        if (At(i, j) < 0) return 0;
        const int left = Run(i, j, 0, -1), right = Run(i, j, 0, 1), up = Run(i, j, -1, 0), down = Run(i, j, 1, 0);
        const int across = 1 + left + right, upDown = 1 + up + down;
        if (across >= 5 || upDown >= 5) return Rainbow;
        if (across >= 3 && upDown >= 3) return (left && right) || (up && down) ? Cross : Bomb;
        return 0;
    }
private:
    int rows_, cols_;
    std::vector<int> cells_;
    std::vector<bool> store_, through_, spot_;
};

struct Worth {
    double target = 0;
    double pieces = 0;
};

// What one swap would do, judged on the grid as it stands: the pieces its lines take, which of
// them count for an open target, and the specials it makes or sets off.
Worth Judge(const Swap& s) {
    Item* a = s.from->item.get();
    Item* c = s.to->item.get();
    Worth w;
    Board* b = B();
    auto countColour = [&](int colour) {
        int k = 0;
        for (const Ref<Node>& n : b->nodes)
            if (n && n->item && n->item->color == colour && n->item->Matchable()) ++k;
        return k;
    };
    const bool rainbowA = a->type == ITEM_TYPE::COOKIE_RAINBOW, rainbowC = c->type == ITEM_TYPE::COOKIE_RAINBOW;
    if (rainbowA || rainbowC) {
        Item* other = rainbowA ? c : a;
        // The board pairs a rainbow only with a cookie, a breaker or another rainbow.
        if (!(rainbowA && rainbowC) && !other->IsCookie() && !Item::IsBreaker(other->type)) return Worth{-1, -1};
        if (rainbowA && rainbowC) {
            w.pieces = static_cast<double>(b->nodes.size());
            w.target = 3 + OpenTarget(TARGET_TYPE::RAINBOW);
        } else {
            int k = countColour(other->color);
            w.pieces = k * (Item::IsBreaker(other->type) ? 3.0 : 1.0);
            w.target = OpenTarget(TARGET_TYPE::COOKIE, other->color) > 0 ? k : 0;
            w.target += OpenTarget(TARGET_TYPE::RAINBOW) > 0 ? 3 : 0;
        }
        return w;
    }
    if (Item::IsBreaker(a->type) && Item::IsBreaker(c->type)) {
        w.pieces = 2.0 * (LevelLoader::instance->column + LevelLoader::instance->row);
        for (Item* p : {a, c}) w.target += OpenTarget(BreakerTarget(p->type)) > 0 ? 3 : 0;
        return w;
    }
    // Swap on the data only, look for lines through both cells, swap back.
    s.from->item = Ref<Item>(c), s.to->item = Ref<Item>(a);
    c->node = Ref<Node>(s.from), a->node = Ref<Node>(s.to);
    std::vector<Item*> lines = s.from->FindMatches(FIND_DIRECTION::NONE, 3);
    for (Item* p : s.to->FindMatches(FIND_DIRECTION::NONE, 3)) lines.push_back(p);
    int longest = 0;
    bool bent = false, crossed = false;  // an L makes a bomb, a T or a cross an X breaker
    for (Node* n : {s.from, s.to}) {
        if (!n->item->Matchable()) continue;
        const int colour = n->item->color;
        const int left = RunFrom(n, colour, true, -1), right = RunFrom(n, colour, true, 1);
        const int up = RunFrom(n, colour, false, -1), down = RunFrom(n, colour, false, 1);
        const int across = 1 + left + right, upDown = 1 + up + down;
        longest = std::max({longest, across, upDown});
        if (across >= 3 && upDown >= 3) {
            bent = true;
            crossed = crossed || (left > 0 && right > 0) || (up > 0 && down > 0);
        }
    }
    s.from->item = Ref<Item>(a), s.to->item = Ref<Item>(c);
    a->node = Ref<Node>(s.from), c->node = Ref<Node>(s.to);
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    if (lines.empty()) return Worth{-1, -1};

    std::set<Node*> hitNeighbours;
    for (Item* p : lines) {
        Node* at = p->node.get();
        if (p == a) at = s.to;
        else if (p == c) at = s.from;
        if (!at) continue;
        w.pieces += 1;
        if (OpenTarget(TARGET_TYPE::COOKIE, p->color) > 0 && p->IsCookie()) w.target += 1;
        if (p->IsGingerbread() && OpenTarget(TARGET_TYPE::GINGERBREAD) > 0) w.target += 1;
        if (at->waffle && OpenTarget(TARGET_TYPE::WAFFLE) > 0) w.target += 1;
        if (at->cage && OpenTarget(TARGET_TYPE::CAGE) > 0) w.target += 1;
        if (Item::IsBreaker(p->type)) {
            w.pieces += 6;
            if (OpenTarget(BreakerTarget(p->type)) > 0) w.target += 3;
        }
        for (Node* m : {at->LeftNeighbor(), at->RightNeighbor(), at->TopNeighbor(), at->BottomNeighbor()})
            if (m && m->item && !m->item->Matchable()) hitNeighbours.insert(m);
    }
    for (Node* m : hitNeighbours) {
        Item* q = m->item.get();
        if ((q->IsMarshmallow() && OpenTarget(TARGET_TYPE::MARSHMALLOW) > 0) ||
            (q->IsChocolate() && OpenTarget(TARGET_TYPE::CHOCOLATE) > 0) ||
            (q->IsRockCandy() && OpenTarget(TARGET_TYPE::ROCK_CANDY) > 0))
            w.target += 1;
    }
    auto sketchAfter = [&] {
        Sketch next(b);
        next.Swap(s.from, s.to);
        for (Item* p : lines) next.Clear(p == a ? s.to : p == c ? s.from : p->node.get());
        next.Fall();
        return next;
    };
    // A treasure falls when pieces under it go (in the lines or in a breaker's blast), or moves
    // across when it is one of the pair.
    if (OpenTarget(TARGET_TYPE::COLLECTIBLE) > 0) {
        const int rows = LevelLoader::instance->row, cols = LevelLoader::instance->column;
        std::set<std::pair<int, int>> gone;
        for (Item* p : lines) {
            Node* at = p == a ? s.to : p == c ? s.from : p->node.get();
            if (!at) continue;
            gone.insert({at->i, at->j});
            const ITEM_TYPE t = p->type;
            if (!Item::IsBreaker(t)) continue;
            for (int i = 0; i < rows; ++i)
                for (int j = 0; j < cols; ++j) {
                    const int di = std::abs(i - at->i), dj = std::abs(j - at->j);
                    if ((Item::IsColumnBreaker(t) && j == at->j) || (Item::IsRowBreaker(t) && i == at->i) ||
                        (Item::IsBombBreaker(t) && di <= 1 && dj <= 1) || (Item::IsXBreaker(t) && di == dj))
                        gone.insert({i, j});
                }
        }
        Sketch now(b);
        for (const Ref<Node>& n : b->nodes) {
            if (!n || !n->item || !n->item->IsCollectible()) continue;
            Node* from = n.get();
            Node* to = from == s.from ? s.to : from == s.to ? s.from : from;
            const int before = now.Cost(from->i, from->j);
            int after = now.Cost(to->i, to->j);
            if (to == from && before < kNoWayDown)
                for (Node* m = from->BottomNeighbor(); m; m = m->BottomNeighbor())
                    if (m->item && m->item->Movable() && !m->item->IsCollectible() && gone.count({m->i, m->j})) --after;
            after = std::max(0, after);
            if (after < before) w.target += before - after + (after == 0 ? 3 : 0);
        }
        // What the next swap could then do for a treasure, at half its worth.
        w.target += 0.5 * sketchAfter().TreasureChance();
    }
    // Specials: a line of four or five, or an L or T. One made here counts only when it goes
    // off later, so it is worth less than setting one off now, and setting one up for the next
    // swap is worth a little less again.
    const int wanted = (OpenTarget(TARGET_TYPE::RAINBOW) > 0 ? Sketch::Rainbow : 0) | (OpenTarget(TARGET_TYPE::BOMB_BREAKER) > 0 ? Sketch::Bomb : 0) |
                 (OpenTarget(TARGET_TYPE::X_BREAKER) > 0 ? Sketch::Cross : 0);
    const int madeNow = longest >= 5 ? Sketch::Rainbow : bent ? (crossed ? Sketch::Cross : Sketch::Bomb) : 0;
    if ((wanted & ~madeNow) && (sketchAfter().Chances() & wanted & ~madeNow)) w.target += 1.5;
    if (longest >= 5) w.target += OpenTarget(TARGET_TYPE::RAINBOW) > 0 ? 2 : 0, w.pieces += 3;
    else if (bent) w.target += OpenTarget(crossed ? TARGET_TYPE::X_BREAKER : TARGET_TYPE::BOMB_BREAKER) > 0 ? 2 : 0, w.pieces += 2;
    else if (longest == 4) w.target += OpenTarget(TARGET_TYPE::COLUMN_ROW_BREAKER) > 0 ? 2 : 0, w.pieces += 1;
    return w;
}

// Every swap of two movable neighbours that the board would keep: it lines something up, or it
// is a special swap (a rainbow with anything, two breakers).
std::vector<std::pair<Swap, Worth>> LegalSwaps() {
    std::vector<std::pair<Swap, Worth>> out;
    for (const Ref<Node>& n : B()->nodes) {
        if (!n || !n->item || !n->item->Movable()) continue;
        for (Node* o : {n->RightNeighbor(), n->BottomNeighbor()}) {
            if (!o || !o->item || !o->item->Movable()) continue;
            Swap s{n.get(), o};
            Worth w = Judge(s);
            if (w.pieces >= 0) out.emplace_back(s, w);
        }
    }
    return out;
}

// The player's finger: press on the drawn piece, drag most of the way to its neighbour, release.
void Drag(const Swap& s) {
    Vec2 p = DrawnPoint(s.from->item.get()), q = DrawnPoint(s.to->item.get());
    Vec2 end{p.x + 0.6f * (q.x - p.x), p.y + 0.6f * (q.y - p.y)};
    Input::InjectPointer(p.x, p.y, true);
    Engine::StepFrames(1, kFrame);
    Input::InjectPointerMove((p.x + end.x) / 2, (p.y + end.y) / 2);
    Engine::StepFrames(1, kFrame);
    Input::InjectPointerMove(end.x, end.y);
    Engine::StepFrames(1, kFrame);
    Input::InjectPointer(end.x, end.y, false);
    Engine::StepFrames(1, kFrame);
}

bool Open(const SimRun& run) {
    Engine::ResetForTests({.seed = run.seed});
    GameObject::Create("Configure")->AddComponent<Configure>();
    Configure::instance->showHint = true;  // a board without a move is recoloured, as shipped
    auto* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    GameObject* audio = GameObject::Create("AudioManager");
    audio->AddComponent<AudioManager>();
    DontDestroyOnLoad(audio);
    RegisterPlayScene();
    loader->level = run.level;
    if (!loader->LoadLevel(false)) return false;
    if (run.moves > 0) loader->moves = run.moves;
    for (int s = 0; s < 4; ++s)
        if (run.targets[s] > 0 && loader->TargetType(s + 1) != TARGET_TYPE::NONE) loader->TargetAmount(s + 1) = run.targets[s];
    // A lesson holds the board to the swaps it shows; the players play the level's board freely.
    if (IsTutorialLevel(run.level)) loader->level = run.level < kLevelCount ? run.level + 1 : run.level - 1;
    while (IsTutorialLevel(loader->level)) ++loader->level;
    SceneManager::LoadScene(kPlaySceneName);
    // The target popup, and a recolouring when the first board has no move, come before the first swap.
    return Engine::StepUntil([] { return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 40,
                             kFrame);
}

}  // namespace

const char* PlayerName(SimPlayer p) { return p == SimPlayer::Greedy ? "greedy" : "random"; }

bool ParsePlayer(const std::string& text, SimPlayer& p) {
    if (text == "greedy") p = SimPlayer::Greedy;
    else if (text == "random") p = SimPlayer::Random;
    else return false;
    return true;
}

SimResult PlayLevel(const SimRun& run) {
    auto started = std::chrono::steady_clock::now();
    SimResult r;
    r.level = run.level;
    r.seed = run.seed;
    r.player = run.player;
    r.loaded = Open(run);
    std::mt19937_64 rng(run.seed * 1000003u + static_cast<uint64_t>(run.level) * 7919u +
                        (run.player == SimPlayer::Greedy ? 1 : 2));
    if (r.loaded) {
        r.moveLimit = B()->moveLeft;
        std::set<std::pair<int, int>> refused;
        // Whether the board has recoloured itself since the last swap; sampled on every frame.
        bool recoloured = false;
        auto watch = [&recoloured](bool done) {
            recoloured = recoloured || (B() && B()->state == GAME_STATE::NO_MATCHES_REGENERATING);
            return done;
        };
        for (int s = 0; s < 4; ++s) r.targetAmounts[s] = LevelLoader::instance->TargetAmount(s + 1);
        while (r.turns < kMaxTurns) {
            if (!Engine::StepUntil(
                    [&] { return watch(Won() || Lost() || WaitingForSwap() || (B() && B()->state == GAME_STATE::OPENING_POPUP)); },
                    kTurnSeconds, kFrame)) {
                r.hung = true;
                break;
            }
            Board* b = B();
            if (Won() || Lost() || b->state != GAME_STATE::WAITING_USER_SWAP || b->moveLeft <= 0) break;
            if (b->IsLevelCompleted()) break;  // the sweep is about to start
            auto swaps = LegalSwaps();
            // A swap the board sent back is not tried again until a move has changed the board.
            swaps.erase(std::remove_if(swaps.begin(), swaps.end(),
                                       [&](const auto& s) {
                                           return refused.count({s.first.from->OrderOnBoard(), s.first.to->OrderOnBoard()}) > 0;
                                       }),
                        swaps.end());
            if (swaps.empty() && !refused.empty()) {
                // Every swap left was refused: the board has no move the player can make.
                r.hung = true;
                break;
            }
            if (swaps.empty()) {
                // The board's own search recolours a board without a move; give it time.
                if (!Engine::StepUntil([&] { return watch(Won() || Lost() || (WaitingForSwap() && !LegalSwaps().empty())); },
                                       kTurnSeconds, kFrame)) {
                    r.hung = true;
                    break;
                }
                continue;
            }
            size_t pick = 0;
            if (run.player == SimPlayer::Random) {
                pick = rng() % swaps.size();
            } else {
                std::vector<size_t> best;
                for (size_t k = 0; k < swaps.size(); ++k) {
                    const Worth& w = swaps[k].second;
                    if (best.empty()) { best.push_back(k); continue; }
                    const Worth& top = swaps[best[0]].second;
                    if (w.target > top.target || (w.target == top.target && w.pieces > top.pieces)) best.assign(1, k);
                    else if (w.target == top.target && w.pieces == top.pieces) best.push_back(k);
                }
                pick = best[rng() % best.size()];
            }
            const int before = b->moveLeft;
            Drag(swaps[pick].first);
            ++r.turns;
            recoloured = false;
            // The swap animates first; a swap the board refused comes back without spending a move.
            Engine::StepUntil([before] { return Won() || Lost() || B()->moveLeft < before; }, 2.f, kFrame);
            const Swap& made = swaps[pick].first;
            if (B()->moveLeft < before) refused.clear();
            else if (!Won() && !Lost()) refused.insert({made.from->OrderOnBoard(), made.to->OrderOnBoard()});
            // The turn runs until the board waits again or the level ends.
            if (!Engine::StepUntil(
                    [&] {
                        return watch(Won() || Lost() || WaitingForSwap() || (B() && B()->state == GAME_STATE::OPENING_POPUP) ||
                                     (B() && B()->state == GAME_STATE::PRE_WIN_AUTO_PLAYING));
                    },
                    kTurnSeconds, kFrame)) {
                r.hung = true;
                break;
            }
            if (B()->IsLevelCompleted()) break;
        }
        Board* b = B();
        r.movesUsed = r.moveLimit - b->moveLeft;
        if (b->IsLevelCompleted()) {
            r.won = true;
            r.movesUsed = r.moveLimit - b->moveLeft;
            // With no move left the level would have ended before the recolouring that met the targets.
            r.movesNeeded = r.movesUsed + (recoloured ? 1 : 0);
            if (!run.stopWhenTargetsMet && !Engine::StepUntil(Won, kEndSeconds, kFrame)) r.hung = true;
        } else if (!r.hung && !Lost()) {
            // Out of moves with the last turn's popups still to come.
            if (!Engine::StepUntil([] { return Won() || Lost(); }, kEndSeconds, kFrame)) r.hung = true;
            r.won = Won();
            if (r.won) r.movesNeeded = r.movesUsed;
        }
        if (r.turns >= kMaxTurns) r.hung = true;
        b = B();
        r.score = b->score;
        r.stars = r.won ? b->star : 0;
        if (r.won && run.stopWhenTargetsMet) r.stars = 0;
        for (int s = 0; s < 4; ++s) r.targetsLeft[s] = std::max(0, b->TargetLeft(s + 1));
    }
    Engine::ResetForTests();
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return r;
}

std::string ToJsonLine(const SimResult& r) {
    nlohmann::ordered_json j;
    j["level"] = r.level;
    j["seed"] = r.seed;
    j["player"] = PlayerName(r.player);
    j["loaded"] = r.loaded;
    j["won"] = r.won;
    j["hung"] = r.hung;
    j["moves"] = r.moveLimit;
    j["moves_used"] = r.movesUsed;
    j["moves_needed"] = r.movesNeeded;
    j["score"] = r.score;
    j["stars"] = r.stars;
    j["targets"] = r.targetAmounts;
    j["targets_left"] = r.targetsLeft;
    j["turns"] = r.turns;
    j["seconds"] = std::round(r.seconds * 1000) / 1000;
    return j.dump();
}

bool FromJsonLine(const std::string& line, SimResult& r) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) return false;
    try {
        r.level = j.at("level").get<int>();
        r.seed = j.at("seed").get<uint64_t>();
        if (!ParsePlayer(j.at("player").get<std::string>(), r.player)) return false;
        r.loaded = j.at("loaded").get<bool>();
        r.won = j.at("won").get<bool>();
        r.hung = j.at("hung").get<bool>();
        r.moveLimit = j.at("moves").get<int>();
        r.movesUsed = j.at("moves_used").get<int>();
        r.movesNeeded = j.value("moves_needed", r.won ? r.movesUsed : 0);
        r.score = j.at("score").get<int>();
        r.stars = j.at("stars").get<int>();
        r.targetAmounts = j.at("targets").get<std::array<int, 4>>();
        r.targetsLeft = j.at("targets_left").get<std::array<int, 4>>();
        r.turns = j.at("turns").get<int>();
        r.seconds = j.at("seconds").get<double>();
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    return true;
}

namespace {

struct Tally {
    int greedyRuns = 0, greedyWins = 0, randomRuns = 0, randomWins = 0, hung = 0;
    int stars[4] = {0, 0, 0, 0};  // of greedy wins
    long movesLimit = 0;
    std::map<int, int> greedyWinsByLevel;  // level -> greedy wins (levels with greedy runs)
    void Add(const SimResult& r) {
        if (r.hung || !r.loaded) ++hung;
        if (r.player == SimPlayer::Greedy) {
            ++greedyRuns;
            greedyWins += r.won;
            movesLimit += r.moveLimit;
            greedyWinsByLevel[r.level] += r.won;
            if (r.won) ++stars[std::clamp(r.stars, 0, 3)];
        } else {
            ++randomRuns;
            randomWins += r.won;
        }
    }
};

std::string Percent(int part, int whole) {
    if (whole == 0) return "-";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.0f %%", 100.0 * part / whole);
    return buf;
}

}  // namespace

std::string SummaryTable(const std::vector<SimResult>& results) {
    std::map<int, Tally> worlds, fifties;
    for (const SimResult& r : results) {
        worlds[(r.level - 1) / kLevelsPerWorld + 1].Add(r);
        fifties[(r.level - 1) / 50].Add(r);
    }
    std::string out = "| world | levels | greedy wins | random wins | levels no greedy seed wins | moves (mean) | greedy stars 1/2/3 | hung |\n"
                      "| --- | --- | --- | --- | --- | --- | --- | --- |\n";
    char line[256];
    for (const auto& [w, t] : worlds) {
        int lost = 0;
        for (const auto& [lvl, wins] : t.greedyWinsByLevel) lost += wins == 0;
        int wins = t.stars[1] + t.stars[2] + t.stars[3];
        std::snprintf(line, sizeof line, "| %d | %zu | %s | %s | %d | %.1f | %s / %s / %s | %d |\n", w, t.greedyWinsByLevel.size(),
                      Percent(t.greedyWins, t.greedyRuns).c_str(), Percent(t.randomWins, t.randomRuns).c_str(), lost,
                      t.greedyRuns ? static_cast<double>(t.movesLimit) / t.greedyRuns : 0.0, Percent(t.stars[1], wins).c_str(),
                      Percent(t.stars[2], wins).c_str(), Percent(t.stars[3], wins).c_str(), t.hung);
        out += line;
    }
    out += "\n| levels | greedy wins | random wins |\n| --- | --- | --- |\n";
    for (const auto& [f, t] : fifties) {
        std::snprintf(line, sizeof line, "| %d-%d | %s | %s |\n", f * 50 + 1, f * 50 + 50, Percent(t.greedyWins, t.greedyRuns).c_str(),
                      Percent(t.randomWins, t.randomRuns).c_str());
        out += line;
    }
    return out;
}
