/*
 * Checks how level text becomes the loader's public fields, how its weighted random draws behave,
 * and what is left after a failed load. Most tests fill a Level fixture, turn it into text and
 * pass it to LoadLevelText, then compare the fields; two go through LoadLevel and read files by
 * level number. A load either replaces the data or returns false, sets lastError and leaves the
 * earlier level in place. The draw tests need a loaded level first and fix the random seed, so
 * their counts repeat from run to run.
 */
#include <gtest/gtest.h>

#include <map>

#include "board/LevelFixture.h"
#include "board/LevelLoader.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/Random.h"
#include "platform/sys/Resources.h"
#include "platform/sys/SysTestSupport.h"

namespace {

using levelfixture::Level;

// Gives each test a fresh engine with one LevelLoader on its own object. The base SetUp has to run
// first because GameObject::Create needs the engine.
class LevelLoaderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    }
    void TearDown() override {
        // Resource roots outlive a single test, so a folder added by one test is dropped here
        // before another test could find levels in it.
        Resources::ClearAddedRoots();
        EngineFixture::TearDown();
    }
    // Goes straight from the fixture to the parser without touching the disk. Tests that must
    // damage the JSON itself call LoadLevelText directly instead.
    bool Load(const Level& l) { return loader->LoadLevelText(l.Text(), "fixture"); }

    // As a member it exists before SetUp runs, so messages logged by the loader can be searched
    // from the start.
    systest::LogCapture log;
    // Not owned here: the component belongs to the object created in SetUp.
    LevelLoader* loader = nullptr;
};

TEST_F(LevelLoaderTest, ReadsSizeLayersAndSettings) {
    Level l;
    // Each character is one cell, read row by row, so this board is 3 wide and 2 high and cell 4
    // is the x in the second row. The dot becomes a hole, the x a random cookie on a normal tile,
    // and the dash a pass-through tile with no item.
    l.rows = {"bgo", ".x-"};
    l.waffles = {0, 2, 0, 0, 3, 0};
    l.cages = {1, 0, 0, 0, 0, 0};
    l.props["moves"] = "17";
    // Flags and weights are matched by position, and only the kinds switched on are kept.
    // Positions 1 and 4 are on, so the lists become GINGERBREAD_1 and GINGERBREAD_4 with weights 3
    // and 7.
    l.props["gingerbread"] = "1,0,0,1,0,0";
    l.props["gingerbread_weight"] = "3,0,0,7,0,0";
    l.props["gingerbread_max_on_board"] = "2";
    // The empty piece between the two commas is skipped and not read as 0, so the result is {0,
    // 2}.
    l.props["gingerbread_generate_marker"] = "0,,2";
    l.props["collectible_collect_marker"] = "1";
    l.props["collectible_collect_node_marker"] = "4,5";
    // An empty property is valid and gives an empty list. It is not the same as a missing or
    // malformed one.
    l.props["collectible_generate_marker"] = "";
    l.props["collectible_max_on_board"] = "3";
    l.props["marshmallow_more_than_target"] = "1";
    ASSERT_TRUE(Load(l)) << loader->lastError();

    EXPECT_EQ(loader->column, 3);
    EXPECT_EQ(loader->row, 2);
    EXPECT_EQ(loader->moves, 17);
    // Light and dark tiles alternate like a chessboard: the first row is light, dark, light, and
    // cell 4 in the second row is light again.
    EXPECT_EQ(loader->tileLayerData, (std::vector<TILE_TYPE>{TILE_TYPE::LIGHT_TILE, TILE_TYPE::DARD_TILE,
                                                             TILE_TYPE::LIGHT_TILE, TILE_TYPE::NONE,
                                                             TILE_TYPE::LIGHT_TILE, TILE_TYPE::PASS_THROUGH}));
    EXPECT_EQ(loader->itemLayerData, (std::vector<ITEM_TYPE>{ITEM_TYPE::COOKIE_1, ITEM_TYPE::COOKIE_2, ITEM_TYPE::COOKIE_3,
                                                             ITEM_TYPE::NONE, ITEM_TYPE::COOKIE_RAMDOM, ITEM_TYPE::NONE}));
    EXPECT_EQ(loader->waffleLayerData[1], WAFFLE_TYPE::WAFFLE_2);
    EXPECT_EQ(loader->waffleLayerData[4], WAFFLE_TYPE::WAFFLE_3);
    EXPECT_EQ(loader->cageLayerData[0], CAGE_TYPE::CAGE_1);
    EXPECT_EQ(loader->cageLayerData[1], CAGE_TYPE::NONE);
    EXPECT_EQ(loader->usingGingerbreads, (std::vector<ITEM_TYPE>{ITEM_TYPE::GINGERBREAD_1, ITEM_TYPE::GINGERBREAD_4}));
    EXPECT_EQ(loader->gingerbreadWeight, (std::vector<int>{3, 7}));
    EXPECT_EQ(loader->maxGingerbread, 2);
    EXPECT_EQ(loader->gingerbreadMarkers, (std::vector<int>{0, 2}));
    EXPECT_EQ(loader->collectibleCollectColumnMarkers, (std::vector<int>{1}));
    EXPECT_EQ(loader->collectibleCollectNodeMarkers, (std::vector<int>{4, 5}));
    EXPECT_TRUE(loader->collectibleGenerateMarkers.empty());
    EXPECT_EQ(loader->collectibleMaxOnBoard, 3);
    EXPECT_EQ(loader->marshmallowMoreThanTarget, 1);
    // The score, text and cake values below are not set in this test, so they come from the
    // fixture's defaults. Changing those defaults means changing these numbers too.
    EXPECT_EQ(loader->score1Star, 1000);
    EXPECT_EQ(loader->score3Star, 3000);
    EXPECT_EQ(loader->targetText, "Collect 10 blue cookies");
    EXPECT_EQ(loader->cake, 1);
}

