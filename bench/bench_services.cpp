// The app-info client and the more-games panel: checking and preparing the built-in list of 17
// apps (no network: every picture address is refused by the loopback-only test setup), and
// opening the panel to its first drawn frame in the software renderer, which must fit in one
// 16 ms frame.
#include "content/art/GameArt.h"
#include "content/scenes/HomeScene.h"
#include "platform/core/EngineTesting.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/net/Http.h"
#include "platform/render/RenderSystem.h"
#include "platform/sys/Files.h"
#include "platform/sys/Log.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/Settings.h"
#include "services/AssetsStorage.h"
#include "services/ControllerServer.h"
#include "services/DataManager.h"
#include "services/MoreGameController.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

std::filesystem::path BenchFolder() {
    Log::SetConsoleEnabled(false);
    auto folder = std::filesystem::temp_directory_path() / ("sweetgrid-bench-services-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

void BM_CheckBuiltInList(benchmark::State& state) {
    for (auto _ : state) {
        std::optional<Json::json> list = DataManager::CheckedList(DataManager::strDefaultData());
        std::vector<Json::json> entries = DataManager::UsableEntries(*list);
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_CheckBuiltInList)->Unit(benchmark::kMicrosecond);

// Preparing recreates the three stores and starts a download per picture. The addresses are
// rewritten to a refused scheme, so each download fails at once into the default picture and no
// request leaves the machine.
void BM_PrepareBuiltInList(benchmark::State& state) {
    Files::SetDataFolder(BenchFolder());
    Engine::ResetForTests();
    Json::json list = *DataManager::CheckedList(DataManager::strDefaultData());
    for (Json::json& e : list["data"]) e["icon_url"] = e["ss_url"] = "ftp://pictures.invalid/a.png";
    auto* client = GameObject::Create("ControllerServer")->AddComponent<ControllerServer>();
    Engine::StepFrames(1);
    for (auto _ : state) {
        client->PrepareLoadInfoListApp(list);
        benchmark::DoNotOptimize(MGAssetsStorage::Instance->Count());
    }
    Engine::ResetForTests();
    std::filesystem::remove_all(BenchFolder());
}
BENCHMARK(BM_PrepareBuiltInList)->Unit(benchmark::kMicrosecond);

// From the tap's call to the panel drawn with its 17 rows.
void BM_OpenMoreGamesPanel(benchmark::State& state) {
    Files::SetDataFolder(BenchFolder());
    Prefs::Reload();
    DataManager::SaveDefaultDataListApp();
    Engine::ResetForTests();
    RenderSystem::Init({720, 1280, true});
    GameArt::InstallLoader();
    RegisterHomeScene();
    SceneManager::LoadScene(kHomeSceneName);
    Engine::StepFrames(3);
    MoreGameController* panel = MoreGameController::Instance.get();
    for (auto _ : state) {
        panel->EnableMoreGame();
        Engine::StepFrames(1);
        state.PauseTiming();
        panel->DisableMoreGame();
        Engine::StepFrames(1);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(panel->rows().size());
    Engine::ResetForTests();
    RenderSystem::Shutdown();
    std::filesystem::remove_all(BenchFolder());
}
BENCHMARK(BM_OpenMoreGamesPanel)->Unit(benchmark::kMillisecond);

}  // namespace
