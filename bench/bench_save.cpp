// What a player feels of the save files: the save after every change ("UserData.xml" changed,
// the current 1000-level file unchanged), the same save with nothing changed, and the read of
// every save file at start.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "data/PlayerUserInfor.h"
#include "platform/sys/Files.h"
#include "platform/sys/Log.h"
#include "platform/sys/Prefs.h"

namespace {

// Sends the save files to a temporary folder for as long as it lives. Declare it before the record
// that saves into it, so that it is destroyed last.
class ScratchDataFolder {
public:
    ScratchDataFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("sgbench-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
        Files::SetDataFolder(path_);
        // Has to come after the folder switch, so that preferences are taken from the new folder.
        Prefs::Reload();
    }
    ~ScratchDataFolder() {
        Files::ClearDataFolderOverride();
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    std::filesystem::path path_;
};

// Fills 1800 levels, past the first 1000-level file and into the second. Scores follow from the
// index, which lets the reading benchmark check them.
void FillRecord(PlayerUserInfor& me) {
    me.iLevelActive = 1800;
    me.iCoin = 98765;
    me.strName = "Bench Player";
    for (int i = 0; i < 1800; ++i) {
        me.arrLevelScore[size_t(i)] = 1000 + i * 37;
        me.arrStar[size_t(i)] = std::uint8_t(i % 4);
        me.arrBonusMark[size_t(i)] = 1;
        me.arrSynchMark[size_t(i)] = std::uint8_t(i % 2);
    }
}

void BM_SaveUserDataAndOneLevelFile(benchmark::State& state) {
    ScratchDataFolder folder;
    PlayerUserInfor me;
    FillRecord(me);
    for (auto _ : state) {
        ++me.iCoin;
        if (!me.save_AllData_pMe()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveUserDataAndOneLevelFile)->Unit(benchmark::kMillisecond);

// The same save when nothing changed since the last one (a screen that saves on closing): every
// file is found unchanged and none is written.
void BM_SaveWithNothingChanged(benchmark::State& state) {
    ScratchDataFolder folder;
    PlayerUserInfor me;
    FillRecord(me);
    if (!me.save_AllData_pMe()) state.SkipWithError("save failed");
    for (auto _ : state) {
        if (!me.save_AllData_pMe()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveWithNothingChanged)->Unit(benchmark::kMillisecond);

void BM_ReadAllSaveFilesAtStart(benchmark::State& state) {
    ScratchDataFolder folder;
    {
        // This record ends with the block, so the timed loop can get its data only from the files.
        PlayerUserInfor me;
        FillRecord(me);
        me.save_UserDataToXml();
        me.SaveAllLevelBlocks();
        me.save_MusicSoundSetting();
    }
    for (auto _ : state) {
        PlayerUserInfor me;
        me.MusicSetting();
        me.SoundSetting();
        me.new_readUserData(false);
        // Every world pair's file, as the map reads them on a world switch.
        for (const char* world : {"2.MapScene_World3", "2.MapScene_World5", "2.MapScene_World7"}) {
            Prefs::SetString("LAST-WORLD", world);
            me.new_readUserLevelWithWorld();
        }
        Prefs::DeleteKey("LAST-WORLD");
        benchmark::DoNotOptimize(me.arrLevelScore.data());
        // Index 1000 is the first past the first 1000 levels, and FillRecord gave it 38000, so a
        // match shows that the second file was read too.
        if (me.arrLevelScore[1000] != 1000 + 1000 * 37) state.SkipWithError("read back the wrong data");
    }
}
BENCHMARK(BM_ReadAllSaveFilesAtStart)->Unit(benchmark::kMillisecond);

}  // namespace
