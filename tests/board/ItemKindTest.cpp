/*
 * Pins the numeric layout of ITEM_TYPE and the text names that stand for its values. The ItemKind
 * tests hold predicates, conversions and piece colours against plain numbers or hand-picked pairs,
 * so an enum value that moves out of its range makes them fail. The TileNames tests send each kind
 * to its name and back, and check the separate lookups for items, tiles, waffles and cages. The
 * tests share no state.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/ItemKind.h"
#include "board/TileNames.h"

namespace {

using K = ITEM_TYPE;

bool In(int v, std::initializer_list<int> values) { return std::set<int>(values).count(v) > 0; }
bool Between(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Every value's kind tests against the ranges written out value by value.
TEST(ItemKind, KindTestsFollowTheLayoutForEveryValue) {
    // From 3 to 26 the values come in runs of four: cookie, column breaker, row breaker, bomb
    // breaker. The second run, for example, is 7, 8, 9 and 10. The X breakers lie apart, in 48 to
    // 53.
    for (int v = 0; v < ITEM_TYPE_COUNT; ++v) {
        ITEM_TYPE t = static_cast<ITEM_TYPE>(v);
        SCOPED_TRACE(v);
        EXPECT_EQ(ItemKind::IsCookie(t), In(v, {3, 7, 11, 15, 19, 23}));
        EXPECT_EQ(ItemKind::IsColumnBreaker(t), In(v, {4, 8, 12, 16, 20, 24}));
        EXPECT_EQ(ItemKind::IsRowBreaker(t), In(v, {5, 9, 13, 17, 21, 25}));
        EXPECT_EQ(ItemKind::IsBombBreaker(t), In(v, {6, 10, 14, 18, 22, 26}));
        EXPECT_EQ(ItemKind::IsXBreaker(t), Between(v, 48, 53));
        EXPECT_EQ(ItemKind::IsBreaker(t), In(v, {4, 8, 12, 16, 20, 24, 5, 9, 13, 17, 21, 25, 6, 10, 14, 18, 22, 26}) ||
                                              Between(v, 48, 53));
        EXPECT_EQ(ItemKind::IsMarshmallow(t), v == 27);
        EXPECT_EQ(ItemKind::IsGingerbread(t), Between(v, 29, 34));
        EXPECT_EQ(ItemKind::IsChocolate(t), Between(v, 35, 40));
        EXPECT_EQ(ItemKind::IsRockCandy(t), Between(v, 42, 47));
        EXPECT_EQ(ItemKind::IsCollectible(t), Between(v, 54, 73));
        // The exclusions are the whole rule: value 0 passes as movable, matchable and destroyable.
        EXPECT_EQ(ItemKind::MovableKind(t), !Between(v, 35, 40) && !Between(v, 42, 47));
        EXPECT_EQ(ItemKind::Matchable(t),
                  v != 2 && v != 27 && !Between(v, 35, 40) && !Between(v, 42, 47) && !Between(v, 54, 73));
        EXPECT_EQ(ItemKind::Destroyable(t), !Between(v, 54, 73));
    }
}

// Plain function pointers let one table drive all five conversions, since each takes a kind and
// returns a kind.
struct Conversion {
    ITEM_TYPE (*convert)(ITEM_TYPE);
    ITEM_TYPE from, to;
};

// A kind outside the cookie families gives NONE instead of coming back unchanged, so a caller can
// tell that there was nothing to convert.
TEST(ItemKind, FamilyConversionsKeepTheColourAndRefuseOtherKinds) {
    const Conversion cases[] = {
        {ItemKind::GetBombBreaker, K::COOKIE_3_X_BREAKER, K::COOKIE_3_BOMB_BREAKER},
        {ItemKind::GetCookie, K::COOKIE_5_ROW_BREAKER, K::COOKIE_5},
        {ItemKind::GetXBreaker, K::COOKIE_1_BOMB_BREAKER, K::COOKIE_1_X_BREAKER},
        {ItemKind::GetColumnBreaker, K::COOKIE_6, K::COOKIE_6_COLUMN_BREAKER},
        {ItemKind::GetRowBreaker, K::COOKIE_6_X_BREAKER, K::COOKIE_6_ROW_BREAKER},
        {ItemKind::GetColumnBreaker, K::MARSHMALLOW, K::NONE},
        {ItemKind::GetCookie, K::ROCK_CANDY_2, K::NONE},
        {ItemKind::GetXBreaker, K::COLLECTIBLE_1, K::NONE},
        {ItemKind::GetCookie, K::COOKIE_RAINBOW, K::NONE},
        {ItemKind::GetBombBreaker, K::GINGERBREAD_4, K::NONE},
        {ItemKind::GetCookie, K::COOKIE_RAMDOM, K::NONE},
        {ItemKind::GetCookie, K::NONE, K::NONE},
    };
    for (const auto& c : cases) EXPECT_EQ(c.convert(c.from), c.to) << static_cast<int>(c.from);
}

TEST(ItemKind, RainbowIsNoBreakerAndXBreakerIs) {
    EXPECT_FALSE(ItemKind::IsBreaker(K::COOKIE_RAINBOW));
    EXPECT_TRUE(ItemKind::IsBreaker(K::COOKIE_6_X_BREAKER));
}

TEST(ItemKind, PieceColourOfEachFamily) {
    const std::pair<ITEM_TYPE, int> cases[] = {
        {K::COOKIE_1, 1},         {K::COOKIE_4_BOMB_BREAKER, 4}, {K::COOKIE_6_X_BREAKER, 6}, {K::GINGERBREAD_2, 2},
        {K::ROCK_CANDY_5, 5},     {K::COOKIE_RAINBOW, 0},        {K::MARSHMALLOW, 0},        {K::CHOCOLATE_3_LAYER, 0},
        {K::COLLECTIBLE_1, 1},    {K::COLLECTIBLE_20, 20},
    };
    // Kinds without a colour give 0, and a collectible gives its own number, so results reach 20
    // and are not limited to the six cookie colours.
    for (auto [kind, colour] : cases) EXPECT_EQ(ItemKind::PieceColor(kind), colour) << static_cast<int>(kind);
}

TEST(TileNames, EveryPieceNameMapsToItsKindAndBack) {
    int named = 0;
    for (int v = 1; v < ITEM_TYPE_COUNT; ++v) {
        ITEM_TYPE t = static_cast<ITEM_TYPE>(v);
        std::string_view name = TileNames::ItemName(t);
        ASSERT_FALSE(name.empty()) << v;
        EXPECT_EQ(TileNames::ItemType(name), t) << name;
        ++named;
    }
    // Values 1 to 73 are expected to have names, so a kind added to the enum fails here until this
    // number is raised.
    EXPECT_EQ(named, 73);
}

TEST(TileNames, NamesOfTheLayersAndUnknownNames) {
    EXPECT_EQ(TileNames::ItemType("blue"), K::COOKIE_1);
    EXPECT_EQ(TileNames::ItemType("yellow_x_breaker"), K::COOKIE_6_X_BREAKER);
    EXPECT_EQ(TileNames::ItemType("random_item"), K::COOKIE_RAMDOM);
    EXPECT_EQ(TileNames::ItemType("generic_rock_candy"), K::ROCK_CANDY_RANDOM);
    EXPECT_EQ(TileNames::ItemType("chocolate_6"), K::CHOCOLATE_6_LAYER);
    EXPECT_EQ(TileNames::ItemType("collectible_20"), K::COLLECTIBLE_20);
    EXPECT_EQ(TileNames::ItemType("light_tile"), K::NONE);
    EXPECT_EQ(TileNames::TileType("dark_tile"), TILE_TYPE::DARD_TILE);
    EXPECT_EQ(TileNames::TileType("pass_through_tile"), TILE_TYPE::PASS_THROUGH);
    // Each lookup knows just its own layer: "blue" is a cookie to ItemType but NONE to TileType,
    // like an unknown word.
    EXPECT_EQ(TileNames::TileType("blue"), TILE_TYPE::NONE);
    EXPECT_EQ(TileNames::WaffleType("waffle_3"), WAFFLE_TYPE::WAFFLE_3);
    EXPECT_EQ(TileNames::WaffleType("cage_1"), WAFFLE_TYPE::NONE);
    EXPECT_EQ(TileNames::CageType("cage_1"), CAGE_TYPE::CAGE_1);
}

TEST(TileNames, BaseNameIsTheLastPieceCutBeforeItsFirstDot) {
    EXPECT_EQ(TileNames::BaseName("Art/Pieces/blue_bomb_breaker.png"), "blue_bomb_breaker");
    EXPECT_EQ(TileNames::BaseName("blue.big.png"), "blue");
    EXPECT_EQ(TileNames::BaseName("marshmallow"), "marshmallow");
    // Nothing follows the last slash, so the result is empty, not "b".
    EXPECT_EQ(TileNames::BaseName("a/b/"), "");
}

}  // namespace
