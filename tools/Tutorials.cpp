// The lesson levels. Each board puts the mechanic its card teaches at the cells the lesson
// highlights, and fixes just enough pieces around them that the shown swap does what the card
// says and nothing in the file lines up by itself. The cells just past the ends of a lesson's line
// are fixed too, so that a random cookie cannot lengthen it into another shape. The remaining
// cells are random cookies.
#include <initializer_list>

#include "LevelCurve.h"
#include "board/ItemKind.h"

namespace {

constexpr int B = 1, G = 2, O = 3, P = 4;

std::vector<std::string> Rect(int w, int h) { return std::vector<std::string>(h, std::string(w, 'x')); }

void Cookie(LevelDesign& d, std::initializer_list<int> cells, int colour) {
    for (int c : cells) d.items[c] = ItemKind::CookieOfColor(colour);
}

void Colours(LevelDesign& d, int n) {
    for (int k = 0; k < 6; ++k) d.cookieFlags[k] = k < n ? 1 : 0;
}

void Target(LevelDesign& d, int slot, TARGET_TYPE type, int amount, int colour = 0) {
    d.targets[slot] = DesignTarget{type, amount, colour};
}

}  // namespace

bool IsTutorialLevel(int n) {
    switch (n) {
        case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 9: case 12: case 13: case 15: case 16:
        case 18: case 25: case 31: case 61: case 76:
            return true;
        default:
            return false;
    }
}

