/*
 * Lays out a blank board from rows of text, and turns a finished level into the JSON text of a
 * tile map. The board lives in four arrays of equal length, one per layer, that share one cell
 * index. SetShape sizes them, so it has to run before anything is placed on a cell. WriteLevelJson
 * then reads them cell by cell, looks up each tile's number by name, and adds the level's rules as
 * map properties. It returns the text and leaves the design unchanged.
 */
#include "LevelDesign.h"

#include <nlohmann/json.hpp>

#include "board/TileNames.h"

// Needs at least one row, and no row shorter than the first, which sets the width. Every layer is
// wiped, so calling it again discards waffles, items and cages placed earlier. A '.' cell simply
// keeps the NONE values.
void LevelDesign::SetShape(const std::vector<std::string>& rows) {
    height = static_cast<int>(rows.size());
    width = static_cast<int>(rows.front().size());
    tiles.assign(width * height, TILE_TYPE::NONE);
    waffles.assign(width * height, WAFFLE_TYPE::NONE);
    items.assign(width * height, ITEM_TYPE::NONE);
    cages.assign(width * height, CAGE_TYPE::NONE);
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            char ch = rows[i][j];
            int c = Index(i, j);
            if (ch == '-') {
                tiles[c] = TILE_TYPE::PASS_THROUGH;
            } else if (ch != '.') {
                // Light and dark floor alternate like a chessboard: (0,0) is light, (0,1) dark,
                // (1,1) light. Floor alone starts with a random cookie.
                tiles[c] = ((i + j) % 2 == 0) ? TILE_TYPE::LIGHT_TILE : TILE_TYPE::DARD_TILE;
                items[c] = ITEM_TYPE::COOKIE_RAMDOM;
            }
        }
}

// Adds the flags up, so the result is a count only while each flag is 0 or 1.
int LevelDesign::ColourCount() const {
    int n = 0;
    for (int f : cookieFlags) n += f;
    return n;
}

namespace {

// The comma goes before every value but the first: 1, 1, 0 gives "1,1,0", and n = 0 gives an empty
// string.
std::string Join(const int* v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string(v[i]);
    return s;
}

std::string Join(const std::vector<int>& v) { return Join(v.data(), static_cast<int>(v.size())); }

// Tile number of a name in the shared tileset: its position + 1 (0 is the empty cell).
int Gid(std::string_view name) {
    const auto& all = TileNames::AllNames();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == name) return static_cast<int>(i) + 1;
    // An unknown name is not reported; its cell is written as empty.
    return 0;
}

}  // namespace

