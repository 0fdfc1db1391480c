// Small fixture levels written as rows of letters, a play scene built around them, and the real
// drag gesture through injected pointer input on the virtual clock.
//
// Letters: b g o p r y  plain cookies of colours 1..6   ? random cookie    . hole    _ pass-through
//          B G O P R Y  gingerbread of that colour      M marshmallow       K yellow rock candy
//          1..6         chocolate of that many layers    #  random cookie on a dark tile (same as ?)
// Other pieces (breakers, collectibles, cages, waffles) are set per cell with the `items`,
// `cages` and `waffles` maps of the fixture.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "board/Board.h"
#include "board/Item.h"
#include "board/ItemKind.h"
#include "board/LevelLoader.h"
#include "board/Node.h"
#include "board/TileNames.h"
#include "content/scenes/PlayScene.h"
#include "data/Configure.h"
#include "platform/core/EngineTesting.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "data/GameData.h"
#include "data/PlayerUserInfor.h"
#include "platform/render/Screen.h"
#include "platform/sys/Files.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/SysTestSupport.h"
#include "screens/AudioManager.h"
#include "support/RecordLink.h"

#include <memory>

namespace boardtest {

struct Target {
    TARGET_TYPE type = TARGET_TYPE::NONE;
    int amount = 0;
    int color = 0;
};

struct Fixture {
    std::vector<std::string> rows;
    std::map<int, ITEM_TYPE> items;  // cell order -> kind, over the letters
    std::map<int, WAFFLE_TYPE> waffles;
    std::vector<int> cages;
    int moves = 20;
    // Unless a test sets its own, one target stays open (yellow is not dealt), so a turn ends in
    // waiting for the next swap rather than in the level's end.
    Target targets[4] = {{TARGET_TYPE::COOKIE, 99, 6}};
    std::vector<int> weights{10, 10, 10, 10, 0, 0};  // cookie flags follow: weight > 0 or colour used
    std::vector<int> colourFlags{1, 1, 1, 1, 0, 0};
    std::vector<int> collectColumns, collectCells;
};

inline ITEM_TYPE Letter(char c) {
    switch (c) {
    case 'b': return ITEM_TYPE::COOKIE_1;
    case 'g': return ITEM_TYPE::COOKIE_2;
    case 'o': return ITEM_TYPE::COOKIE_3;
    case 'p': return ITEM_TYPE::COOKIE_4;
    case 'r': return ITEM_TYPE::COOKIE_5;
    case 'y': return ITEM_TYPE::COOKIE_6;
    case 'B': return ITEM_TYPE::GINGERBREAD_1;
    case 'G': return ITEM_TYPE::GINGERBREAD_2;
    case 'O': return ITEM_TYPE::GINGERBREAD_3;
    case 'P': return ITEM_TYPE::GINGERBREAD_4;
    case 'R': return ITEM_TYPE::GINGERBREAD_5;
    case 'Y': return ITEM_TYPE::GINGERBREAD_6;
    case 'M': return ITEM_TYPE::MARSHMALLOW;
    case 'K': return ITEM_TYPE::ROCK_CANDY_6;  // a colour the fixtures never draw, so a lid takes no damage
    case '?': case '#': return ITEM_TYPE::COOKIE_RAMDOM;
    default:
        if (c >= '1' && c <= '6') return ItemKind::ChocolateOfLayers(c - '0');
        return ITEM_TYPE::NONE;
    }
}

inline int Gid(std::string_view name) {
    const auto& all = TileNames::AllNames();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == name) return static_cast<int>(i) + 1;
    return 0;
}

inline std::string Join(const std::vector<int>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
    return s;
}

