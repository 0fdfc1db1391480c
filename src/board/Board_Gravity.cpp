// Gravity after each destruction pass: straight falls, refill from above the grid and diagonal
// slides into cells nothing can reach from straight above. The grid's data settle at once; the
// fall animations follow.
#include <algorithm>

#include "board/Board.h"
#include "board/Item.h"
#include "board/LevelLoader.h"
#include "board/Node.h"
#include "board/Tile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace {

// Updates both links and the scene parent together. The target must be empty and differ from the
// source: a piece already there would lose its cell, and with equal nodes the last line would
// empty the cell again.
void MovePiece(Item* piece, Node* from, Node* to) {
    to->item = piece;
    piece->gameObject()->SetParent(to->gameObject(), true);
    piece->node = to;
    from->item = nullptr;
}

}  // namespace

void Board::Drop() {
    // The order matters: straight falls and refills come first, so slides get only the cells still
    // empty, and the animations start when each piece has its final cell.
    SetDropTargets();
    GenerateNewItems(Vec3::zero());
    Move();
    DropItems();
}

void Board::SetDropTargets() {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return;
    for (int j = 0; j < loader->column; ++j)
        for (int i = loader->row - 1; i >= 0; --i) {
            // Rows go from the bottom up, so lower pieces have already made room. With pieces in
            // rows 0 and 1 above empty rows 2 to 4, the lower one goes to row 4 and the upper one
            // to row 3.
            Node* cell = GetNode(i, j);
            if (!cell || !cell->item || !cell->item->Movable()) continue;
            Node* below = cell->BottomNeighbor();
            if (!below || !below->CanGoThrough()) continue;
            Node* target = below;
            if (!below->item) {
                for (int r = i + 2; r < loader->row; ++r) {
                    Node* n = GetNode(r, j);
                    // A blocked cell or a piece that cannot move ends the search, so nothing falls
                    // past it. Cells that let pieces through but cannot store them are crossed
                    // without becoming the target.
                    if (!n || !n->CanGoThrough() || (n->item && !n->item->Movable())) break;
                    if (!n->item && n->CanStoreItem()) target = n;
                }
            }
            if (!target->item && target->CanStoreItem()) MovePiece(cell->item.get(), cell, target);
        }
}

void Board::GenerateNewItems(Vec3 pos) {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return;
    // One marshmallow per call, not per column: a refill of a wide board would flood it otherwise.
    bool madeMarshmallow = false;
    for (int j = 0; j < loader->column; ++j) {
        int lowest = -1;
        for (int i = loader->row - 1; i >= 0; --i) {
            Node* cell = GetNode(i, j);
            if (!cell || cell->item || !cell->CanGenerateNewItem()) continue;
            std::vector<ITEM_TYPE> collectibles;
            bool collectibleAllowed = false;
            // Collectibles can enter only in the top row, and an empty marker list allows them in
            // any column.
            if (i == 0) {
                collectibles = CheckGenerateCollectible();
                const auto& marks = loader->collectibleGenerateMarkers;
                collectibleAllowed = !collectibles.empty() &&
                                     (marks.empty() || std::find(marks.begin(), marks.end(), j) != marks.end());
            }
            bool marshmallowAllowed = CheckGenerateMarshmallow();

            Vec3 start;
            // A position comes from Move, when a slide has opened a hole; the new piece then
            // starts one cell above it. Zero means an ordinary refill from above the column.
            if (pos != Vec3::zero()) {
                start = pos + Vec3{0, NodeSize(), 0};
            } else {
                // Rows run upwards, so lowest keeps the first row filled and all new pieces are
                // lifted equally, which keeps their spacing. With lowest 2 and no pass-through
                // cells on top, rows 2, 1 and 0 start three cells higher, at -1, -2 and -3.
                lowest = std::max(lowest, i);
                int top = 0;
                for (int r = 0; r < loader->row; ++r) {
                    Node* n = GetNode(r, j);
                    if (!n || !n->tile || n->tile->type != TILE_TYPE::PASS_THROUGH) break;
                    ++top;
                }
                start = cell->CellPosition() + Vec3{0, NodeSize() * static_cast<float>(lowest + 1 - top), 0};
            }

            ITEM_TYPE kind = ITEM_TYPE::COOKIE_RAMDOM;
            if (collectibleAllowed && Random::Range(0, 2) == 1) {
                kind = collectibles[Random::Range(0, static_cast<int>(collectibles.size()))];
            } else if (marshmallowAllowed && Random::Range(0, 2) == 1 && !madeMarshmallow) {
                kind = ITEM_TYPE::MARSHMALLOW;
                madeMarshmallow = true;
            }
            cell->GenerateItem(kind);
            if (cell->item) cell->item->transform()->SetPosition(start);
        }
    }
}

