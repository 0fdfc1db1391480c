// A level win as the player makes it: GameData::SaveLevelStatistics with a better score, through
// the star total, the unlock and both save files written to disk (UserData.xml and the 1000-level
// file of the current world pair). The push finds no network, as on a phone offline.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "data/GameData.h"
#include "data/GameDataLink.h"
#include "data/PlayerUserInfor.h"
#include "platform/sys/Files.h"
#include "platform/sys/Log.h"
#include "platform/sys/Prefs.h"

namespace {

class OfflineLink : public GameDataLink {
public:
    PlayerUserInfor* record = nullptr;
    int loadedLevel = 0;
    int pushes = 0;
    PlayerUserInfor* LiveRecord() override { return record; }
    int LoadedLevel() override { return loadedLevel; }
    void SVF_PushLevelsComplete(int, int) override { ++pushes; }
};

void BM_SaveLevelStatistics(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sweetgrid-bench-progress-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Files::SetDataFolder(folder);
    Prefs::Reload();

    auto me = std::make_unique<PlayerUserInfor>();
    // A player well into the first world pair, so the level file holds real results.
    me->iLevelActive = 600;
    for (int k = 0; k < 600; ++k) {
        me->arrLevelScore[k] = 1000 + k;
        me->arrStar[k] = 2;
    }
    me->save_AllData_pMe();
    OfflineLink link;
    link.record = me.get();
    link.loadedLevel = 300;
    GameData::link = &link;

    int score = 5000;
    for (auto _ : state) {
        GameData::SaveLevelStatistics(300, ++score, 3);
    }
    state.counters["pushes"] = link.pushes;
    if (link.pushes != static_cast<int>(state.iterations())) state.SkipWithError("a better score was not recorded");

    GameData::link = nullptr;
    Files::ClearDataFolderOverride();
    Prefs::Reload();
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_SaveLevelStatistics)->Unit(benchmark::kMillisecond);
