// The areas that explosions reach, in the order their pieces are destroyed.
#include "board/Board.h"
#include "board/Item.h"
#include "board/LevelLoader.h"
#include "board/Node.h"

namespace {

// A missing cell and an empty cell both give null, so callers need a single test.
Item* PieceAt(const Board& b, int i, int j) {
    Node* n = b.GetNode(i, j);
    return n ? n->item.get() : nullptr;
}

}  // namespace

// Gathers the three by three block row by row, centre included. Empty cells leave null entries,
// which the caller must test.
std::vector<Item*> Board::ItemAround(const Node* node) const {
    std::vector<Item*> out;
    if (!node) return out;
    for (int i = node->i - 1; i <= node->i + 1; ++i)
        for (int j = node->j - 1; j <= node->j + 1; ++j)
            if (Node* n = GetNode(i, j)) out.push_back(n->item.get());
    return out;
}

// In row r the two arms lie as many columns from j as r lies from i. For a node at row 3, column
// 4, row 1 gives columns 2 and 6, and so does row 5. Null entries are left out here, unlike in the
// other areas.
std::vector<Item*> Board::XCrossItems(const Node* node) const {
    std::vector<Item*> out;
    LevelLoader* loader = LevelLoader::instance.get();
    if (!node || !loader) return out;
    int i = node->i, j = node->j;
    for (int r = 0; r < loader->row; ++r) {
        auto add = [&](int c) {
            if (Item* p = PieceAt(*this, r, c)) out.push_back(p);
        };
        if (r < i) {
            add(j - (i - r));
            add(j + (i - r));
        } else if (r == i) {
            // The arms meet in the node's own row, so its piece is added once.
            add(j);
        } else {
            add(j - (r - i));
            add(j + (r - i));
        }
    }
    return out;
}

// Runs from the top row down; a column outside the grid gives an empty list.
std::vector<Item*> Board::ColumnItems(int column) const {
    std::vector<Item*> out;
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader || column < 0 || column >= loader->column) return out;
    for (int r = 0; r < loader->row; ++r)
        if (Node* n = GetNode(r, column)) out.push_back(n->item.get());
    return out;
}

std::vector<Item*> Board::RowItems(int row) const {
    std::vector<Item*> out;
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader || row < 0 || row >= loader->row) return out;
    for (int c = 0; c < loader->column; ++c)
        if (Node* n = GetNode(row, c)) out.push_back(n->item.get());
    return out;
}
