/*
 * Turns the JSON text of a level file into a checked LevelData record, and holds the slot
 * accessors and the weighted pick used on such records. ParseLevel works in a fixed order, because
 * later steps need earlier ones: the board size gives the cell count, the tileset gives the kinds
 * the layer numbers stand for, and the properties are bounded by both. The property helpers share
 * one error string and the first failure ends the parse. The record is built in a local and handed
 * over only at the end.
 */
#include "board/LevelData.h"

#include <charconv>
#include <cstdint>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>

#include "board/ItemKind.h"
#include "board/TileMapForms.h"
#include "board/TileNames.h"

using nlohmann::json;

// Slots run from 1 to 4; any other number lands on the fourth target, so callers must keep to the
// range. The const overloads in the header go through these same switches.
TARGET_TYPE& LevelData::TargetType(int slot) {
    switch (slot) {
        case 1: return target1Type;
        case 2: return target2Type;
        case 3: return target3Type;
        default: return target4Type;
    }
}

int& LevelData::TargetAmount(int slot) {
    switch (slot) {
        case 1: return target1Amount;
        case 2: return target2Amount;
        case 3: return target3Amount;
        default: return target4Amount;
    }
}

int& LevelData::TargetColor(int slot) {
    switch (slot) {
        case 1: return target1Color;
        case 2: return target2Color;
        case 3: return target3Color;
        default: return target4Color;
    }
}

// The map is protected, so this friend is the read-only way in. The reference points into `data`
// and must not outlive it.
const std::map<std::string, std::string>& TileNameMap(const LevelData& data) { return data.names; }

// Negative weights count as 0, just as WeightedIndex skips them, so a draw below this sum always
// finds an index.
int PositiveWeightSum(const std::vector<int>& weights) {
    int sum = 0;
    for (int w : weights)
        if (w > 0) sum += w;
    return sum;
}

// Walks the list and takes each positive weight off r until r falls inside one. With weights 3, 0,
// 2 the draws 0 to 2 give index 0; a draw of 3 becomes 0 after the first weight, passes over the
// zero and gives index 2; a draw of 5 runs off the end and gives -1. Skipped entries keep their
// index, so the result also fits lists parallel to the weights.
int WeightedIndex(const std::vector<int>& weights, int r) {
    if (r < 0) return -1;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        if (r < weights[i]) return static_cast<int>(i);
        r -= weights[i];
    }
    return -1;
}