Node* Node::GetSourceNode() {
    // Looks straight up first, then up-left, then up-right, through empty cells until a movable
    // piece is found. Each step goes up a row, so the recursion ends; null means nothing can reach
    // this cell.
    Node* up = TopNeighbor();
    if (up && !up->item && up->CanGoThrough())
        if (Node* s = up->GetSourceNode()) return s;
    for (Node* side : {TopLeftNeighbor(), TopRightNeighbor()}) {
        if (!side) continue;
        if (!side->item && side->CanGoThrough()) {
            if (Node* s = side->GetSourceNode()) return s;
        } else if (side->item && side->item->Movable()) {
            return side;
        }
    }
    return nullptr;
}

std::vector<Vec3> Node::GetMovePath() {
    // Must try directions in the same order as GetSourceNode, or the path would lead to another
    // piece. It runs from the target upwards and leaves out the source cell.
    std::vector<Vec3> path{CellPosition()};
    Node* up = TopNeighbor();
    if (up && !up->item && up->CanGoThrough() && up->GetSourceNode()) {
        auto rest = up->GetMovePath();
        path.insert(path.end(), rest.begin(), rest.end());
        return path;
    }
    Node* left = TopLeftNeighbor();
    if (left) {
        if (!left->item && left->CanGoThrough() && left->GetSourceNode()) {
            auto rest = left->GetMovePath();
            path.insert(path.end(), rest.begin(), rest.end());
            return path;
        }
        if (left->item && left->item->Movable()) return path;
    }
    Node* right = TopRightNeighbor();
    if (right && !right->item && right->CanGoThrough() && right->GetSourceNode()) {
        auto rest = right->GetMovePath();
        path.insert(path.end(), rest.begin(), rest.end());
    }
    return path;
}

Vec3 Board::ColumnFirstItemPosition(int i, int j) const {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return Vec3::zero();
    // Finds the topmost piece at or below row i, and gives zero if there is none.
    for (int r = std::max(i, 0); r < loader->row; ++r) {
        Node* n = GetNode(r, j);
        if (n && n->item) return n->item->transform()->position();
    }
    return Vec3::zero();
}

void Board::Move() {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return;
    for (int i = loader->row - 1; i >= 0; --i)
        for (int j = 0; j < loader->column; ++j) {
            Node* cell = GetNode(i, j);
            if (!cell || cell->item || !cell->CanStoreItem()) continue;
            Node* source = cell->GetSourceNode();
            if (!source || !source->item) continue;
            // Read before the slide, while the source piece still counts as part of its column.
            Vec3 start = ColumnFirstItemPosition(0, source->j);
            std::vector<Vec3> path = cell->GetMovePath();
            path.push_back(source->CellPosition());
            Item* piece = source->item.get();
            MovePiece(piece, source, cell);
            // The path was collected from target to source, and the piece travels the other way.
            std::reverse(path.begin(), path.end());
            piece->dropPath = std::move(path);
            // The slide left a hole in the source column, so falls and refills run again before
            // the next cell looks for a source.
            SetDropTargets();
            GenerateNewItems(start);
        }
}

void Board::DropItems() {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return;
    for (int j = 0; j < loader->column; ++j)
        for (int i = loader->row - 1; i >= 0; --i) {
            Node* cell = GetNode(i, j);
            if (cell && cell->item) cell->item->Drop();
        }
}
