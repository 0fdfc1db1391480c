// The tile-map editor saves a tileset's "tiles" and the map's "properties" as arrays of objects
// ({"id", "image"} and {"name", "type", "value"}); the level parser reads them as objects keyed by
// id and by name. This step turns the editor's arrays into those objects before the parse, so a
// level the editor saved loads like the one it opened.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

enum class TileMapForm { ABSENT, OBJECT, ARRAY };

struct TileMapForms {
    TileMapForm tiles = TileMapForm::ABSENT;       // of the first tileset
    TileMapForm properties = TileMapForm::ABSENT;  // of the map
};

// "object", "array" or "absent", for reports.
const char* TileMapFormName(TileMapForm form);

// Rewrites the array forms of `doc` in place into the object forms and says which forms it found.
// False with one line in `error` when the file mixes the two forms, repeats a tile id or a property
// name, has an entry that is not an object, a tile without an "image" or a property without a
// "name" and "value". Object forms are left as they are.
bool ReadEditorForms(nlohmann::json& doc, TileMapForms& seen, std::string& error);
bool ReadEditorForms(nlohmann::json& doc, std::string& error);
