/*
 * Translates between the names in level files and the enum values of tiles, waffles, cages and
 * items. Items have one table indexed by value, built on first use; the reverse map and the full
 * name list are derived from it, so a name is changed in one place. The small enums are matched by
 * hand in both directions, and those pairs must be kept in step.
 */
#include "board/TileNames.h"

#include <array>
#include <unordered_map>

#include "board/ItemKind.h"

namespace TileNames {
namespace {

// Position is the colour number minus one, so reordering this list would attach names to the wrong
// item values.
constexpr std::array<const char*, 6> kColors = {"blue", "green", "orange", "purple", "red", "yellow"};

// Index = ITEM_TYPE value; names for the 73 kinds a file may hold (NONE has none).
const std::array<std::string, ITEM_TYPE_COUNT>& ItemNames() {
    // Built once and kept until the program ends, which lets ItemsByName and ItemName hand out
    // views into these strings.
    static const std::array<std::string, ITEM_TYPE_COUNT> names = [] {
        std::array<std::string, ITEM_TYPE_COUNT> n{};
        n[1] = "random_item";
        n[2] = "rainbow";
        for (int k = 1; k <= 6; ++k) {
            std::string c = kColors[k - 1];
            // Cookies and their first three breakers sit in blocks of four per colour: blue (k =
            // 1) takes 3 to 6 and yellow (k = 6) takes 23 to 26.
            n[4 * k - 1] = c;
            n[4 * k] = c + "_column_breaker";
            n[4 * k + 1] = c + "_row_breaker";
            n[4 * k + 2] = c + "_bomb_breaker";
            // The remaining families are runs of six: gingerbread 29 to 34, chocolate 35 to 40,
            // rock candy 42 to 47 and x breakers 48 to 53. The gaps at 27, 28 and 41 are filled
            // after the loop.
            n[28 + k] = c + "_gingerbread";
            n[41 + k] = c + "_rock_candy";
            n[47 + k] = c + "_x_breaker";
            n[34 + k] = "chocolate_" + std::to_string(k);
        }
        n[27] = "marshmallow";
        n[28] = "generic_gingerbread";
        n[41] = "generic_rock_candy";
        // Fills 54 to 73, the end of the table.
        for (int i = 1; i <= 20; ++i) n[53 + i] = "collectible_" + std::to_string(i);
        return n;
    }();
    return names;
}

const std::unordered_map<std::string_view, ITEM_TYPE>& ItemsByName() {
    static const std::unordered_map<std::string_view, ITEM_TYPE> map = [] {
        std::unordered_map<std::string_view, ITEM_TYPE> m;
        const auto& names = ItemNames();
        // Starts at 1 because value 0 has no name to look up.
        for (int v = 1; v < ITEM_TYPE_COUNT; ++v) m.emplace(names[v], ItemKind::FromValue(v));
        return m;
    }();
    return map;
}

}  // namespace

TILE_TYPE TileType(std::string_view name) {
    if (name == "pass_through_tile") return TILE_TYPE::PASS_THROUGH;
    if (name == "light_tile") return TILE_TYPE::LIGHT_TILE;
    if (name == "dark_tile") return TILE_TYPE::DARD_TILE;
    return TILE_TYPE::NONE;  // "none_tile" and anything unknown
}

WAFFLE_TYPE WaffleType(std::string_view name) {
    if (name == "waffle_1") return WAFFLE_TYPE::WAFFLE_1;
    if (name == "waffle_2") return WAFFLE_TYPE::WAFFLE_2;
    if (name == "waffle_3") return WAFFLE_TYPE::WAFFLE_3;
    return WAFFLE_TYPE::NONE;
}

CAGE_TYPE CageType(std::string_view name) { return name == "cage_1" ? CAGE_TYPE::CAGE_1 : CAGE_TYPE::NONE; }

ITEM_TYPE ItemType(std::string_view name) {
    const auto& m = ItemsByName();
    auto it = m.find(name);
    return it == m.end() ? ITEM_TYPE::NONE : it->second;
}

std::string_view TileName(TILE_TYPE t) {
    switch (t) {
        // Unlike the waffle, cage and item versions, NONE has a name of its own here.
        case TILE_TYPE::NONE: return "none_tile";
        case TILE_TYPE::PASS_THROUGH: return "pass_through_tile";
        case TILE_TYPE::LIGHT_TILE: return "light_tile";
        case TILE_TYPE::DARD_TILE: return "dark_tile";
    }
    return {};
}

std::string_view WaffleName(WAFFLE_TYPE t) {
    switch (t) {
        case WAFFLE_TYPE::WAFFLE_1: return "waffle_1";
        case WAFFLE_TYPE::WAFFLE_2: return "waffle_2";
        case WAFFLE_TYPE::WAFFLE_3: return "waffle_3";
        default: return {};
    }
}

std::string_view CageName(CAGE_TYPE t) { return t == CAGE_TYPE::CAGE_1 ? "cage_1" : std::string_view{}; }

std::string_view ItemName(ITEM_TYPE t) {
    int v = ItemKind::Value(t);
    // The check must precede the table access, as the value is used directly as an index.
    if (v <= 0 || v >= ITEM_TYPE_COUNT) return {};
    return ItemNames()[v];
}

// Cutting at the slash first keeps dots in folder names out of the search: "a.b/blue.min.png"
// gives "blue". A path ending in a slash gives an empty name.
std::string BaseName(std::string_view picture) {
    auto slash = picture.rfind('/');
    std::string_view last = slash == std::string_view::npos ? picture : picture.substr(slash + 1);
    auto dot = last.find('.');
    return std::string(dot == std::string_view::npos ? last : last.substr(0, dot));
}

const std::vector<std::string>& AllNames() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v = {"none_tile", "pass_through_tile", "light_tile", "dark_tile",
                                      "waffle_1",  "waffle_2",          "waffle_3",   "cage_1"};
        const auto& names = ItemNames();
        // Eight fixed names come first, so item value v lands at index v + 7: "random_item" (1) is
        // at 8.
        for (int i = 1; i < ITEM_TYPE_COUNT; ++i) v.push_back(names[i]);
        return v;
    }();
    return all;
}

}  // namespace TileNames
