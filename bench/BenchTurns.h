// Turns on the board for the benchmarks: a swap that lines something up, found on the grid's
// data, made through the drag gesture.
#pragma once

#include <random>
#include <tuple>
#include <vector>

#include "board/Board.h"
#include "board/Item.h"
#include "board/Node.h"
#include "platform/core/EngineTesting.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace benchturns {

inline bool Idle() {
    Board* b = Board::Instance.get();
    return b && !b->lockSwap && b->Idle() && b->state != GAME_STATE::DESTROYING_ITEMS;
}

// The camera already gives top-left window pixels, as the pointer takes them.
inline Vec2 WindowPoint(Vec3 world) {
    Vec3 s = Camera::main()->WorldToScreenPoint(world);
    return Vec2{s.x, s.y};
}

// A swap that lines something up, tried on the grid's data; false when the board has none.
inline bool FindLineSwap(std::mt19937& rng, int& i, int& j, bool& right) {
    Board* b = Board::Instance.get();
    std::vector<std::tuple<int, int, bool>> found;
    for (const Ref<Node>& n : b->nodes)
        for (bool r : {true, false}) {
            Node* o = r ? n->RightNeighbor() : n->BottomNeighbor();
            if (!o || !n->item || !o->item || !n->item->Movable() || !o->item->Movable()) continue;
            Item* pa = n->item.get();
            Item* pb = o->item.get();
            n->item = pb, o->item = pa, pa->node = o, pb->node = n.get();
            bool line = !n->FindMatches(FIND_DIRECTION::NONE, 3).empty() || !o->FindMatches(FIND_DIRECTION::NONE, 3).empty();
            n->item = pa, o->item = pb, pa->node = n.get(), pb->node = o;
            if (line) found.emplace_back(n->i, n->j, r);
        }
    if (found.empty()) return false;
    std::tie(i, j, right) = found[rng() % found.size()];
    return true;
}

// The drag from the cell's piece onto its right or lower neighbour, over three frames.
inline void DragSwap(int i, int j, bool right, float frame) {
    Board* b = Board::Instance.get();
    Vec3 from = b->NodeLocalPosition(i, j);
    Vec2 p = WindowPoint(from), q = WindowPoint(from + (right ? Vec3{0.6f, 0, 0} : Vec3{0, -0.6f, 0}));
    Input::InjectPointer(p.x, p.y, true);
    Engine::Frame(frame);
    Input::InjectPointerMove(q.x, q.y);
    Engine::Frame(frame);
    Input::InjectPointer(q.x, q.y, false);
    Engine::Frame(frame);
}

}  // namespace benchturns