// The fixture in the tile-map format the loader reads.
inline std::string LevelJson(const Fixture& f) {
    using nlohmann::ordered_json;
    const int h = static_cast<int>(f.rows.size()), w = static_cast<int>(f.rows.front().size());
    std::vector<int> tiles, waffles, items, cages;
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            char c = f.rows[i][j];
            int order = i * w + j;
            TILE_TYPE t = c == '.' ? TILE_TYPE::NONE
                          : c == '_' ? TILE_TYPE::PASS_THROUGH
                          : c == '#' || (i + j) % 2 ? TILE_TYPE::DARD_TILE
                                                    : TILE_TYPE::LIGHT_TILE;
            tiles.push_back(t == TILE_TYPE::NONE ? 0 : Gid(TileNames::TileName(t)));
            ITEM_TYPE kind = f.items.count(order) ? f.items.at(order) : Letter(c);
            items.push_back(kind == ITEM_TYPE::NONE ? 0 : Gid(TileNames::ItemName(kind)));
            WAFFLE_TYPE wf = f.waffles.count(order) ? f.waffles.at(order) : WAFFLE_TYPE::NONE;
            waffles.push_back(wf == WAFFLE_TYPE::NONE ? 0 : Gid(TileNames::WaffleName(wf)));
            bool caged = std::find(f.cages.begin(), f.cages.end(), order) != f.cages.end();
            cages.push_back(caged ? Gid(TileNames::CageName(CAGE_TYPE::CAGE_1)) : 0);
        }
    ordered_json doc;
    doc["width"] = w;
    doc["height"] = h;
    doc["tilewidth"] = 96;
    doc["tileheight"] = 96;
    doc["orientation"] = "orthogonal";
    ordered_json tileset = ordered_json::object();
    const auto& all = TileNames::AllNames();
    for (size_t i = 0; i < all.size(); ++i) tileset[std::to_string(i)] = {{"image", "Tiles/" + all[i] + ".png"}};
    doc["tilesets"] = ordered_json::array({{{"name", "sweetgrid"}, {"firstgid", 1}, {"tiles", tileset}}});
    auto layer = [&](const char* name, const std::vector<int>& data) {
        return ordered_json{{"name", name}, {"type", "tilelayer"}, {"width", w}, {"height", h}, {"data", data}};
    };
    doc["layers"] = ordered_json::array(
        {layer("tile_layer", tiles), layer("waffle_layer", waffles), layer("item_layer", items), layer("cage_layer", cages)});
    ordered_json p;
    p["cookies"] = Join(f.colourFlags);
    p["cookies_weight"] = Join(f.weights);
    p["moves"] = std::to_string(f.moves);
    for (int s = 0; s < 4; ++s) {
        const Target& t = f.targets[s];
        p["target_" + std::to_string(s + 1)] =
            t.type == TARGET_TYPE::NONE ? std::string("0")
                                        : std::to_string(static_cast<int>(t.type)) + "," + std::to_string(t.amount) +
                                              (t.color ? "," + std::to_string(t.color) : std::string());
    }
    p["score_1_star"] = "100";
    p["score_2_star"] = "200";
    p["score_3_star"] = "300";
    p["cake"] = "0";
    p["target_text"] = "";
    if (!f.collectColumns.empty()) p["collectible_collect_marker"] = Join(f.collectColumns);
    if (!f.collectCells.empty()) p["collectible_collect_node_marker"] = Join(f.collectCells);
    doc["properties"] = p;
    return doc.dump();
}

// The play scene around a fixture level, with the shipped tuning values.
class BoardTest : public ::testing::Test {
protected:
    Configure* registry = nullptr;
    LevelLoader* loader = nullptr;

    void SetUp() override {
        Engine::ResetForTests();
        GameObject* reg = GameObject::Create("Configure");
        registry = reg->AddComponent<Configure>();
        registry->swapTime = 0.2f;
        registry->destroyTime = 0.15f;
        registry->dropTime = 0.1f;
        registry->changingTime = 0.25f;
        registry->scoreItem = 20;
        registry->finishedScoreItem = 30;
        registry->checkSwap = true;
        registry->encouragingPopup = 4;
        // Fixtures are small and often hold no move; the hint tests switch the search on.
        registry->showHint = false;
        GameObject* lo = GameObject::Create("LevelLoader");
        loader = lo->AddComponent<LevelLoader>();
        GameObject* audio = GameObject::Create("AudioManager");
        audio->AddComponent<AudioManager>();
        DontDestroyOnLoad(audio);
        RegisterPlayScene();
    }

    void TearDown() override {
        Engine::ResetForTests();
        RenderSystem::Shutdown();
    }