// One target property and the three fields it must produce.
struct TargetCase {
    std::string text;
    TARGET_TYPE type;
    int amount, color;
};

// The text is kind, amount and an optional third number. A cookie target without a third number
// gets colour 1, as in 2,15, while 4, 12 shows that a space after the comma is accepted. An
// unknown kind such as 14 still loads, as NONE with its amount kept, and the extra fields in
// 9,4,2,8 leave the cage colour at 0.
TEST_F(LevelLoaderTest, TargetTexts) {
    const TargetCase cases[] = {
        {"0", TARGET_TYPE::NONE, 0, 0},          {"", TARGET_TYPE::NONE, 0, 0},
        {"2,15", TARGET_TYPE::COOKIE, 15, 1},    {"2,15,4", TARGET_TYPE::COOKIE, 15, 4},
        {"14,3", TARGET_TYPE::NONE, 3, 0},       {"0,3", TARGET_TYPE::NONE, 3, 0},
        {"5,2,17", TARGET_TYPE::COLLECTIBLE, 2, 17}, {"4, 12", TARGET_TYPE::WAFFLE, 12, 0},
        {"9,4,2,8", TARGET_TYPE::CAGE, 4, 0},    {"1,0", TARGET_TYPE::SCORE, 0, 0},
    };
    for (const auto& c : cases) {
        Level l;
        // Only the second target is varied, so the rest of the level stays valid and a failed load
        // points to this text.
        l.props["target_2"] = c.text;
        ASSERT_TRUE(Load(l)) << c.text << ": " << loader->lastError();
        EXPECT_EQ(loader->target2Type, c.type) << c.text;
        EXPECT_EQ(loader->target2Amount, c.amount) << c.text;
        EXPECT_EQ(loader->target2Color, c.color) << c.text;
    }
}

