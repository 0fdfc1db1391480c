// The play screen of level 12 at rest, one frame (update and software render) per iteration, on
// the screen shapes the game fits itself to: the reference phone, a tall phone with and without a
// notch, and a tablet. The counter `pixels` is the screen's size, to compare frame cost per pixel.
#include <benchmark/benchmark.h>

#include "BenchLink.h"

#include "board/Board.h"
#include "board/LevelLoader.h"
#include "content/scenes/PlayScene.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "data/GameDataLink.h"
#include "data/PlayerUserInfor.h"
#include "platform/core/EngineTesting.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

namespace {

void BM_PlaySceneFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const int notch = static_cast<int>(state.range(2));
    PlayerUserInfor me;
    BenchLink link;
    link.record = &me;
    Engine::ResetForTests();
    RenderSystem::Init({width, height, true});
    Screen::SetSafeArea(Rect(0, static_cast<float>(notch), static_cast<float>(width), static_cast<float>(height - notch)));
    GameObject::Create("Configure")->AddComponent<Configure>();
    GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    GameData::link = &link;
    RegisterPlayScene();
    if (!OpenLevelInPlayScene(12) ||
        !Engine::StepUntil([] { return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 15)) {
        state.SkipWithError("level 12 did not open");
    } else {
        Engine::StepSeconds(3);  // the target popup has come and gone
        for (auto _ : state) Engine::StepFrames(1);
        state.counters["pixels"] = static_cast<double>(width) * height;
    }
    GameData::link = nullptr;
    RenderSystem::Shutdown();
    Engine::ResetForTests();
}
BENCHMARK(BM_PlaySceneFrame)
    ->Args({720, 1280, 0})
    ->Args({1080, 2340, 0})
    ->Args({1080, 2340, 92})
    ->Args({1536, 2048, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
