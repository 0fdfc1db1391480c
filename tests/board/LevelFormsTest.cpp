// The tile-map editor saves "tiles" and "properties" as arrays of objects; the loader reads those
// and the object forms alike, and refuses a file that mixes them or is ambiguous.
#include <gtest/gtest.h>

#include <functional>

#include "board/LevelFixture.h"
#include "board/LevelLoader.h"
#include "platform/core/EngineFixture.h"
#include "platform/sys/SysTestSupport.h"

namespace {

using levelfixture::Level;
using nlohmann::json;

// The fixture's level as the editor writes it: tiles as {"id", "image", ...} and properties as
// {"name", "type", "value"}, both in the editor's order (by id, by name).
json EditorForms(json doc) {
    // doc is a by-value copy, so the caller's document keeps its object forms; the mixed-form
    // cases rely on this to take over one converted part.
    json tiles = json::array();
    // The ids are text keys here and come in text order, with "10" before "2"; hence the
    // conversion to a number and the sort below.
    for (auto& [id, tile] : doc["tilesets"][0]["tiles"].items())
        tiles.push_back({{"id", std::stoi(id)}, {"image", tile["image"]}, {"imageheight", 96}, {"imagewidth", 96}});
    std::sort(tiles.begin(), tiles.end(), [](const json& a, const json& b) { return a["id"] < b["id"]; });
    doc["tilesets"][0]["tiles"] = tiles;
    json props = json::array();
    // Names already come sorted, because nlohmann's default json keeps object keys in a sorted
    // map, so this array needs no sort.
    for (auto& [name, value] : doc["properties"].items())
        props.push_back({{"name", name}, {"type", "string"}, {"value", value}});
    doc["properties"] = props;
    return doc;
}

// Finds a tile in the editor's array form and returns a reference into doc, so a case can change
// it in place. In the object form the entries carry no id of their own and would not match. A
// missing tile throws, so that a case cannot pass without having changed anything.
json& TileEntry(json& doc, int id) {
    for (json& t : doc["tilesets"][0]["tiles"])
        if (t.is_object() && t.value("id", -1) == id) return t;
    throw std::runtime_error("no tile " + std::to_string(id));
}

// The same search among the editor's properties; in the object form the values are plain strings,
// which is_object skips.
json& Property(json& doc, const std::string& name) {
    for (json& p : doc["properties"])
        if (p.is_object() && p.value("name", "") == name) return p;
    throw std::runtime_error("no property " + name);
}

struct FormCase {
    const char* what;
    bool editor;                         // start from the editor's forms, else the object forms
    std::function<void(json&)> change;   // then this
    bool loads;
    int moves = 20;                      // what a good load reads
};

class LevelFormsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    }
    systest::LogCapture log;
    LevelLoader* loader = nullptr;
};