std::string WriteLevelJson(const LevelDesign& d) {
    using nlohmann::ordered_json;
    // A complete tile map, so the tile-map editor opens it as it is: without the tile size the
    // tileset is refused, and a layer without opacity and visibility comes up hidden.
    ordered_json doc;
    doc["type"] = "map";
    doc["version"] = "1.8";
    doc["width"] = d.width;
    doc["height"] = d.height;
    doc["tilewidth"] = kTilePixels;
    doc["tileheight"] = kTilePixels;
    doc["orientation"] = "orthogonal";
    doc["renderorder"] = "right-down";
    doc["infinite"] = false;
    doc["nextlayerid"] = 5;
    doc["nextobjectid"] = 1;

    // One picture per tile (an image collection: no columns), each a cell of the board.
    ordered_json tiles = ordered_json::object();
    const auto& all = TileNames::AllNames();
    // Keys here count from 0 while layer cells count from firstgid, 1: the tile under key "4"
    // appears in a layer as 5. Gid searches the same list, which keeps the two in step.
    for (size_t i = 0; i < all.size(); ++i)
        tiles[std::to_string(i)] = {{"image", "Tiles/" + all[i] + ".png"},
                                    {"imagewidth", kTilePixels},
                                    {"imageheight", kTilePixels}};
    doc["tilesets"] = ordered_json::array({{{"name", "sweetgrid"},
                                            {"firstgid", 1},
                                            {"tilewidth", kTilePixels},
                                            {"tileheight", kTilePixels},
                                            {"tilecount", all.size()},
                                            {"columns", 0},
                                            {"margin", 0},
                                            {"spacing", 0},
                                            {"tiles", tiles}}});

    // The braced list below is evaluated in order, so the layers get ids 1 to 4, and nextlayerid
    // is 5. A further layer must raise that value too.
    int nextId = 1;
    auto layer = [&](const char* name, auto&& nameOf) {
        std::vector<int> data;
        for (int c = 0; c < d.width * d.height; ++c) data.push_back(nameOf(c));
        return ordered_json{{"id", nextId++}, {"name", name},   {"type", "tilelayer"}, {"width", d.width},
                            {"height", d.height}, {"x", 0},     {"y", 0},              {"opacity", 1},
                            {"visible", true},   {"data", data}};
    };
    doc["layers"] = ordered_json::array({
        layer("tile_layer", [&](int c) { return Gid(TileNames::TileName(d.tiles[c])); }),
        layer("waffle_layer", [&](int c) { return d.waffles[c] == WAFFLE_TYPE::NONE ? 0 : Gid(TileNames::WaffleName(d.waffles[c])); }),
        layer("item_layer", [&](int c) { return d.items[c] == ITEM_TYPE::NONE ? 0 : Gid(TileNames::ItemName(d.items[c])); }),
        layer("cage_layer", [&](int c) { return d.cages[c] == CAGE_TYPE::NONE ? 0 : Gid(TileNames::CageName(d.cages[c])); }),
    });

    // Values are stored as strings, plain numbers included.
    ordered_json p;
    p["cookies"] = Join(d.cookieFlags, 6);
    p["cookies_weight"] = Join(d.cookieWeights, 6);
    if (d.hasGingerbread) {
        p["gingerbread"] = Join(d.gingerbreadFlags, 6);
        p["gingerbread_weight"] = Join(d.gingerbreadWeights, 6);
        p["gingerbread_max_on_board"] = std::to_string(d.gingerbreadMax);
        p["gingerbread_generate_marker"] = Join(d.gingerbreadMarkers);
    }
    p["moves"] = std::to_string(d.moves);
    // All four target keys are written, "0" for an unused slot. Otherwise it is type, amount and,
    // if not 0, colour: 18 waffle layers end in ",18", two treasures of number 1 in ",2,1".
    for (int s = 0; s < 4; ++s) {
        const DesignTarget& t = d.targets[s];
        p["target_" + std::to_string(s + 1)] =
            t.type == TARGET_TYPE::NONE ? std::string("0")
                                        : std::to_string(static_cast<int>(t.type)) + "," + std::to_string(t.amount) +
                                              (t.color ? "," + std::to_string(t.color) : std::string());
    }
    p["score_1_star"] = std::to_string(d.score1);
    p["score_2_star"] = std::to_string(d.score2);
    p["score_3_star"] = std::to_string(d.score3);
    p["cake"] = std::to_string(d.cake);
    p["target_text"] = d.targetText;
    // From here on an empty list or a zero leaves its key out.
    if (!d.collectColumnMarkers.empty()) p["collectible_collect_marker"] = Join(d.collectColumnMarkers);
    if (!d.collectNodeMarkers.empty()) p["collectible_collect_node_marker"] = Join(d.collectNodeMarkers);
    if (!d.collectibleGenerateMarkers.empty()) p["collectible_generate_marker"] = Join(d.collectibleGenerateMarkers);
    if (d.collectibleMaxOnBoard) p["collectible_max_on_board"] = std::to_string(d.collectibleMaxOnBoard);
    if (d.marshmallowMoreThanTarget) p["marshmallow_more_than_target"] = std::to_string(d.marshmallowMoreThanTarget);
    doc["properties"] = p;
    return doc.dump();
}
