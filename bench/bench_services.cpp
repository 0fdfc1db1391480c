// The app-info client and the more-games panel: checking and preparing the built-in list of 17
// apps (no network: every picture address is refused by the loopback-only test setup), and
// opening the panel to its first drawn frame in the software renderer, which must fit in one
// 16 ms frame. And the map's frame at 720 x 1280 with the lucky wheel open, waiting for its free
// spin (at most one new text line a second) and spinning (under 0.5 ms above the bare map's frame).
#include "content/art/GameArt.h"
#include "content/scenes/HomeScene.h"
#include "content/scenes/MapScene.h"
#include "board/LevelLoader.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "data/GameDataLink.h"
#include "data/PlayerUserInfor.h"
#include "platform/sdk/AdsNetwork.h"
#include "platform/ui/TextCache.h"
#include "screens/MapScene.h"
#include "screens/PopupOpener.h"
#include "screens/rewards/FortuneWheelManager.h"
#include "services/AdmobManager.h"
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

// The map of world 1 with a hub that knows the server time, the player on level 120 with coins to
// spend, and (when asked) the lucky wheel open with its free spin an hour away.
class WheelBenchLink : public GameDataLink {
public:
    PlayerUserInfor* record = nullptr;
    PlayerUserInfor* LiveRecord() override { return record; }
    int LoadedLevel() override { return LevelLoader::instance ? LevelLoader::instance->level : 0; }
    void SVF_PushLevelsComplete(int, int) override {}
};

struct WheelBench {
    PlayerUserInfor me;
    WheelBenchLink link;
    FortuneWheelManager* wheel = nullptr;
    explicit WheelBench(bool open) {
        Files::SetDataFolder(BenchFolder());
        Prefs::Reload();
        Engine::ResetForTests();
        RenderSystem::Init({720, 1280, true});
        AdsNetwork::Reset();
        AdsNetwork::Options().visible = false;
        for (const char* n : {"Configure", "LevelLoader", "GameData", "AdmobManager"}) {
            GameObject* go = GameObject::Create(n);
            DontDestroyOnLoad(go);
            if (std::string(n) == "Configure") go->AddComponent<Configure>();
            else if (std::string(n) == "LevelLoader") go->AddComponent<LevelLoader>();
            else if (std::string(n) == "GameData") go->AddComponent<GameData>();
            else go->AddComponent<AdmobManager>();
        }
        me.iLevelActive = 120;
        me.iCoin = 1'000'000;
        link.record = &me;
        GameData::link = &link;
        MapScene::isCheckReward = true;
        RegisterMapScenes();
        SceneManager::LoadScene(Configure::WORLD_1);
        Engine::StepFrames(3);
        AdmobManager::instance->SetServerTime(DateTime(2027, 1, 2, 10, 0, 0, DateTimeKind::Utc));
        Prefs::SetString(FortuneWheelManager::kLastFreeTurnKey,
                         std::to_string(DateTime(2027, 1, 1, 11, 0, 0, DateTimeKind::Utc).Ticks()));
        if (open) {
            MapScene::Instance->luckySpinPopup->OpenPopup(false);
            Engine::StepSeconds(1.0f);  // opened and settled
            GameObject* go = GameObject::Find("CanvasUIPopup/LuckySpinPopup(Clone)");
            wheel = go ? go->GetComponent<FortuneWheelManager>() : nullptr;
        }
    }
    ~WheelBench() {
        GameData::link = nullptr;
        Engine::ResetForTests();
        AdsNetwork::Reset();
        RenderSystem::Shutdown();
        std::filesystem::remove_all(BenchFolder());
    }
};

void BM_MapFrameBare(benchmark::State& state) {
    WheelBench bench(false);
    for (auto _ : state) Engine::StepFrames(1);
}
BENCHMARK(BM_MapFrameBare)->Unit(benchmark::kMillisecond);

void BM_MapFrameWheelWaiting(benchmark::State& state) {
    WheelBench bench(true);
    if (!bench.wheel) {
        state.SkipWithError("the wheel did not open");
        return;
    }
    TextCache::Instance().ResetStats();
    std::int64_t frames = 0;
    for (auto _ : state) {
        Engine::StepFrames(1);
        ++frames;
    }
    // The countdown changes once a second (60 frames); every other text stays as it was.
    state.counters["new_text_lines_per_s"] =
        static_cast<double>(TextCache::Instance().misses()) / (static_cast<double>(frames) / 60.0);
}
BENCHMARK(BM_MapFrameWheelWaiting)->Unit(benchmark::kMillisecond);

void BM_MapFrameWheelSpinning(benchmark::State& state) {
    WheelBench bench(true);
    if (!bench.wheel) {
        state.SkipWithError("the wheel did not open");
        return;
    }
    for (auto _ : state) {
        if (!bench.wheel->_isStarted) {
            state.PauseTiming();
            bench.wheel->objGroupReward->SetActive(false);
            bench.wheel->TurnWheelButtonClick_Paid();
            state.ResumeTiming();
        }
        Engine::StepFrames(1);
    }
}
BENCHMARK(BM_MapFrameWheelSpinning)->Unit(benchmark::kMillisecond);

}  // namespace
