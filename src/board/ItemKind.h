// Kind tests and family conversions as plain arithmetic on the ITEM_TYPE layout, so that the
// loader, the validator and the generator can use them without a piece on a board.
#pragma once

#include "board/ItemType.h"

namespace ItemKind {

constexpr int Value(ITEM_TYPE t) { return static_cast<int>(t); }
constexpr ITEM_TYPE FromValue(int v) { return static_cast<ITEM_TYPE>(v); }

// The four cookie families (plain, column, row, bomb) of all six colours: 3..26.
constexpr bool InCookieFamilies(ITEM_TYPE t) { return Value(t) >= 3 && Value(t) <= 26; }
// Member inside a family: 0 plain, 1 column, 2 row, 3 bomb.
constexpr int FamilyMember(ITEM_TYPE t) { return (Value(t) - 3) % 4; }

constexpr bool IsCookie(ITEM_TYPE t) { return InCookieFamilies(t) && FamilyMember(t) == 0; }
constexpr bool IsColumnBreaker(ITEM_TYPE t) { return InCookieFamilies(t) && FamilyMember(t) == 1; }
constexpr bool IsRowBreaker(ITEM_TYPE t) { return InCookieFamilies(t) && FamilyMember(t) == 2; }
constexpr bool IsBombBreaker(ITEM_TYPE t) { return InCookieFamilies(t) && FamilyMember(t) == 3; }
constexpr bool IsXBreaker(ITEM_TYPE t) { return Value(t) >= 48 && Value(t) <= 53; }
constexpr bool IsBreaker(ITEM_TYPE t) {
    return IsColumnBreaker(t) || IsRowBreaker(t) || IsBombBreaker(t) || IsXBreaker(t);
}
constexpr bool IsMarshmallow(ITEM_TYPE t) { return t == ITEM_TYPE::MARSHMALLOW; }
constexpr bool IsGingerbread(ITEM_TYPE t) { return Value(t) >= 29 && Value(t) <= 34; }
constexpr bool IsChocolate(ITEM_TYPE t) { return Value(t) >= 35 && Value(t) <= 40; }
constexpr bool IsRockCandy(ITEM_TYPE t) { return Value(t) >= 42 && Value(t) <= 47; }
constexpr bool IsCollectible(ITEM_TYPE t) { return Value(t) >= 54 && Value(t) <= 73; }
constexpr bool IsPlaceholder(ITEM_TYPE t) {
    return t == ITEM_TYPE::COOKIE_RAMDOM || t == ITEM_TYPE::GINGERBREAD_RANDOM || t == ITEM_TYPE::ROCK_CANDY_RANDOM;
}

// Properties of the kind alone; a cage on the cell is the caller's concern.
constexpr bool MovableKind(ITEM_TYPE t) { return !IsChocolate(t) && !IsRockCandy(t); }
constexpr bool Matchable(ITEM_TYPE t) {
    return t != ITEM_TYPE::COOKIE_RAINBOW && t != ITEM_TYPE::MARSHMALLOW && !IsChocolate(t) && !IsRockCandy(t) &&
           !IsCollectible(t);
}
constexpr bool Destroyable(ITEM_TYPE t) { return !IsCollectible(t); }

// Colour 1..6 of a coloured kind (cookie families, X breakers, gingerbread, rock candy), else 0.
constexpr int ColorOf(ITEM_TYPE t) {
    if (InCookieFamilies(t)) return (Value(t) - 3) / 4 + 1;
    if (IsXBreaker(t)) return Value(t) - 47;
    if (IsGingerbread(t)) return Value(t) - 28;
    if (IsRockCandy(t)) return Value(t) - 41;
    return 0;
}

// The `color` a piece of this kind carries on the board: its colour, a collectible's number,
// 0 for rainbow, marshmallow and chocolate.
constexpr int PieceColor(ITEM_TYPE t) { return IsCollectible(t) ? Value(t) - 53 : ColorOf(t); }

// Family conversions: the member of the named family in the argument's colour, for the cookie
// families and the X breakers only.
constexpr int ConvertibleColor(ITEM_TYPE t) {
    if (InCookieFamilies(t)) return (Value(t) - 3) / 4 + 1;
    if (IsXBreaker(t)) return Value(t) - 47;
    return 0;
}
constexpr ITEM_TYPE FamilyMemberOf(ITEM_TYPE t, int member) {
    int k = ConvertibleColor(t);
    return k == 0 ? ITEM_TYPE::NONE : FromValue(4 * k - 1 + member);
}
constexpr ITEM_TYPE GetCookie(ITEM_TYPE t) { return FamilyMemberOf(t, 0); }
constexpr ITEM_TYPE GetColumnBreaker(ITEM_TYPE t) { return FamilyMemberOf(t, 1); }
constexpr ITEM_TYPE GetRowBreaker(ITEM_TYPE t) { return FamilyMemberOf(t, 2); }
constexpr ITEM_TYPE GetBombBreaker(ITEM_TYPE t) { return FamilyMemberOf(t, 3); }
constexpr ITEM_TYPE GetXBreaker(ITEM_TYPE t) {
    int k = ConvertibleColor(t);
    return k == 0 ? ITEM_TYPE::NONE : FromValue(47 + k);
}

// Kinds by colour (1..6) or number (1..20); NONE outside the range.
constexpr ITEM_TYPE CookieOfColor(int k) { return k >= 1 && k <= 6 ? FromValue(4 * k - 1) : ITEM_TYPE::NONE; }
constexpr ITEM_TYPE GingerbreadOfColor(int k) { return k >= 1 && k <= 6 ? FromValue(28 + k) : ITEM_TYPE::NONE; }
constexpr ITEM_TYPE RockCandyOfColor(int k) { return k >= 1 && k <= 6 ? FromValue(41 + k) : ITEM_TYPE::NONE; }
constexpr ITEM_TYPE ChocolateOfLayers(int n) { return n >= 1 && n <= 6 ? FromValue(34 + n) : ITEM_TYPE::NONE; }
constexpr ITEM_TYPE CollectibleOfNumber(int n) { return n >= 1 && n <= 20 ? FromValue(53 + n) : ITEM_TYPE::NONE; }

}  // namespace ItemKind