namespace {

// Strips blanks and tabs only; a line break stays and makes ParseInt refuse the text. The result
// is a view into the caller's string.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The whole text must be one int: " 7 " gives 7, while "7.5", "7a", an empty text and a number
// past the int range all give nothing.
std::optional<int> ParseInt(std::string_view s) {
    s = Trim(s);
    // from_chars accepts a leading minus but no plus, so the plus is taken off here.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Returns at least one item: an empty text gives one empty item, and "1,,2" gives three. What an
// empty item means is left to the caller; IntList skips it and IntItems refuses it. The items are
// views, valid only while the source text lives.
std::vector<std::string_view> Split(std::string_view s) {
    std::vector<std::string_view> items;
    size_t start = 0;
    while (true) {
        size_t comma = s.find(',', start);
        items.push_back(s.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return items;
}

// Numbers are read through their text form, so 7 and "7" both give 7 and 7.5 is refused.
std::optional<int> JsonInt(const json& v) {
    if (v.is_number_integer()) {
        auto i = v.get<long long>();
        // Compared as long long before narrowing, so 4294967297 is refused instead of turning into
        // 1.
        if (i < INT32_MIN || i > INT32_MAX) return std::nullopt;
        return static_cast<int>(i);
    }
    if (v.is_string()) return ParseInt(v.get_ref<const std::string&>());
    return std::nullopt;
}

// Bounds of every number a level file gives: far past what any authored level needs, and small
// enough that the board's sums and "+ 1"s cannot overflow.
constexpr int kMaxTileId = 4095;
// At most six colours enter a pool, so its weights add up to 6000000 at most and the int sum holds
// them.
constexpr int kMaxWeight = 1000000;
constexpr int kMaxMoves = 9999;
constexpr int kMaxAmount = 9999;
constexpr int kMaxTargetColour = 20;  // cookie colours 1..6, collectible numbers 1..20
constexpr int kMaxScore = 100000000;
constexpr int kMaxCake = 9999;

std::string RangeText(int lo, int hi) { return std::to_string(lo) + " to " + std::to_string(hi); }

// Typed access to the level's properties. It only borrows the JSON object and the error string, so
// both must outlive it, and `error` must be empty at the start because the methods test it to tell
// a missing optional property from a bad one.
struct Reader {
    const json& props;
    std::string& error;

    // nullptr when the property is absent.
    const std::string* Text(const char* key, bool required) {
        auto it = props.find(key);
        if (it == props.end()) {
            // Null alone does not say what happened: for an optional property it means absent when
            // `error` is still empty and a wrong type when it is not.
            if (required) error = std::string("missing property \"") + key + "\"";
            return nullptr;
        }
        if (!it->is_string()) {
            // A bare number is taken through its text; anything else is not a setting.
            if (it->is_number_integer()) {
                owned.push_back(std::to_string(it->get<long long>()));
                return &owned.back();
            }
            error = std::string("property \"") + key + "\" is not text";
            return nullptr;
        }
        return &it->get_ref<const std::string&>();
    }

    bool Int(const char* key, bool required, int& out, int lo, int hi) {
        const std::string* t = Text(key, required);
        // An absent optional property counts as success and leaves `out` at its default; so does a
        // blank one on the next line. A blank required property goes on to ParseInt and is refused
        // there.
        if (!t) return !required && error.empty();
        if (!required && Trim(*t).empty()) return true;
        auto v = ParseInt(*t);
        if (!v) {
            error = std::string("property \"") + key + "\" is not an integer: \"" + *t + "\"";
            return false;
        }
        if (!InRange(key, *v, lo, hi)) return false;
        out = *v;
        return true;
    }

    // Both ends are allowed.
    bool InRange(const char* key, int v, int lo, int hi) {
        if (v >= lo && v <= hi) return true;
        error = std::string("property \"") + key + "\" holds " + std::to_string(v) + ", outside " + RangeText(lo, hi);
        return false;
    }

    // Lists of integers whose empty items are skipped.
    bool IntList(const char* key, std::vector<int>& out) {
        // An absent list is fine and leaves `out` empty. "1,,3" gives 1 and 3. Values are not
        // bounded here; ParseLevel does that with AllBelow once the lists are read.
        const std::string* t = Text(key, false);
        if (!t) return error.empty();
        for (auto item : Split(*t)) {
            if (Trim(item).empty()) continue;
            auto v = ParseInt(item);
            if (!v) {
                error = std::string("property \"") + key + "\" holds a non-integer item \"" + std::string(item) + "\"";
                return false;
            }
            out.push_back(*v);
        }
        return true;
    }

    // Stricter than IntList because the position of an item carries meaning here: skipping the gap
    // in "1,,0" would move later flags to another colour. The key serves only for the error line.
    bool IntItems(const char* key, std::string_view text, std::vector<int>& out) {
        for (auto item : Split(text)) {
            auto v = ParseInt(item);
            if (!v) {
                error = std::string("property \"") + key + "\" holds a non-integer item \"" + std::string(item) + "\"";
                return false;
            }
            out.push_back(*v);
        }
        return true;
    }

    // A deque keeps its elements in place on push_back. ParseLevel still holds the pointer to
    // "cookies" while it reads "cookies_weight", and a growing vector could leave that pointer
    // dangling.
    std::deque<std::string> owned;  // stable addresses for numbers given as text
};

// Accepts 0 to limit - 1, and an empty list.
bool AllBelow(const std::vector<int>& values, int limit) {
    for (int v : values)
        if (v < 0 || v >= limit) return false;
    return true;
}

// Flags and weights by colour position: flag 1 at p adds colour p + 1.
bool ReadColourPool(Reader& r, const char* flagsKey, std::string_view flags, const char* weightsKey,
                    std::string_view weights, std::vector<int>& colours, std::vector<int>& weightOut) {
    // Flags "1,0,1" with weights "5,9,2" give colours 1 and 3 with weights 5 and 2. The two output
    // lists stay parallel, which is what lets a weighted index pick a colour.
    std::vector<int> f, w;
    if (!r.IntItems(flagsKey, flags, f)) return false;
    auto wItems = Split(weights);
    if (wItems.size() < f.size()) {
        r.error = std::string("property \"") + weightsKey + "\" has fewer items than \"" + flagsKey + "\"";
        return false;
    }
    // Surplus weights are cut off before parsing, so even text among them does not matter; too few
    // were refused above.
    wItems.resize(f.size());
    for (auto item : wItems) {
        auto v = ParseInt(item);
        if (!v) {
            r.error = std::string("property \"") + weightsKey + "\" holds a non-integer item \"" + std::string(item) + "\"";
            return false;
        }
        w.push_back(*v);
    }
    // Each position is checked, also those whose flag is 0 and those past the sixth, which the
    // next loop ignores.
    for (size_t p = 0; p < f.size(); ++p)
        if (!r.InRange(flagsKey, f[p], 0, 1) || !r.InRange(weightsKey, w[p], 0, kMaxWeight)) return false;
    for (size_t p = 0; p < f.size() && p < 6; ++p) {
        if (f[p] != 1) continue;
        colours.push_back(static_cast<int>(p) + 1);
        weightOut.push_back(w[p]);
    }
    return true;
}

}  // namespace

bool ParseLevel(std::string_view text, LevelData& out, std::string& error) {
    error.clear();
    // With exceptions switched off, malformed text comes back as a discarded value, tested below.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Comes before any field is read, so everything below sees the document as this call leaves
    // it.
    if (!ReadEditorForms(doc, error)) return false;

    LevelData d;
    auto w = doc.contains("width") ? JsonInt(doc["width"]) : std::nullopt;
    auto h = doc.contains("height") ? JsonInt(doc["height"]) : std::nullopt;
    if (!w || !h) {
        error = "\"width\" and \"height\" must be integers";
        return false;
    }
    // Caps the board at 64 x 64 = 4096 cells, so the cell count later fits an int with ease.
    if (*w <= 0 || *h <= 0 || *w > 64 || *h > 64) {
        error = "board size out of range";
        return false;
    }
    d.column = *w;
    d.row = *h;

    // Tileset: only the first one counts.
    auto ts = doc.find("tilesets");
    if (ts == doc.end() || !ts->is_array() || ts->empty() || !(*ts)[0].is_object()) {
        error = "missing \"tilesets\"";
        return false;
    }
    const json& tileset = (*ts)[0];
    // A tileset without "tiles" is accepted; the map then stays empty and layers can use only
    // number 0.
    auto tiles = tileset.find("tiles");
    if (tiles != tileset.end()) {
        if (!tiles->is_object()) {
            error = "tileset \"tiles\" is not an object";
            return false;
        }
        for (auto it = tiles->begin(); it != tiles->end(); ++it) {
            auto id = ParseInt(it.key());
            if (!id || *id < 0 || *id > kMaxTileId) {
                error = "tile id \"" + it.key() + "\" is not a number from " + RangeText(0, kMaxTileId);
                return false;
            }
            if (!it->is_object() || !it->contains("image") || !(*it)["image"].is_string()) {
                error = "tile " + it.key() + " has no image";
                return false;
            }
            // The key is rebuilt from the parsed number, so "07" and "7" are the same tile;
            // emplace keeps whichever comes first.
            d.names.emplace(std::to_string(*id), TileNames::BaseName((*it)["image"].get_ref<const std::string&>()));
        }
    }
    // Kinds by tile number for the layer loop: one lookup per tile instead of one per cell.
    struct Kinds {
        // Tells a tile the tileset has, even one whose kinds are all NONE, from a gap between ids.
        bool known = false;
        TILE_TYPE tile = TILE_TYPE::NONE;
        WAFFLE_TYPE waffle = WAFFLE_TYPE::NONE;
        ITEM_TYPE item = ITEM_TYPE::NONE;
        CAGE_TYPE cage = CAGE_TYPE::NONE;
    };
    // Number 0 is the empty cell: known, with each kind NONE.
    std::vector<Kinds> byNumber(1);
    byNumber[0].known = true;
    for (const auto& [id, name] : d.names) {
        // Layers store the tile id plus one, since 0 is taken by the empty cell; id 4 appears in a
        // layer as 5.
        const int number = *ParseInt(id) + 1;  // ids were checked above, so this stays in range
        // The map is sorted as text, "10" before "2", so numbers arrive out of order and the table
        // must grow only when needed. Slots in between stay unknown.
        if (static_cast<int>(byNumber.size()) <= number) byNumber.resize(number + 1);
        byNumber[number] = {true, TileNames::TileType(name), TileNames::WaffleType(name), TileNames::ItemType(name),
                            TileNames::CageType(name)};
    }

    // Layers.
    auto layers = doc.find("layers");
    if (layers == doc.end() || !layers->is_array()) {
        error = "missing \"layers\"";
        return false;
    }
    bool seen[4] = {false, false, false, false};
    static const char* kLayerNames[4] = {"tile_layer", "waffle_layer", "item_layer", "cage_layer"};
    for (const json& layer : *layers) {
        if (!layer.is_object() || !layer.contains("name") || !layer["name"].is_string()) continue;
        const std::string& name = layer["name"].get_ref<const std::string&>();
        int which = -1;
        for (int k = 0; k < 4; ++k)
            if (name == kLayerNames[k]) which = k;
        // Layers with other names are passed over, not refused.
        if (which < 0) continue;
        seen[which] = true;
        if (!layer.contains("data") || !layer["data"].is_array()) {
            error = "layer \"" + name + "\" has no data";
            return false;
        }
        for (const json& cell : layer["data"]) {
            auto n = JsonInt(cell);
            if (!n || *n < 0) {
                error = "layer \"" + name + "\" holds a value that is not a tile number";
                return false;
            }
            // The size test must come first, as it guards the index in the second half.
            if (*n >= static_cast<int>(byNumber.size()) || !byNumber[*n].known) {
                error = "layer \"" + name + "\" uses tile " + std::to_string(*n) + ", which the tileset lacks";
                return false;
            }
            const Kinds& kinds = byNumber[*n];
            switch (which) {
                case 0: d.tileLayerData.push_back(kinds.tile); break;
                case 1: d.waffleLayerData.push_back(kinds.waffle); break;
                case 2: d.itemLayerData.push_back(kinds.item); break;
                default: d.cageLayerData.push_back(kinds.cage); break;
            }
        }
    }
    const size_t cells = static_cast<size_t>(d.column) * d.row;
    const size_t sizes[4] = {d.tileLayerData.size(), d.waffleLayerData.size(), d.itemLayerData.size(),
                             d.cageLayerData.size()};
    for (int k = 0; k < 4; ++k) {
        // Cells of layers with the same name pile up in one list, so a 9 x 9 layer given twice
        // holds 162 cells instead of 81 and is refused.
        if (!seen[k] || sizes[k] != cells) {
            error = std::string("layer \"") + kLayerNames[k] + "\" must hold width x height = " + std::to_string(cells) +
                    " cells, holds " + std::to_string(sizes[k]);
            return false;
        }
    }

    // Properties, in the order the game reads them.
    auto props = doc.find("properties");
    if (props == doc.end() || !props->is_object()) {
        error = "missing \"properties\"";
        return false;
    }
    Reader r{*props, error, {}};

    const std::string* cookies = r.Text("cookies", true);
    // Read only when the first text was found, so the error line names the first problem.
    const std::string* cookieWeights = cookies ? r.Text("cookies_weight", true) : nullptr;
    if (!cookies || !cookieWeights) return false;
    if (!ReadColourPool(r, "cookies", *cookies, "cookies_weight", *cookieWeights, d.usingColors, d.cookieWeight))
        return false;
    // Built in the order of usingColors, so one index serves colours, cookies and weights alike.
    for (int c : d.usingColors) d.usingCookies.push_back(ItemKind::CookieOfColor(c));
    // Also catches a file with no colour flagged, whose weight list is empty and sums to 0.
    if (PositiveWeightSum(d.cookieWeight) <= 0) {
        error = "no cookie colour has a weight above 0";
        return false;
    }

    const std::string* ginger = r.Text("gingerbread", false);
    const std::string* gingerWeights = r.Text("gingerbread_weight", false);
    // Both texts are optional, so null is allowed and only `error` shows a failure.
    if (!error.empty()) return false;
    // Without both texts the gingerbread lists stay empty. Unlike cookies, a pool with no positive
    // weight is accepted.
    if (ginger && !ginger->empty() && gingerWeights && !gingerWeights->empty()) {
        std::vector<int> colours;
        if (!ReadColourPool(r, "gingerbread", *ginger, "gingerbread_weight", *gingerWeights, colours,
                            d.gingerbreadWeight))
            return false;
        for (int c : colours) d.usingGingerbreads.push_back(ItemKind::GingerbreadOfColor(c));
    }
    const int cellCount = static_cast<int>(cells);
    if (!r.Int("gingerbread_max_on_board", false, d.maxGingerbread, 0, cellCount)) return false;
    if (!r.IntList("gingerbread_generate_marker", d.gingerbreadMarkers)) return false;
    if (!r.Int("moves", true, d.moves, 0, kMaxMoves)) return false;

    for (int slot = 1; slot <= 4; ++slot) {
        std::string key = "target_" + std::to_string(slot);
        const std::string* t = r.Text(key.c_str(), true);
        if (!t) return false;
        auto items = Split(*t);
        // Fewer than two items means an unused slot: it keeps type NONE and amount 0, and its text
        // is not parsed.
        if (items.size() < 2) continue;
        std::vector<int> v;
        if (!r.IntItems(key.c_str(), *t, v)) return false;
        // An unlisted type number becomes NONE instead of an error, though its amount is still
        // checked and stored. The test precedes the cast, so the enum does not take a value
        // outside the range.
        TARGET_TYPE type = (v[0] >= 1 && v[0] <= TARGET_TYPE_LAST) ? static_cast<TARGET_TYPE>(v[0]) : TARGET_TYPE::NONE;
        if (!r.InRange(key.c_str(), v[1], 0, kMaxAmount)) return false;
        if (v.size() == 3 && !r.InRange(key.c_str(), v[2], 0, kMaxTargetColour)) return false;
        d.TargetType(slot) = type;
        d.TargetAmount(slot) = v[1];
        // A colour is taken only from a text of exactly three items.
        if (v.size() == 3) d.TargetColor(slot) = v[2];
        // A cookie target needs a real colour, so a missing or zero one becomes 1.
        if (type == TARGET_TYPE::COOKIE && d.TargetColor(slot) == 0) d.TargetColor(slot) = 1;
    }

    if (!r.Int("score_1_star", true, d.score1Star, 0, kMaxScore) ||
        !r.Int("score_2_star", true, d.score2Star, 0, kMaxScore) ||
        !r.Int("score_3_star", true, d.score3Star, 0, kMaxScore))
        return false;
    // Equal thresholds pass, but the first must be above 0 although the range check let 0 through.
    if (!(0 < d.score1Star && d.score1Star <= d.score2Star && d.score2Star <= d.score3Star)) {
        error = "star scores must keep 0 < score_1_star <= score_2_star <= score_3_star";
        return false;
    }
    if (!r.Int("cake", true, d.cake, 0, kMaxCake)) return false;
    const std::string* targetText = r.Text("target_text", true);
    if (!targetText) return false;
    d.targetText = *targetText;

    if (!r.IntList("collectible_collect_marker", d.collectibleCollectColumnMarkers) ||
        !r.IntList("collectible_collect_node_marker", d.collectibleCollectNodeMarkers) ||
        !r.IntList("collectible_generate_marker", d.collectibleGenerateMarkers) ||
        !r.Int("collectible_max_on_board", false, d.collectibleMaxOnBoard, 0, cellCount) ||
        !r.Int("marshmallow_more_than_target", false, d.marshmallowMoreThanTarget, 0, cellCount))
        return false;

    if (!AllBelow(d.gingerbreadMarkers, d.column) || !AllBelow(d.collectibleCollectColumnMarkers, d.column) ||
        !AllBelow(d.collectibleGenerateMarkers, d.column)) {
        error = "a column marker lies outside the board's columns";
        return false;
    }
    // These markers are cell indexes as CellIndex counts them: on a board 9 wide, row 2 and column
    // 3 give 21.
    if (!AllBelow(d.collectibleCollectNodeMarkers, static_cast<int>(cells))) {
        error = "a cell marker lies outside the board";
        return false;
    }

    // The only write to `out`, made after the last check.
    out = std::move(d);
    return true;
}
