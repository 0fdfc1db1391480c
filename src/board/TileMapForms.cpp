/*
 * Finds the first tileset's tiles and the map's properties in a parsed JSON document and replaces
 * either one, when it is an array, with an object keyed by id or by name. ReadEditorForms notes
 * the form of both, refuses a mix, then hands arrays to the converters and an object of tiles to a
 * duplicate check. Each converter builds its result beside the input and moves it in only after
 * every entry has passed. The first problem found ends the work with false and a message.
 */
#include "board/TileMapForms.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string_view>

using nlohmann::json;

const char* TileMapFormName(TileMapForm form) {
    switch (form) {
        case TileMapForm::OBJECT: return "object";
        case TileMapForm::ARRAY: return "array";
        default: return "absent";
    }
}

namespace {

// A null pointer means the key was not found and gives ABSENT. An empty array still counts as
// ARRAY, so it takes part in the mix check and becomes an empty object.
TileMapForm FormOf(const json* v) {
    if (v && v->is_array()) return TileMapForm::ARRAY;
    if (v && v->is_object()) return TileMapForm::OBJECT;
    return TileMapForm::ABSENT;  // a value of neither form is the parser's to refuse
}

// A tile id as decimal text or a whole number, 0 or more.
std::optional<long long> TileId(const json& v) {
    if (v.is_number_integer()) {
        // Unsigned values come through here too; one too large for long long turns negative in the
        // conversion and is refused with the other negatives.
        long long id = v.get<long long>();
        return id < 0 ? std::nullopt : std::optional<long long>(id);
    }
    if (!v.is_string()) return std::nullopt;
    std::string_view s = v.get_ref<const std::string&>();
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // from_chars takes no leading plus, so one is dropped first: " +07 " is trimmed to "+07", cut
    // to "07" and read as 7.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    long long id = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), id);
    // Parsing stops at the first character that is not a digit, so the end pointer must reach the
    // end of the text: "7a" yields 7 but stops at the "a" and is refused. A number out of range
    // sets ec.
    if (s.empty() || ec != std::errc() || p != s.data() + s.size() || id < 0) return std::nullopt;
    return id;
}

bool TilesToObject(json& tiles, std::string& error) {
    json byId = json::object();
    for (const json& entry : tiles) {
        if (!entry.is_object()) {
            error = "tileset \"tiles\" holds an entry that is not an object";
            return false;
        }
        auto idIt = entry.find("id");
        auto id = idIt == entry.end() ? std::nullopt : TileId(*idIt);
        if (!id) {
            error = "tileset \"tiles\" holds an entry without a tile id";
            return false;
        }
        // Writing the parsed number back gives each tile one spelling, so the ids 7 and "07" both
        // become the key "7" and meet in the duplicate test below.
        std::string key = std::to_string(*id);
        auto image = entry.find("image");
        if (image == entry.end() || !image->is_string()) {
            error = "tile " + key + " has no image";
            return false;
        }
        if (byId.contains(key)) {
            error = "tile id " + key + " appears twice";
            return false;
        }
        byId[key] = entry;
    }
    tiles = std::move(byId);
    return true;
}

// The object form cannot hold a key twice, but "7" and "07" are the same tile.
bool ObjectIdsUnique(const json& tiles, std::string& error) {
    std::set<long long> ids;
    for (auto it = tiles.begin(); it != tiles.end(); ++it) {
        // The key is wrapped as a JSON string so that TileId reads it by the same rules as an
        // array entry's id. A key that is no tile id is passed over here, not refused.
        auto id = TileId(json(it.key()));
        if (id && !ids.insert(*id).second) {
            error = "tile id " + std::to_string(*id) + " appears twice";
            return false;
        }
    }
    return true;
}

bool PropertiesToObject(json& props, std::string& error) {
    json byName = json::object();
    for (const json& entry : props) {
        if (!entry.is_object()) {
            error = "\"properties\" holds an entry that is not an object";
            return false;
        }
        auto name = entry.find("name");
        auto value = entry.find("value");
        if (name == entry.end() || !name->is_string() || value == entry.end()) {
            error = "\"properties\" holds an entry without a \"name\" and a \"value\"";
            return false;
        }
        const std::string& key = name->get_ref<const std::string&>();
        if (byName.contains(key)) {
            error = "property \"" + key + "\" appears twice";
            return false;
        }
        // The editor stores int, float and bool properties as JSON values; settings are read
        // through their text, so 20 reads as "20" and 20.5 as "20.5" (which no integer accepts).
        if (value->is_number() || value->is_boolean())
            byName[key] = value->dump();
        else
            byName[key] = *value;
    }
    props = std::move(byName);
    return true;
}

}  // namespace

bool ReadEditorForms(json& doc, TileMapForms& seen, std::string& error) {
    seen = {};
    json* tiles = nullptr;
    auto ts = doc.find("tilesets");
    // The empty test must come before [0]: on a non-const array, nlohmann's operator[] would add a
    // null element to the document instead of failing.
    if (ts != doc.end() && ts->is_array() && !ts->empty() && (*ts)[0].is_object()) {
        auto it = (*ts)[0].find("tiles");
        if (it != (*ts)[0].end()) tiles = &*it;
    }
    auto p = doc.find("properties");
    json* props = p == doc.end() ? nullptr : &*p;

    seen.tiles = FormOf(tiles);
    seen.properties = FormOf(props);
    // ABSENT goes with either form; only one array beside one object is a mix. Both forms are
    // already stored in `seen`, so the caller can report them after this refusal.
    if (seen.tiles != TileMapForm::ABSENT && seen.properties != TileMapForm::ABSENT && seen.tiles != seen.properties) {
        error = std::string("tileset \"tiles\" is in the ") + TileMapFormName(seen.tiles) + " form but \"properties\" in the " +
                TileMapFormName(seen.properties) + " form";
        return false;
    }
    // Tiles go first, so a refusal over the properties comes when a tiles array has already been
    // replaced in `doc`.
    if (seen.tiles == TileMapForm::ARRAY && !TilesToObject(*tiles, error)) return false;
    if (seen.tiles == TileMapForm::OBJECT && !ObjectIdsUnique(*tiles, error)) return false;
    if (seen.properties == TileMapForm::ARRAY && !PropertiesToObject(*props, error)) return false;
    return true;
}

bool ReadEditorForms(json& doc, std::string& error) {
    TileMapForms seen;
    return ReadEditorForms(doc, seen, error);
}
