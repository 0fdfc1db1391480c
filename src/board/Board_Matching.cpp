// Lines of three or more, and the rules that turn the shape of a line into a special piece. The
// rules only mark `next`; the special piece appears when the marked piece's destruction ends.
#include <algorithm>

#include "board/Board.h"
#include "board/Item.h"
#include "board/Node.h"

// Collects the run by recursion, the starting piece first, then those to the left or above, then
// those to the right or below: from the middle of cells 3, 4, 5 the order is 4, 3, 5. An empty
// cell, another colour or a piece being destroyed ends the run on that side.
Node::Run& Node::FindMoreMatches(int color, Run& map, FIND_DIRECTION direction) {
    Item* piece = item.get();
    if (!piece || piece->destroying || piece->color != color || !piece->Matchable() || !piece->node) return map;
    int order = OrderOnBoard();
    // Neighbours call back into the cell they came from; without this test the recursion would not
    // end.
    if (map.byOrder.count(order)) return map;
    map.byOrder[order] = piece;
    map.inOrder.push_back(piece);
    if (direction == FIND_DIRECTION::ROW) {
        if (Node* n = LeftNeighbor()) n->FindMoreMatches(color, map, direction);
        if (Node* n = RightNeighbor()) n->FindMoreMatches(color, map, direction);
    } else if (direction == FIND_DIRECTION::COLUMN) {
        if (Node* n = TopNeighbor()) n->FindMoreMatches(color, map, direction);
        if (Node* n = BottomNeighbor()) n->FindMoreMatches(color, map, direction);
    }
    return map;
}

std::vector<Item*> Node::FindMatches(FIND_DIRECTION direction, int matches) {
    Item* piece = item.get();
    if (!piece || !piece->Matchable()) return {};
    Run map;
    if (direction != FIND_DIRECTION::COLUMN) {
        FindMoreMatches(piece->color, map, FIND_DIRECTION::ROW);
        if (static_cast<int>(map.size()) < matches) map.clear();
    }
    // A row that was long enough is still in `map`, so the column search stops at once on the
    // starting cell. With NONE, a cell lying in both a row and a column therefore reports its row.
    if (direction != FIND_DIRECTION::ROW) {
        FindMoreMatches(piece->color, map, FIND_DIRECTION::COLUMN);
        if (static_cast<int>(map.size()) < matches) map.clear();
    }
    return map.inOrder;
}

std::vector<std::vector<Item*>> Board::GetMatches(FIND_DIRECTION direction, int matches) {
    std::vector<std::vector<Item*>> lists;
    for (const Ref<Node>& n : nodes) {
        if (!n) continue;
        auto list = n->FindMatches(direction, matches);
        if (static_cast<int>(list.size()) >= matches) lists.push_back(std::move(list));
    }
    return lists;
}

// A list of 4 with `count` 4 gets a row or column breaker, but with 5 or 6 crossings are looked
// for instead. A list of 3 with `count` 3 gives nothing, and a list of five or more goes to the
// rainbow rule whatever `count` is.
void Board::ApplySpecialRules(const std::vector<Item*>& list, int count) {
    int size = static_cast<int>(list.size());
    if (size == 3 || size == 4) {
        if (count == 5 || count == 6) {
            SetBombBreakerOrXBreakerCombine(GetMatches(FIND_DIRECTION::ROW, 3));
        } else if (size == 4) {
            SetColRowBreakerCombine(list);
        } else if (count >= 4 && m_iMark1PosColRowBreak == -1 && m_iMark2PosColRowBreak == -1) {
            SetBombBreakerOrXBreakerCombine(GetMatches(FIND_DIRECTION::ROW, 3));
        }
    } else if (size >= 5) {
        SetRainbowCombine(list);
    }
}

namespace {

bool Holds(const std::vector<Item*>& list, const Node* n) {
    return n && n->item && std::find(list.begin(), list.end(), n->item.get()) != list.end();
}

}  // namespace