LevelDesign MakeTutorialLevel(int n, const ScoreTuning& tuning) {
    LevelDesign d;
    d.number = n;
    Colours(d, 4);
    switch (n) {
        case 1:  // first swap: 14 up into 5 lines up 5, 6, 7
            d.SetShape(Rect(9, 9));
            Cookie(d, {6, 7, 14}, B);
            Cookie(d, {5}, G);
            Cookie(d, {4, 8, 13, 15}, O);
            d.moves = 20;
            Target(d, 0, TARGET_TYPE::COOKIE, 12, B);
            break;
        case 2:  // a line of four leaves a breaker at 31, then 42 up into 33 fires it
            d.SetShape(Rect(9, 9));
            Cookie(d, {22, 23, 30, 32, 33, 42}, B);
            Cookie(d, {31, 41}, G);
            Cookie(d, {14, 24, 29, 40, 51}, O);
            Cookie(d, {21, 34}, P);
            d.moves = 20;
            Target(d, 0, TARGET_TYPE::COOKIE, 15, B);
            Target(d, 1, TARGET_TYPE::COLUMN_ROW_BREAKER, 1);
            break;
        case 3:  // an L makes a bomb at 22 that falls to 38; a T makes an X breaker at 18
            d.SetShape(Rect(8, 8));
            Cookie(d, {14, 20, 21, 30, 38, 45, 47}, B);
            Cookie(d, {2, 10, 17, 19, 22, 26, 28, 32, 36, 55}, G);
            Cookie(d, {13, 18, 23, 29, 33, 35, 39, 46}, O);
            Cookie(d, {12, 15, 16, 34, 37}, P);
            d.moves = 22;
            Target(d, 0, TARGET_TYPE::BOMB_BREAKER, 1);
            Target(d, 1, TARGET_TYPE::COOKIE, 15, G);
            break;
        case 4:  // five in a column makes a rainbow at 37; it falls to 53 and is swapped with 52
            d.SetShape(Rect(8, 8));
            Cookie(d, {21, 29, 36, 45, 53}, B);
            Cookie(d, {37, 52}, G);
            Cookie(d, {13, 54}, O);
            Cookie(d, {35, 61}, P);
            d.moves = 22;
            Target(d, 0, TARGET_TYPE::RAINBOW, 1);
            Target(d, 1, TARGET_TYPE::COOKIE, 20, G);
            break;
        case 5:  // two special pieces side by side at 42 and 43 fire together
            d.SetShape(Rect(9, 9));
            d.items[42] = ITEM_TYPE::COOKIE_1_ROW_BREAKER;
            d.items[43] = ITEM_TYPE::COOKIE_3_BOMB_BREAKER;
            d.moves = 22;
            Target(d, 0, TARGET_TYPE::COOKIE, 16, O);
            Target(d, 1, TARGET_TYPE::COOKIE, 16, P);
            break;
        case 6:  // the hint button
            d.SetShape(Rect(9, 9));
            d.moves = 22;
            Target(d, 0, TARGET_TYPE::COOKIE, 16, G);
            Target(d, 1, TARGET_TYPE::COOKIE, 16, O);
            break;
        case 7:  // the single breaker booster, tapped on cell 30
            d.SetShape(Rect(9, 9));
            d.items[30] = ITEM_TYPE::COOKIE_4_BOMB_BREAKER;
            d.moves = 20;
            Target(d, 0, TARGET_TYPE::COOKIE, 25, P);
            Target(d, 1, TARGET_TYPE::BOMB_BREAKER, 1);
            break;
        case 9:  // waffle under the 5 x 5 block of rows 2..6, columns 1..5
            d.SetShape(Rect(7, 8));
            for (int i = 2; i <= 6; ++i)
                for (int j = 1; j <= 5; ++j) d.waffles[d.Index(i, j)] = WAFFLE_TYPE::WAFFLE_1;
            d.moves = 26;
            Target(d, 0, TARGET_TYPE::WAFFLE, 25);
            break;
        case 12:  // the row breaker booster on row 6
            d.SetShape(Rect(9, 9));
            d.moves = 24;
            Target(d, 0, TARGET_TYPE::COOKIE, 18, B);
            Target(d, 1, TARGET_TYPE::COOKIE, 18, P);
            break;
        case 13: {  // collectibles at 1, 2, 6, 7 travel down to the bottom row, which collects them
            d.SetShape(Rect(9, 8));
            d.items[1] = d.items[2] = ITEM_TYPE::COLLECTIBLE_1;
            d.items[6] = d.items[7] = ITEM_TYPE::COLLECTIBLE_2;
            for (int j = 0; j < 9; ++j) d.collectColumnMarkers.push_back(j);
            d.collectibleMaxOnBoard = 4;
            d.moves = 24;
            Target(d, 0, TARGET_TYPE::COLLECTIBLE, 2, 1);
            Target(d, 1, TARGET_TYPE::COLLECTIBLE, 2, 2);
            break;
        }
        case 15:  // the column breaker booster on column 1
            d.SetShape(Rect(7, 9));
            d.moves = 24;
            Target(d, 0, TARGET_TYPE::COOKIE, 16, G);
            Target(d, 1, TARGET_TYPE::COOKIE, 16, O);
            break;
        case 16:  // cages over rows 3..6
            d.SetShape(Rect(8, 7));
            for (int c = 24; c <= 55; ++c) d.cages[c] = CAGE_TYPE::CAGE_1;
            // Cages break only when their piece is matched or blown up, so the lower rows take a
            // while to reach: the target leaves a few of them over.
            d.moves = 40;
            Target(d, 0, TARGET_TYPE::CAGE, 28);
            break;
        case 18:  // the rainbow booster on cell 40
            d.SetShape(Rect(9, 9));
            d.moves = 24;
            Target(d, 0, TARGET_TYPE::COOKIE, 20, O);
            Target(d, 1, TARGET_TYPE::COOKIE, 20, B);
            break;
        case 25:  // the oven booster swaps 3 and 66
            d.SetShape(Rect(9, 9));
            Colours(d, 5);
            d.moves = 26;
            Target(d, 0, TARGET_TYPE::COOKIE, 18, G);
            Target(d, 1, TARGET_TYPE::COOKIE, 18, 5);
            break;
        case 31:  // marshmallows on rows 3, 4 and 6..8, broken by matches beside them
            d.SetShape(Rect(7, 9));
            for (int c = 21; c <= 34; ++c) d.items[c] = ITEM_TYPE::MARSHMALLOW;
            for (int c = 42; c <= 62; ++c) d.items[c] = ITEM_TYPE::MARSHMALLOW;
            d.moves = 30;
            Target(d, 0, TARGET_TYPE::MARSHMALLOW, 35);
            break;
        case 61:  // gingerbread at 14, 17, 20 walks up; new ones rise from the bottom row
            d.SetShape(Rect(7, 7));
            d.items[14] = ITEM_TYPE::GINGERBREAD_1;
            d.items[17] = ITEM_TYPE::GINGERBREAD_2;
            d.items[20] = ITEM_TYPE::GINGERBREAD_3;
            d.hasGingerbread = true;
            for (int k = 0; k < 4; ++k) d.gingerbreadFlags[k] = 1;
            for (int j = 0; j < 7; ++j) d.gingerbreadMarkers.push_back(j);
            d.gingerbreadMax = 3;
            d.moves = 28;
            Target(d, 0, TARGET_TYPE::GINGERBREAD, 6);
            break;
        case 76:  // chocolate at 26..29 and 57..62
            d.SetShape(Rect(8, 8));
            for (int c : {26, 27, 28, 29, 57, 58, 59, 60, 61, 62}) d.items[c] = ITEM_TYPE::CHOCOLATE_1_LAYER;
            Colours(d, 5);
            d.moves = 26;
            Target(d, 0, TARGET_TYPE::CHOCOLATE, 10);
            Target(d, 1, TARGET_TYPE::COOKIE, 20, 5);
            break;
        default:
            break;
    }
    FinishLevel(d, tuning);
    return d;
}
