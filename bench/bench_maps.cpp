// The world maps at 720 x 1280 in the software renderer: building a map scene of 500 level buttons,
// one frame of a map at rest, and one frame while the content scrolls (buttons coming into view
// are switched on, those leaving are switched off).
#include <benchmark/benchmark.h>

#include "BenchLink.h"

#include <memory>

#include "board/LevelLoader.h"
#include "content/scenes/MapScene.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "data/PlayerUserInfor.h"
#include "platform/core/EngineTesting.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "screens/MapScene.h"
#include "data/GameDataLink.h"

namespace {

struct MapBench {
    PlayerUserInfor me;
    BenchLink link;
    explicit MapBench(int world) {
        Engine::ResetForTests();
        RenderSystem::Init({720, 1280, true});
        GameObject::Create("Configure")->AddComponent<Configure>();
        GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        for (const char* n : {"Configure", "LevelLoader"}) DontDestroyOnLoad(GameObject::Find(n));
        me.iLevelActive = 500 * (world - 1) + 120;
        link.record = &me;
        GameData::link = &link;
        RegisterMapScenes();
        SceneManager::LoadScene(Configure::WORLD_1.substr(0, Configure::WORLD_1.size() - 1) + std::to_string(world));
        Engine::StepFrames(3);
    }
    ~MapBench() {
        GameData::link = nullptr;
        RenderSystem::Shutdown();
        Engine::ResetForTests();
    }
};

void BM_MapSceneLoad(benchmark::State& state) {
    MapBench bench(1);
    for (auto _ : state) {
        SceneManager::LoadScene(Configure::WORLD_7);  // the longest path
        Engine::StepFrames(1);
    }
}
BENCHMARK(BM_MapSceneLoad)->Unit(benchmark::kMillisecond);

void BM_MapFrameAtRest(benchmark::State& state) {
    MapBench bench(1);
    for (auto _ : state) Engine::StepFrames(1);
}
BENCHMARK(BM_MapFrameAtRest)->Unit(benchmark::kMillisecond);

void BM_MapFrameScrolling(benchmark::State& state) {
    MapBench bench(8);
    RectTransform* content = MapScene::Instance->scrollContent.get();
    float y = content->anchoredPosition().y;
    for (auto _ : state) {
        y -= 40;  // a brisk fling: a screen every half second
        if (y < -48000) y = 0;
        content->SetAnchoredPosition(Vec2{0, y});
        Engine::StepFrames(1);
    }
}
BENCHMARK(BM_MapFrameScrolling)->Unit(benchmark::kMillisecond);

}  // namespace