    // Loads the fixture and opens the play scene; returns once the board waits for a swap.
    Board* Open(const Fixture& f, int level = 100) {
        std::string json = LevelJson(f);
        EXPECT_TRUE(loader->LoadLevelText(json, "fixture")) << loader->lastError();
        loader->level = level;
        SceneManager::LoadScene(kPlaySceneName);
        bool ready = Engine::StepUntil(
            [] { return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 10);
        EXPECT_TRUE(ready) << "the board never opened";
        return Board::Instance.get();
    }

    Board* board() const { return Board::Instance.get(); }
    Node* cell(int i, int j) const { return board()->GetNode(i, j); }
    Item* piece(int i, int j) const {
        Node* n = cell(i, j);
        return n ? n->item.get() : nullptr;
    }
    ITEM_TYPE kind(int i, int j) const {
        Item* p = piece(i, j);
        return p ? p->type : ITEM_TYPE::NONE;
    }

    // Window pixels (origin top-left) of a world point: the camera already gives top-left pixels.
    static Vec2 WindowPoint(Vec3 world) {
        Vec3 s = Camera::main()->WorldToScreenPoint(world);
        return Vec2{s.x, s.y};
    }

    // Press at window pixel a, move the pointer to b over two frames, release there.
    static void DragPixels(Vec2 a, Vec2 b) {
        Input::InjectPointer(a.x, a.y, true);
        Engine::StepFrames(1);
        Input::InjectPointerMove((a.x + b.x) / 2, (a.y + b.y) / 2);
        Engine::StepFrames(1);
        Input::InjectPointerMove(b.x, b.y);
        Engine::StepFrames(1);
        Input::InjectPointer(b.x, b.y, false);
        Engine::StepFrames(1);
    }
    // A press and release at window pixel p.
    static void TapPixel(Vec2 p) {
        Input::InjectPointer(p.x, p.y, true);
        Engine::StepFrames(1);
        Input::InjectPointer(p.x, p.y, false);
        Engine::StepFrames(1);
    }

    // Press on the cell's piece, move the pointer by (dx, dy) world units, release.
    void Drag(int i, int j, float dx, float dy) {
        Vec3 from = board()->NodeLocalPosition(i, j);
        DragPixels(WindowPoint(from), WindowPoint(from + Vec3{dx, dy, 0}));
    }
    void DragRight(int i, int j) { Drag(i, j, 0.6f, 0); }
    void DragLeft(int i, int j) { Drag(i, j, -0.6f, 0); }
    void DragUp(int i, int j) { Drag(i, j, 0, 0.6f); }
    void DragDown(int i, int j) { Drag(i, j, 0, -0.6f); }

    bool Settled() const {
        Board* b = board();
        return b && !b->lockSwap && b->Idle();
    }
    // Steps until the turn has ended and the board accepts swaps again.
    bool WaitIdle(float seconds = 30) {
        return Engine::StepUntil([this] { return Settled() && board()->state == GAME_STATE::WAITING_USER_SWAP; }, seconds);
    }
    // Steps until the first destruction pass after a swap has finished, before anything falls.
    bool WaitFirstPass(float seconds = 5) {
        bool started = Engine::StepUntil([this] { return board()->destroyingItems > 0; }, seconds);
        return started && Engine::StepUntil([this] { return board()->destroyingItems == 0; }, seconds);
    }
};

// How many times the sound player was asked for an operation (or, through PlaySingleSound, a
// named clip) since the last clear of its record.
inline int Heard(std::string_view name) {
    const auto& r = AudioManager::instance->requested;
    return static_cast<int>(std::count(r.begin(), r.end(), name));
}

// Gives a clip field a clip of its own name, so a PlaySingleSound of it can be told apart.
inline void NameClip(AudioManager::Clip AudioManager::*field, const char* name) {
    AudioManager::instance.get()->*field = AudioClip::FromMono(name, {0.f});
}

// Rock candy along the top row keeps new pieces out, so a cascade only moves what is on the board.
inline std::string Lid(int width) { return std::string(static_cast<size_t>(width), 'K'); }

// The play scene with a data folder of its own and a player record behind the progress access point.
class RecordedBoardTest : public BoardTest {
protected:
    systest::TempDir data;
    std::unique_ptr<PlayerUserInfor> me;
    RecordLink link;

    void SetUp() override {
        Files::SetDataFolder(data.path());
        Prefs::Reload();
        BoardTest::SetUp();
        me = std::make_unique<PlayerUserInfor>();
        link.record = me.get();
        GameData::link = &link;
    }
    void TearDown() override {
        BoardTest::TearDown();
        GameData::link = nullptr;
        Files::ClearDataFolderOverride();
        Prefs::Reload();
    }
};

}  // namespace boardtest