TEST_F(LevelLoaderTest, CookieFlagsPickColoursAndWeights) {
    Level l;
    l.props["cookies"] = "1,1,0,1,0,1";
    // Weights are packed in the same order as the colours in use. Colours 1, 2, 4 and 6 take the
    // numbers at those positions, so 10,10,0,5,0,5 becomes {10, 10, 5, 5}, and index 2 of both
    // lists refers to colour 4.
    l.props["cookies_weight"] = "10,10,0,5,0,5";
    ASSERT_TRUE(Load(l));
    EXPECT_EQ(loader->usingCookies,
              (std::vector<ITEM_TYPE>{ITEM_TYPE::COOKIE_1, ITEM_TYPE::COOKIE_2, ITEM_TYPE::COOKIE_4, ITEM_TYPE::COOKIE_6}));
    EXPECT_EQ(loader->usingColors, (std::vector<int>{1, 2, 4, 6}));
    EXPECT_EQ(loader->cookieWeight, (std::vector<int>{10, 10, 5, 5}));

    // Flags past the sixth are ignored, but their weights must still be integers.
    l.props["cookies"] = "1,1,1,0,0,0,1";
    l.props["cookies_weight"] = "1,1,1,1,1,1,1";
    // The same loader is used again, so this also shows that the colour list is replaced:
    // appending would leave the earlier 1, 2, 4, 6 in front.
    ASSERT_TRUE(Load(l));
    EXPECT_EQ(loader->usingColors, (std::vector<int>{1, 2, 3}));
}

// Calls the chosen member function n times and counts the results. Taking a member pointer lets
// cookies and gingerbread share the loop; RandomColor returns an int and is counted separately. A
// kind that never came up has no entry, so the size of the map is the number of different kinds
// drawn.
std::map<ITEM_TYPE, int> Draw(LevelLoader* loader, int n, ITEM_TYPE (LevelLoader::*draw)()) {
    std::map<ITEM_TYPE, int> counts;
    for (int i = 0; i < n; ++i) ++counts[(loader->*draw)()];
    return counts;
}

// A kind's share is its weight over the sum of the weights in use. The cookies sum to 10 + 10 + 5
// + 5 = 30, giving 10/30 = 1/3 and 5/30 = 1/6; the gingerbreads sum to 4, giving the third kind
// 3/4.
TEST_F(LevelLoaderTest, WeightedDrawsFollowTheWeights) {
    Level l;
    l.props["cookies"] = "1,1,0,1,0,1";
    l.props["cookies_weight"] = "10,10,0,5,0,5";
    l.props["gingerbread"] = "0,1,1,0,0,0";
    l.props["gingerbread_weight"] = "0,1,3,0,0,0";
    ASSERT_TRUE(Load(l));
    // With a fixed seed a run cannot fail by bad luck. At 60000 draws the standard deviation of a
    // share is about 0.002, so the tolerance of 0.01 leaves wide room but still catches a wrong
    // weight.
    Random::InitState(1234);
    const int n = 60000;
    auto cookies = Draw(loader, n, &LevelLoader::RandomCookie);
    // The size is compared before the lookups below, because operator[] would add a missing kind
    // with a count of 0 and so hide its absence.
    EXPECT_EQ(cookies.size(), 4u);
    EXPECT_NEAR(cookies[ITEM_TYPE::COOKIE_1] / double(n), 1.0 / 3, 0.01);
    EXPECT_NEAR(cookies[ITEM_TYPE::COOKIE_2] / double(n), 1.0 / 3, 0.01);
    EXPECT_NEAR(cookies[ITEM_TYPE::COOKIE_4] / double(n), 1.0 / 6, 0.01);
    EXPECT_NEAR(cookies[ITEM_TYPE::COOKIE_6] / double(n), 1.0 / 6, 0.01);

    auto ginger = Draw(loader, n, &LevelLoader::RandomGingerbread);
    EXPECT_EQ(ginger.size(), 2u);
    EXPECT_NEAR(ginger[ITEM_TYPE::GINGERBREAD_3] / double(n), 0.75, 0.01);

    std::map<int, int> colours;
    // Colours must follow the cookie weights too: colour 4 has weight 5 of 30, so 1/6 is expected.
    for (int i = 0; i < n; ++i) ++colours[loader->RandomColor()];
    EXPECT_EQ(colours.size(), 4u);
    EXPECT_NEAR(colours[4] / double(n), 1.0 / 6, 0.01);
}