void Board::SetBombBreakerOrXBreakerCombine(const std::vector<std::vector<Item*>>& lists) {
    for (const auto& h : lists) {
        for (Item* p : h) {
            Node* n = p->node.get();
            if (!n || p->next != ITEM_TYPE::NONE) continue;
            std::vector<Item*> v = n->FindMatches(FIND_DIRECTION::COLUMN, 3);
            if (v.size() < 3) continue;
            Node* top = n->TopNeighbor();
            Node* bottom = n->BottomNeighbor();
            // An X needs cells both above and below. There, a crossing inside the column, or at
            // its end but inside the row, becomes an X; an L corner becomes a bomb, as does a T
            // whose bar lies on the top edge. An X ends the whole call, while after a bomb the
            // search goes on.
            if (top && bottom) {
                bool insideBar = Holds(h, n->LeftNeighbor()) && Holds(h, n->RightNeighbor());
                bool insideStem = Holds(v, top) && Holds(v, bottom);
                Node* top2 = top->TopNeighbor();
                Node* bottom2 = bottom->BottomNeighbor();
                bool bottomEnd = Holds(v, top) && Holds(v, top2);
                bool topEnd = Holds(v, bottom) && Holds(v, bottom2);
                if (insideStem || (bottomEnd && insideBar) || (topEnd && insideBar)) {
                    p->next = Item::GetXBreaker(p->type);
                    return;
                }
            }
            p->next = Item::GetBombBreaker(p->type);
        }
    }
}

void Board::SetColRowBreakerCombine(const std::vector<Item*>& combine) {
    if (combine.empty()) return;
    // GetMatches returns a line again from its other cells; a line already marked is left alone,
    // so it gets one breaker.
    for (Item* p : combine)
        if (p->next != ITEM_TYPE::NONE) return;
    Item* chosen = nullptr;
    for (Item* p : combine) {
        if (!p->node) continue;
        int order = p->node->OrderOnBoard();
        // A marked cell decides where the breaker appears, and its mark is used up. Otherwise the
        // lowest order is taken: in orders 10 to 13, a mark on 12 chooses 12, no mark chooses 10.
        if (order == m_iMark1PosColRowBreak) {
            m_iMark1PosColRowBreak = -1;
            chosen = p;
            break;
        }
        if (order == m_iMark2PosColRowBreak) {
            m_iMark2PosColRowBreak = -1;
            chosen = p;
            break;
        }
    }
    if (!chosen) {
        for (Item* p : combine)
            if (p->node && (!chosen || p->node->OrderOnBoard() < chosen->node->OrderOnBoard())) chosen = p;
    }
    if (!chosen || !chosen->node) return;
    Node* n = chosen->node.get();
    // The breaker runs across its line: a horizontal line gives a column breaker, a vertical one a
    // row breaker.
    if (Holds(combine, n->LeftNeighbor()) || Holds(combine, n->RightNeighbor()))
        chosen->next = Item::GetColumnBreaker(chosen->type);
    else if (Holds(combine, n->TopNeighbor()) || Holds(combine, n->BottomNeighbor()))
        chosen->next = Item::GetRowBreaker(chosen->type);
}

void Board::SetRainbowCombine(const std::vector<Item*>& combine) {
    if (combine.empty()) return;
    for (Item* p : combine)
        if (p->next != ITEM_TYPE::NONE) return;
    Item* first = nullptr;
    for (Item* p : combine)
        if (p->node && (!first || p->node->OrderOnBoard() < first->node->OrderOnBoard())) first = p;
    if (!first) return;
    Node* n = first->node.get();
    if (Holds(combine, n->RightNeighbor())) {
        // Index 2 follows the list's own order: in a list begun at the left end, orders 20 to 24
        // mark 22, the middle. A vertical line marks its lowest order instead.
        if (combine.size() > 2) combine[2]->next = ITEM_TYPE::COOKIE_RAINBOW;
    } else if (Holds(combine, n->BottomNeighbor())) {
        first->next = ITEM_TYPE::COOKIE_RAINBOW;
    }
}
