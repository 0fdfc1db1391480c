/*
 * Holds the fixed tutorial tables, answers lookups by level and step, and checks a level's data
 * against them. The tables are built on first use and live until the program ends, so the pointers
 * and references handed out stay valid. CheckLevel walks the guides of one level and collects
 * readable problems instead of stopping at the first.
 */
#include "board/LessonGuides.h"

#include <algorithm>
#include <cstdlib>

#include "board/ItemKind.h"
#include "board/LevelData.h"

namespace Lessons {

namespace {

using Cells = std::vector<std::uint8_t>;

// Both ends are included: 15 to 19 gives five cells. Cells are stored in one byte, so numbers must
// stay within 0 to 255.
Cells Range(int from, int to) {
    Cells out;
    for (int c = from; c <= to; ++c) out.push_back(static_cast<std::uint8_t>(c));
    return out;
}

// Keeps the order of the parts, which matters because shift is matched to the lit cells by count.
Cells Join(std::initializer_list<Cells> parts) {
    Cells out;
    for (const Cells& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<LessonGuide> MakeGuides() {
    const Cells block9 = Join({Range(15, 19), Range(22, 26), Range(29, 33), Range(36, 40), Range(43, 47)});
    // Each row is level, step, lit cells, shift and hand. Cell numbers run row by row, so a change
    // to a level's column count moves them all. In block9 the rows start 7 apart: on 7 columns it
    // covers rows 2 to 6, columns 1 to 5. A filled shift needs one entry per lit cell, as in level
    // 13: 4 zeros and 9 ones for 4 + 9 cells.
    return {
        {1, 2, {14, 5, 6, 7}, {}, {14, 5}},
        {2, 1, {30, 22, 31, 32, 33}, {}, {31, 22}},
        {2, 2, {31, 32, 33, 42}, {}, {42, 33}},
        {3, 1, {14, 22, 20, 21, 30, 38}, {}, {14, 22}},
        {3, 2, {46, 38, 45, 47}, {}, {38, 46}},
        {3, 3, {26, 18, 17, 19, 10, 2}, {}, {26, 18}},
        {3, 4, {34, 26, 33, 35}, {}, {26, 34}},
        {4, 1, {36, 37, 21, 29, 45, 53}, {}, {36, 37}},
        {4, 2, {52, 53}, {}, {53, 52}},
        {5, 1, {42, 43}, {}, {43, 42}},
        {7, 2, {30}, {}, {30}},
        {9, 1, block9, {}, {}},
        {12, 2, Range(54, 62), {}, {58, 59}},
        {13, 2, Join({{1, 2, 6, 7}, Range(63, 71)}), {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {}},
        {15, 2, {1, 8, 15, 22, 29, 36, 43, 50}, {}, {29, 36}},
        {16, 1, Range(24, 55), {}, {}},
        {18, 2, {40}, {}, {40}},
        {25, 2, {3, 66}, {}, {3, 66}},
        {31, 1, Join({Range(21, 34), Range(42, 62)}), {}, {}},
        {61, 1, {14, 17, 20, 42, 43, 44, 45, 46, 47, 48}, {}, {}},
        {76, 1, {26, 27, 28, 29, 57, 58, 59, 60, 61, 62}, {}, {}},
    };
}

bool OnBoard(const LevelData& d, int cell) {
    if (cell < 0 || cell >= d.column * d.row) return false;
    // The tile list may be shorter than the board, so the index is checked before it is read.
    return static_cast<std::size_t>(cell) < d.tileLayerData.size() && d.tileLayerData[cell] != TILE_TYPE::NONE;
}

bool Special(ITEM_TYPE t) { return ItemKind::IsBreaker(t) || t == ITEM_TYPE::COOKIE_RAINBOW; }

// A line of three or more of one colour through `cell` among the file's fixed pieces.
bool LineThrough(const LevelData& d, const std::vector<ITEM_TYPE>& items, int cell) {
    // The caller must ensure that cell lies within items. Placeholders have no fixed colour yet,
    // so they cannot prove a line.
    ITEM_TYPE t = items[cell];
    if (!ItemKind::Matchable(t) || ItemKind::IsPlaceholder(t)) return false;
    int colour = ItemKind::ColorOf(t);
    if (colour == 0) return false;
    auto same = [&](int i, int j) {
        if (i < 0 || j < 0 || i >= d.row || j >= d.column) return false;
        ITEM_TYPE o = items[d.CellIndex(i, j)];
        return ItemKind::Matchable(o) && !ItemKind::IsPlaceholder(o) && ItemKind::ColorOf(o) == colour;
    };
    int i = cell / d.column, j = cell % d.column;
    // The cell itself counts as 1, so two equal neighbours in one row or one column are enough.
    int across = 1, down = 1;
    for (int k = j - 1; same(i, k); --k) ++across;
    for (int k = j + 1; same(i, k); ++k) ++across;
    for (int k = i - 1; same(k, j); --k) ++down;
    for (int k = i + 1; same(k, j); ++k) ++down;
    return across >= 3 || down >= 3;
}

}  // namespace

const std::vector<int>& Levels() {
    // Kept by hand beside the guides: a guide for a level not listed here is skipped by
    // CheckLevel. Level 6 has a pointer but no guide.
    static const std::vector<int> levels{1, 2, 3, 4, 5, 6, 7, 9, 12, 13, 15, 16, 18, 25, 31, 61, 76};
    return levels;
}

bool IsLessonLevel(int level) {
    const auto& l = Levels();
    return std::find(l.begin(), l.end(), level) != l.end();
}

const std::vector<LessonGuide>& Guides() {
    static const std::vector<LessonGuide> guides = MakeGuides();
    return guides;
}

const LessonGuide* Find(int level, int step) {
    for (const LessonGuide& g : Guides())
        if (g.level == level && g.step == step) return &g;
    return nullptr;
}

const std::vector<LessonPointer>& Pointers() {
    // The hint button and the booster buttons sit in the bottom row of the play screen.
    static const std::vector<LessonPointer> pointers{
        {6, "CanvasUIBoard/BtnSearch"},
        {7, "CanvasUIBoard/Booster/Single Booster"},
        {12, "CanvasUIBoard/Booster/Row Booster"},
        {15, "CanvasUIBoard/Booster/Column Booster"},
        {18, "CanvasUIBoard/Booster/Rainbow Booster"},
        {25, "CanvasUIBoard/Booster/Oven Booster"},
    };
    return pointers;
}

const LessonPointer* FindPointer(int level) {
    for (const LessonPointer& p : Pointers())
        if (p.level == level) return &p;
    return nullptr;
}

// An empty result means no problem was found or the level has no lesson.
std::vector<std::string> CheckLevel(const LevelData& data, int level) {
    std::vector<std::string> problems;
    if (!IsLessonLevel(level)) return problems;
    bool firstSwipe = true;
    for (const LessonGuide& g : Guides()) {
        if (g.level != level) continue;
        const std::string name = "lesson step " + std::to_string(g.step) + ": ";
        for (int c : g.cells)
            if (!OnBoard(data, c)) problems.push_back(name + "lit cell " + std::to_string(c) + " is not on the board");
        if (!g.shift.empty() && g.shift.size() != g.cells.size())
            problems.push_back(name + "the lowered cells do not match the lit cells");
        for (int c : g.hand)
            if (!OnBoard(data, c)) problems.push_back(name + "the hand's cell " + std::to_string(c) + " is not on the board");
        // Only two-cell hands of levels 1 to 5 are tested as swaps; the pair 58, 59 of level 12 is
        // not.
        if (level > 5 || g.hand.size() != 2) continue;
        int a = g.hand[0], b = g.hand[1];
        // Off-board cells were reported above. Passing this also means column is not zero, which
        // the divisions below need.
        if (!OnBoard(data, a) || !OnBoard(data, b)) continue;
        // On 9 columns, 14 and 5 differ by one row and no column, a sum of 1. Cells 8 and 9 are
        // consecutive but differ by 1 row and 8 columns, so they are no neighbours.
        int di = std::abs(a / data.column - b / data.column), dj = std::abs(a % data.column - b % data.column);
        if (di + dj != 1) {
            problems.push_back(name + "the swipe " + std::to_string(a) + " to " + std::to_string(b) + " is no neighbour swap");
            continue;
        }
        // Later swipes meet a board already changed by earlier ones, so the opening pieces can say
        // nothing about them.
        if (!firstSwipe) continue;
        firstSwipe = false;
        std::vector<ITEM_TYPE> items = data.itemLayerData;
        if (items.size() < static_cast<std::size_t>(data.column * data.row)) {
            problems.push_back(name + "the file has no pieces to check the swipe on");
            continue;
        }
        bool pair = Special(items[a]) && Special(items[b]);
        std::swap(items[a], items[b]);
        // Either piece may complete the line, so both cells are tried after the exchange, which is
        // made on a copy.
        if (!pair && !LineThrough(data, items, a) && !LineThrough(data, items, b))
            problems.push_back(name + "the swipe " + std::to_string(a) + " to " + std::to_string(b) +
                               " makes no match on the opening board");
    }
    return problems;
}

}  // namespace Lessons