// A flag of 1 puts the colour in usingColors even when its weight is 0. The remaining weights, 10
// + 10 + 10, are what the draw picks from, so colour 2 must not appear.
TEST_F(LevelLoaderTest, ColourWithWeightZeroIsUsedButNeverDrawn) {
    Level l;
    l.props["cookies"] = "1,1,1,1,0,0";
    l.props["cookies_weight"] = "10,0,10,10,0,0";
    ASSERT_TRUE(Load(l));
    EXPECT_EQ(loader->usingColors, (std::vector<int>{1, 2, 3, 4}));
    Random::InitState(7);
    auto cookies = Draw(loader, 5000, &LevelLoader::RandomCookie);
    // count() is used here because operator[] would insert COOKIE_2 and make the size below 4
    // instead of 3.
    EXPECT_EQ(cookies.count(ITEM_TYPE::COOKIE_2), 0u);
    EXPECT_EQ(cookies.size(), 3u);
}

// The call replaces the level's own colours and weights with all six colours at equal weight, so
// each should come up about 10000 times in 60000 draws.
TEST_F(LevelLoaderTest, FullColoursForTheBonusSweepAreEven) {
    ASSERT_TRUE(Load(Level{}));
    loader->SetFull_CookieAndCookieWeight();
    EXPECT_EQ(loader->usingColors, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    Random::InitState(99);
    const int n = 60000;
    std::map<int, int> colours;
    for (int i = 0; i < n; ++i) ++colours[loader->RandomColor()];
    for (int k = 1; k <= 6; ++k) EXPECT_NEAR(colours[k] / double(n), 1.0 / 6, 0.01) << k;
}

// With no level loaded there are no weights to draw from. The draws must then return NONE or 0 and
// not index into an empty list.
TEST_F(LevelLoaderTest, NothingToDrawBeforeAnyLevel) {
    EXPECT_EQ(loader->RandomCookie(), ITEM_TYPE::NONE);
    EXPECT_EQ(loader->RandomColor(), 0);
    EXPECT_EQ(loader->RandomGingerbread(), ITEM_TYPE::NONE);
}

// One way to break a valid level. spoil edits the properties before the JSON is built and
// spoilJson edits the finished document; an empty function means that stage is left alone.
struct Malformed {
    const char* what;
    std::function<void(Level&)> spoil;
    std::function<void(nlohmann::json&)> spoilJson;
};

// Loading must be all or nothing, since a game that fails to load a level goes on with the data it
// already has. A good level is loaded once, then each broken one is tried on the same loader and
// the old values are compared again.
TEST_F(LevelLoaderTest, MalformedFileFailsAndKeepsThePreviousLevel) {
    // Both helpers return a function that captures its arguments by value. The pointers stay valid
    // because they point to string literals.
    auto drop = [](const char* key) { return [key](Level& l) { l.props.erase(key); }; };
    auto set = [](const char* key, const char* value) { return [key, value](Level& l) { l.props[key] = value; }; };
    const Malformed cases[] = {
        {"no cookies", drop("cookies"), {}},
        {"no cookie weights", drop("cookies_weight"), {}},
        {"no moves", drop("moves"), {}},
        {"no target_3", drop("target_3"), {}},
        {"no score_2_star", drop("score_2_star"), {}},
        {"no cake", drop("cake"), {}},
        {"no target text", drop("target_text"), {}},
        {"moves not an integer", set("moves", "twenty"), {}},
        {"moves a fraction", set("moves", "20.5"), {}},
        {"target amount not an integer", set("target_1", "2,ten,1"), {}},
        {"weight not an integer", set("cookies_weight", "10,x,10,10,10,10"), {}},
        {"weights shorter than flags", set("cookies_weight", "10,10,10"), {}},
        {"every weight 0", set("cookies_weight", "0,0,0,0,9,9"), {}},
        {"gingerbread marker past the columns", set("gingerbread_generate_marker", "4"), {}},
        {"collect column marker negative", set("collectible_collect_marker", "-1"), {}},
        {"collect cell marker past the board", set("collectible_collect_node_marker", "16"), {}},
        {"generate marker past the columns", set("collectible_generate_marker", "0,9"), {}},
        {"first star at 0", set("score_1_star", "0"), {}},
        {"second star below the first", set("score_2_star", "900"), {}},
        {"third star below the second", set("score_3_star", "1999"), {}},
        {"short layer", {}, [](nlohmann::json& j) { j["layers"][2]["data"].erase(0); }},
        {"missing layer", {}, [](nlohmann::json& j) { j["layers"].erase(3); }},
        {"tile number without a tileset entry", {}, [](nlohmann::json& j) { j["layers"][2]["data"][5] = 99; }},
        {"layer value not a number", {}, [](nlohmann::json& j) { j["layers"][0]["data"][0] = "light"; }},
        {"no width", {}, [](nlohmann::json& j) { j.erase("width"); }},
        {"no properties", {}, [](nlohmann::json& j) { j.erase("properties"); }},
        {"no tileset", {}, [](nlohmann::json& j) { j.erase("tilesets"); }},
        {"not JSON", {}, [](nlohmann::json& j) { j = "{\"width\":"; }},
        // Numbers outside their bounds.
        {"tile id at the integer limit", {},
         [](nlohmann::json& j) { j["tilesets"][0]["tiles"]["2147483647"] = {{"image", "blue.png"}}; }},
        {"tile id past the tileset bound", {},
         [](nlohmann::json& j) { j["tilesets"][0]["tiles"]["4096"] = {{"image", "blue.png"}}; }},
        {"layer number past the integer range", {},
         [](nlohmann::json& j) { j["layers"][2]["data"][0] = 99999999999LL; }},
        {"moves past the bound", set("moves", "10000"), {}},
        {"moves negative", set("moves", "-1"), {}},
        {"moves past the integer range", set("moves", "2147483648"), {}},
        {"cookie flag 2", set("cookies", "1,1,2,1,0,0"), {}},
        {"cookie weight at the integer limit", set("cookies_weight", "2147483647,2147483647,10,10,10,10"), {}},
        {"cookie weight negative", set("cookies_weight", "10,-5,10,10,10,10"), {}},
        {"gingerbread weight past the bound", [](Level& l) {
             // The kind is switched on together with its weight, so the number refused belongs to
             // a gingerbread that is in use.
             l.props["gingerbread"] = "1,0,0,0,0,0";
             l.props["gingerbread_weight"] = "1000001,0,0,0,0,0";
         }, {}},
        {"target amount negative", set("target_1", "2,-10,1"), {}},
        {"target amount past the bound", set("target_1", "2,10000,1"), {}},
        {"target colour past the collectibles", set("target_1", "5,2,21"), {}},
        {"target colour negative", set("target_1", "2,10,-1"), {}},
        {"third star past the bound", set("score_3_star", "100000001"), {}},
        {"cake negative", set("cake", "-1"), {}},
        {"gingerbread maximum past the board", set("gingerbread_max_on_board", "17"), {}},
        {"collectible maximum negative", set("collectible_max_on_board", "-1"), {}},
        {"marshmallow allowance past the board", set("marshmallow_more_than_target", "2147483647"), {}},
    };

    Level good;
    good.props["moves"] = "33";
    ASSERT_TRUE(Load(good));
    // This is a copy of the vector, not a reference. A reference would follow the loader's changes
    // and the comparison below could not fail.
    const auto layers = loader->itemLayerData;
    for (const auto& c : cases) {
        Level bad;
        // The spoilt level carries 44 moves and its own first row, so a loader that stored fields
        // before finishing its checks would show it in the comparisons below.
        bad.props["moves"] = "44";
        bad.rows = {"bbgx", "xxxx", "xxxx", "xxxx"};
        if (c.spoil) c.spoil(bad);
        nlohmann::json j = bad.Json();
        if (c.spoilJson) c.spoilJson(j);
        // The case that is not JSON replaces the document with a string. Its raw text has to be
        // taken out, because dump() would put quotes round it and produce valid JSON.
        std::string text = j.is_string() ? j.get<std::string>() : j.dump();
        EXPECT_FALSE(loader->LoadLevelText(text, c.what)) << c.what;
        // Nothing resets the message between cases, so this shows that an error is present, not
        // which case wrote it.
        EXPECT_FALSE(loader->lastError().empty()) << c.what;
        EXPECT_EQ(loader->moves, 33) << c.what;
        EXPECT_EQ(loader->itemLayerData, layers) << c.what;
        EXPECT_EQ(loader->target1Amount, 10) << c.what;
    }
}

// Two ways for a cell to end up empty without failing the load: number 0, and a number whose
// picture name the loader does not know. A number with no tileset entry is different and is
// refused as malformed.
TEST_F(LevelLoaderTest, NumberZeroAndUnknownPictureNamesGiveNone) {
    Level l;
    l.pieces['u'] = "something_else.png";
    l.rows = {"uxxx", "xxxx", "xxxx", "xxxx"};
    nlohmann::json j = l.Json();
    // Index 2 is the layer that fills itemLayerData, so this empties cell 1 while cell 0 keeps the
    // unknown picture.
    j["layers"][2]["data"][1] = 0;
    ASSERT_TRUE(loader->LoadLevelText(j.dump(), "fixture"));
    EXPECT_EQ(loader->itemLayerData[0], ITEM_TYPE::NONE);
    EXPECT_EQ(loader->itemLayerData[1], ITEM_TYPE::NONE);
    EXPECT_EQ(loader->DataToItemType(0), ITEM_TYPE::NONE);
    EXPECT_EQ(loader->DataToItemType(levelfixture::Gid("blue_bomb_breaker.png")), ITEM_TYPE::COOKIE_1_BOMB_BREAKER);
    EXPECT_EQ(loader->DataToTileType(levelfixture::Gid("Tiles/dark_tile.png")), TILE_TYPE::DARD_TILE);
    EXPECT_EQ(loader->DataToWaffleType(levelfixture::Gid("Tiles/waffle_2.png")), WAFFLE_TYPE::WAFFLE_2);
    EXPECT_EQ(loader->DataToCageType(levelfixture::Gid("Tiles/cage_1.png")), CAGE_TYPE::CAGE_1);
}

// Numbers are translated through names taken from the level's own tileset, so that table must be
// rebuilt on each load. The same number is followed through three loads: blue, then purple, then
// absent.
TEST_F(LevelLoaderTest, TileNamesComeOnlyFromTheLevelJustLoaded) {
    ASSERT_TRUE(Load(Level{}));
    const int blue = levelfixture::Gid("a/b/blue.png");
    ASSERT_EQ(loader->DataToItemType(blue), ITEM_TYPE::COOKIE_1);

    // A later level whose tileset gives that id another picture.
    nlohmann::json j = Level{}.Json();
    // Tileset keys are one lower than the numbers used in the layers, where 0 means empty. A layer
    // number of 5 would have its picture under key 4.
    j["tilesets"][0]["tiles"][std::to_string(blue - 1)]["image"] = "purple.png";
    ASSERT_TRUE(loader->LoadLevelText(j.dump(), "fixture"));
    EXPECT_EQ(loader->DataToItemType(blue), ITEM_TYPE::COOKIE_4);

    // And one that lacks it: the name does not linger.
    j["tilesets"][0]["tiles"].erase(std::to_string(blue - 1));
    // If the new names were merged into the old table, the number would still give COOKIE_4 here.
    ASSERT_TRUE(loader->LoadLevelText(j.dump(), "fixture"));
    EXPECT_EQ(loader->DataToItemType(blue), ITEM_TYPE::NONE);
}

// Covers the route by file: LoadLevel(false) takes its number from the level field and looks for
// Levels/7.json under the added root. When the file is missing the data survives, but the level
// field does not go back by itself.
TEST_F(LevelLoaderTest, LoadsByLevelNumberAndAMissingFileKeepsTheData) {
    systest::TempDir dir;
    Level a;
    a.props["moves"] = "21";
    systest::WriteFile(dir / "Levels/7.json", a.Text());
    Resources::AddRoot(dir.path());

    loader->level = 7;
    ASSERT_TRUE(loader->LoadLevel(false));
    EXPECT_EQ(loader->moves, 21);

    loader->level = 4321;  // no such level anywhere
    EXPECT_FALSE(loader->LoadLevel(false));
    EXPECT_EQ(loader->moves, 21);
    EXPECT_EQ(loader->level, 4321);  // the caller puts the number back
    bool logged = false;
    // The lines are searched for part of the message, because other messages may have been logged
    // as well.
    for (const auto& line : log.lines) logged |= line.find("Can not load level data") != std::string::npos;
    EXPECT_TRUE(logged);
}

// A debug load ignores the number set beforehand and leaves 9999 in the level field. The board's
// values are only checked for being usable, so the debug level can be edited freely.
TEST_F(LevelLoaderTest, DebugLoadReadsTheDebugLevel) {
    loader->level = 3;
    ASSERT_TRUE(loader->LoadLevel(true)) << loader->lastError();
    EXPECT_EQ(loader->level, 9999);
    EXPECT_GT(loader->moves, 0);
    EXPECT_EQ(loader->itemLayerData.size(), static_cast<size_t>(loader->column * loader->row));
}

// Clear does not return the loader to its first state. Layers, kinds in use, targets and the
// gingerbread maximum are emptied, while moves, board size and star scores keep the loaded values,
// so they must not be taken as a sign that a level is present.
TEST_F(LevelLoaderTest, ClearEmptiesLayersAndTargetsButNotTheSettings) {
    Level l;
    l.props["gingerbread"] = "1,0,0,0,0,0";
    l.props["gingerbread_weight"] = "5,0,0,0,0,0";
    l.props["gingerbread_max_on_board"] = "2";
    ASSERT_TRUE(Load(l));
    loader->Clear();
    EXPECT_TRUE(loader->tileLayerData.empty());
    EXPECT_TRUE(loader->itemLayerData.empty());
    EXPECT_TRUE(loader->usingCookies.empty());
    EXPECT_TRUE(loader->usingGingerbreads.empty());
    EXPECT_EQ(loader->target1Type, TARGET_TYPE::NONE);
    EXPECT_EQ(loader->target1Amount, 0);
    EXPECT_EQ(loader->maxGingerbread, 0);
    EXPECT_EQ(loader->moves, 20);
    EXPECT_EQ(loader->column, 4);
    EXPECT_EQ(loader->score3Star, 3000);
}

TEST_F(LevelLoaderTest, SecondLoaderDestroysItselfAndTheFirstStays) {
    EXPECT_EQ(LevelLoader::instance.get(), loader);
    ASSERT_TRUE(Load(Level{}));
    GameObject* second = GameObject::Create("LevelLoader2");
    second->AddComponent<LevelLoader>();
    // The second object is looked up after a frame has passed, which gives its destruction time to
    // take effect.
    Engine::StepFrames(1);
    EXPECT_EQ(LevelLoader::instance.get(), loader);
    EXPECT_EQ(GameObject::Find("LevelLoader2"), nullptr);
    // The surviving loader must still hold its level: the duplicate may not reset shared data on
    // its way out.
    EXPECT_EQ(loader->moves, 20);
}

}  // namespace
