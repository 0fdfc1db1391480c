/*
 * Supplies the board's tuning values and the resource paths of its pieces and effects, both taken
 * from Configure. The value getters read the live registry when there is one and otherwise return
 * a built-in constant, or an off value for optional features. Paths come from static Configure
 * functions, so they work without a registry. PiecePath picks a table by the piece's kind and an
 * entry by its number, while the effect lookups below it need only a colour number. In the
 * six-entry tables a number outside 1 to 6 gives an empty string.
 */
#include "board/BoardTuning.h"

#include "board/ItemKind.h"
#include "data/Configure.h"

namespace {

// Looked up again on each call, so the getters follow a registry that appears or goes away later.
// The result may be null.
Configure* Registry() { return Configure::instance.get(); }

// The shipped tuning (resources/Configure.json), for a board that runs without a registry.
constexpr float kSwapTime = 0.2f, kDestroyTime = 0.15f, kDropTime = 0.1f, kChangingTime = 0.25f;
constexpr int kScoreItem = 20, kFinishedScoreItem = 30, kEncouragingPopup = 4;

}  // namespace

namespace BoardTuning {

// The fallback depends on whether the registry exists, not on the value: a swapTime of 0 set there
// is returned as 0.
float swapTime() { return Registry() ? Registry()->swapTime : kSwapTime; }
float destroyTime() { return Registry() ? Registry()->destroyTime : kDestroyTime; }
float dropTime() { return Registry() ? Registry()->dropTime : kDropTime; }
float changingTime() { return Registry() ? Registry()->changingTime : kChangingTime; }
int scoreItem() { return Registry() ? Registry()->scoreItem : kScoreItem; }
int finishedScoreItem() { return Registry() ? Registry()->finishedScoreItem : kFinishedScoreItem; }
// Swap checking stays on without a registry, unlike the optional flags below, which are then off.
bool checkSwap() { return Registry() ? Registry()->checkSwap : true; }
int encouragingPopup() { return Registry() ? Registry()->encouragingPopup : kEncouragingPopup; }
// The null test comes first, so the field is read only from an existing registry.
bool touchIsSwallowed() { return Registry() && Registry()->touchIsSwallowed; }
bool beginFiveMoves() { return Registry() && Registry()->beginFiveMoves; }
int beginGiftVideo() { return Registry() ? Registry()->beginGiftVideo : 0; }
// Without a registry the request is dropped silently. Board::Start passes 0 here to clear the
// level left from before.
void SetAutoPopup(int level) {
    if (Registry()) Registry()->autoPopup = level;
}

using Path = std::string (*)();
using Family6 = Path[6];

// Colour numbers start at 1 and the table at 0, so k = 6 reads entry 5. For k = 0 or 7 the table
// is not touched. Only the chosen entry is called, so no other path string is built.
std::string FromFamily(const Family6& family, int k) { return k >= 1 && k <= 6 ? family[k - 1]() : std::string(); }

// The kind tests run from top to bottom and the first match decides, so their order matters
// wherever two tests could accept the same type.
std::string PiecePath(ITEM_TYPE type) {
    using namespace ItemKind;
    // The tables hold function pointers and are set up once, on the first call. The position in
    // each row is the colour number minus one, so reordering a row would give pieces another
    // colour's resource.
    static const Family6 cookies = {Configure::Cookie1, Configure::Cookie2, Configure::Cookie3,
                                    Configure::Cookie4, Configure::Cookie5, Configure::Cookie6};
    static const Family6 columns = {Configure::Cookie1ColumnBreaker, Configure::Cookie2ColumnBreaker,
                                    Configure::Cookie3ColumnBreaker, Configure::Cookie4ColumnBreaker,
                                    Configure::Cookie5ColumnBreaker, Configure::Cookie6ColumnBreaker};
    static const Family6 rows = {Configure::Cookie1RowBreaker, Configure::Cookie2RowBreaker, Configure::Cookie3RowBreaker,
                                 Configure::Cookie4RowBreaker, Configure::Cookie5RowBreaker, Configure::Cookie6RowBreaker};
    static const Family6 bombs = {Configure::Cookie1BombBreaker, Configure::Cookie2BombBreaker,
                                  Configure::Cookie3BombBreaker, Configure::Cookie4BombBreaker,
                                  Configure::Cookie5BombBreaker, Configure::Cookie6BombBreaker};
    static const Family6 xs = {Configure::Cookie1XBreaker, Configure::Cookie2XBreaker, Configure::Cookie3XBreaker,
                               Configure::Cookie4XBreaker, Configure::Cookie5XBreaker, Configure::Cookie6XBreaker};
    static const Family6 gingerbreads = {Configure::Gingerbread1, Configure::Gingerbread2, Configure::Gingerbread3,
                                         Configure::Gingerbread4, Configure::Gingerbread5, Configure::Gingerbread6};
    static const Family6 chocolates = {Configure::Chocolate1, Configure::Chocolate2, Configure::Chocolate3,
                                       Configure::Chocolate4, Configure::Chocolate5, Configure::Chocolate6};
    static const Family6 rocks = {Configure::RockCandy1, Configure::RockCandy2, Configure::RockCandy3,
                                  Configure::RockCandy4, Configure::RockCandy5, Configure::RockCandy6};
    static const Path collectibles[20] = {
        Configure::Collectible1,  Configure::Collectible2,  Configure::Collectible3,  Configure::Collectible4,
        Configure::Collectible5,  Configure::Collectible6,  Configure::Collectible7,  Configure::Collectible8,
        Configure::Collectible9,  Configure::Collectible10, Configure::Collectible11, Configure::Collectible12,
        Configure::Collectible13, Configure::Collectible14, Configure::Collectible15, Configure::Collectible16,
        Configure::Collectible17, Configure::Collectible18, Configure::Collectible19, Configure::Collectible20};

    // Computed before the kind is known; the rainbow, marshmallow, chocolate and collectible
    // branches do not use it.
    const int k = ColorOf(type);
    if (type == ITEM_TYPE::COOKIE_RAINBOW) return Configure::CookieRainbow();
    if (type == ITEM_TYPE::MARSHMALLOW) return Configure::Marshmallow();
    // Tested ahead of the cookie families because the switch there has no case for X pieces: one
    // that reached it with a member number other than 1 to 3 would get the plain cookie's path.
    if (IsXBreaker(type)) return FromFamily(xs, k);
    if (InCookieFamilies(type)) {
        switch (FamilyMember(type)) {
        case 1: return FromFamily(columns, k);
        case 2: return FromFamily(rows, k);
        case 3: return FromFamily(bombs, k);
        default: return FromFamily(cookies, k);
        }
    }
    if (IsGingerbread(type)) return FromFamily(gingerbreads, k);
    // Chocolates are indexed by their own type value, not by colour: 35 gives 1 and the first
    // entry, 40 gives 6 and the last.
    if (IsChocolate(type)) return FromFamily(chocolates, static_cast<int>(type) - 34);
    if (IsRockCandy(type)) return FromFamily(rocks, k);
    // This table is indexed directly and not through FromFamily, so PieceColor has to return 1 to
    // 20 for each collectible type.
    if (IsCollectible(type)) return collectibles[PieceColor(type) - 1]();
    // A type that matches no kind gets an empty path, the same answer as a colour out of range.
    return {};
}

std::string CookieExplosion(int k) {
    // The order of this table ties numbers to colours: 1 is blue, 2 green, 3 orange, 4 purple, 5
    // red and 6 yellow. Changing it would give a piece the wrong explosion.
    static const Family6 f = {Configure::BlueCookieExplosion,   Configure::GreenCookieExplosion,
                              Configure::OrangeCookieExplosion, Configure::PurpleCookieExplosion,
                              Configure::RedCookieExplosion,    Configure::YellowCookieExplosion};
    return FromFamily(f, k);
}
std::string BreakerExplosion(int k) {
    static const Family6 f = {Configure::BreakerExplosion1, Configure::BreakerExplosion2, Configure::BreakerExplosion3,
                              Configure::BreakerExplosion4, Configure::BreakerExplosion5, Configure::BreakerExplosion6};
    return FromFamily(f, k);
}
std::string ColRowBreaker(int k) {
    static const Family6 f = {Configure::ColRowBreaker1, Configure::ColRowBreaker2, Configure::ColRowBreaker3,
                              Configure::ColRowBreaker4, Configure::ColRowBreaker5, Configure::ColRowBreaker6};
    return FromFamily(f, k);
}
std::string ColumnBreakerAnimation(int k) {
    static const Family6 f = {Configure::ColumnBreakerAnimation1, Configure::ColumnBreakerAnimation2,
                              Configure::ColumnBreakerAnimation3, Configure::ColumnBreakerAnimation4,
                              Configure::ColumnBreakerAnimation5, Configure::ColumnBreakerAnimation6};
    return FromFamily(f, k);
}
std::string BigColumnBreakerAnimation(int k) {
    // Uses the same colour numbers as ColumnBreakerAnimation, so a caller can switch between the
    // normal and the big animation without converting k.
    static const Family6 f = {Configure::BigColumnBreakerAnimation1, Configure::BigColumnBreakerAnimation2,
                              Configure::BigColumnBreakerAnimation3, Configure::BigColumnBreakerAnimation4,
                              Configure::BigColumnBreakerAnimation5, Configure::BigColumnBreakerAnimation6};
    return FromFamily(f, k);
}

}  // namespace BoardTuning