TEST_F(LevelFormsTest, BothFormsOfTilesAndPropertiesLoadTheSameLevelAndAmbiguousOnesFail) {
    // props and tiles wrap a change to one part into a change to the whole document. The inner
    // lambda captures f by value because the parameter is gone by the time the case runs.
    auto props = [](std::function<void(json&)> f) { return [f](json& d) { f(d["properties"]); }; };
    auto tiles = [](std::function<void(json&)> f) { return [f](json& d) { f(d["tilesets"][0]["tiles"]); }; };
    // Id 9 is the blue cookie's tile, which base uses at cell 0, so the changes to it hit a tile
    // in use. In the object form "9" and "09" are two different JSON keys for the same number,
    // which is how the id is repeated there.
    const FormCase cases[] = {
        {"object forms", false, {}, true},
        {"editor's array forms", true, {}, true},
        {"arrays in another order", true,
         [](json& d) {
             std::reverse(d["tilesets"][0]["tiles"].begin(), d["tilesets"][0]["tiles"].end());
             std::reverse(d["properties"].begin(), d["properties"].end());
         },
         true},
        {"an int property read through its text", true, [](json& d) { Property(d, "moves") = {{"name", "moves"}, {"type", "int"}, {"value", 31}}; }, true, 31},
        {"tile id given as text", true, [](json& d) { TileEntry(d, 9)["id"] = "9"; }, true},
        {"an editor property the game does not read", true,
         props([](json& p) { p.push_back({{"name", "designer"}, {"type", "class"}, {"value", json::object()}}); }), true},
        {"a float where an integer is needed", true, [](json& d) { Property(d, "moves")["value"] = 20.5; }, false},
        {"tiles as array, properties as object", false, [](json& d) { d["tilesets"][0]["tiles"] = EditorForms(d)["tilesets"][0]["tiles"]; }, false},
        {"tiles as object, properties as array", false, [](json& d) { d["properties"] = EditorForms(d)["properties"]; }, false},
        {"a repeated tile id", true, tiles([](json& t) { t.push_back({{"id", 9}, {"image", "green.png"}}); }), false},
        {"a repeated tile id in the object form", false, tiles([](json& t) { t["09"] = {{"image", "green.png"}}; }), false},
        {"a repeated property name", true, props([](json& p) { p.push_back({{"name", "moves"}, {"type", "string"}, {"value", "5"}}); }), false},
        {"a tile entry that is not an object", true, tiles([](json& t) { t.push_back("Tiles/cage_1.png"); }), false},
        {"a property entry that is not an object", true, props([](json& p) { p.push_back("moves=20"); }), false},
        {"a tile without an image", true, [](json& d) { TileEntry(d, 9).erase("image"); }, false},
        {"a tile without an id", true, [](json& d) { TileEntry(d, 9).erase("id"); }, false},
        {"a negative tile id", true, [](json& d) { TileEntry(d, 9)["id"] = -1; }, false},
        {"a property without a value", true, [](json& d) { Property(d, "cake").erase("value"); }, false},
    };

    // A 4 by 4 board with something in each layer, so that a layer lost or shifted on the way
    // shows: a hole at cell 3, a pass-through at 8, waffles of 1, 2 and 3 at cells 1, 5 and 10,
    // and a cage at cell 2.
    Level base;
    base.rows = {"bgo.", "xxmx", "-xxc", "hxGR"};
    base.waffles = {0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0};
    base.cages = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(loader->LoadLevelText(base.Text(), "object forms")) << loader->lastError();
    // Copies, not references, since later loads overwrite the loader's layers.
    const auto tileLayer = loader->tileLayerData;
    const auto itemLayer = loader->itemLayerData;
    const auto waffleLayer = loader->waffleLayerData;
    const auto cageLayer = loader->cageLayerData;

    // Differs from base in size and moves (3 by 2, 7 moves). Loading it before each case makes
    // sure that the values checked afterwards come from that case's load and not from the one
    // before.
    Level other;
    other.rows = {"ppp", "ppp"};
    other.props["moves"] = "7";
    for (const auto& c : cases) {
        ASSERT_TRUE(loader->LoadLevelText(other.Text(), "other")) << loader->lastError();
        json doc = c.editor ? EditorForms(base.Json()) : base.Json();
        // Some cases leave change empty, and calling an empty std::function throws.
        if (c.change) c.change(doc);
        bool ok = loader->LoadLevelText(doc.dump(), c.what);
        EXPECT_EQ(ok, c.loads) << c.what << ": " << loader->lastError();
        if (!ok) {
            EXPECT_FALSE(loader->lastError().empty()) << c.what;
            EXPECT_EQ(loader->moves, 7) << c.what << ": a failed load keeps the previous level";
            EXPECT_EQ(loader->column, 3) << c.what;
            continue;
        }
        EXPECT_EQ(loader->moves, c.moves) << c.what;
        EXPECT_EQ(loader->tileLayerData, tileLayer) << c.what;
        EXPECT_EQ(loader->itemLayerData, itemLayer) << c.what;
        EXPECT_EQ(loader->waffleLayerData, waffleLayer) << c.what;
        EXPECT_EQ(loader->cageLayerData, cageLayer) << c.what;
        EXPECT_EQ(loader->targetText, "Collect 10 blue cookies") << c.what;
        // The fixture writes six weights, but its "cookies" property has ones in the first four
        // places, and four weights are expected.
        EXPECT_EQ(loader->cookieWeight, (std::vector<int>{10, 10, 10, 10})) << c.what;
        EXPECT_EQ(loader->target1Amount, 10) << c.what;
        EXPECT_EQ(loader->score3Star, 3000) << c.what;
    }
}

}  // namespace
