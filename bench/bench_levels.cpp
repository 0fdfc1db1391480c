// Level loading and checking: what a player waits for when a level opens, and what CI spends
// checking every shipped level.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "board/LevelData.h"
#include "board/LevelLoader.h"
#include "platform/core/EngineTesting.h"
#include "platform/sys/Log.h"
#include "BuildPaths.h"

namespace {

std::string ReadLevel(int n) {
    std::ifstream in(std::string(SWEETGRID_GENERATED_DIR) + "/Levels/" + std::to_string(n) + ".json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A full 9 x 9 board: parse, check and swap into the loader.
void BM_LoadLevel9x9(benchmark::State& state) {
    Engine::ResetForTests();
    LevelLoader* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    const std::string text = ReadLevel(6);
    for (auto _ : state) {
        bool ok = loader->LoadLevelText(text, "Levels/6");
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(loader->itemLayerData.data());
    }
    if (loader->column * loader->row != 81) state.SkipWithError("level 6 is not 9 x 9");
    Engine::ResetForTests();
}
BENCHMARK(BM_LoadLevel9x9)->Unit(benchmark::kMicrosecond);

// The same through the resource lookup, as the map does it.
void BM_LoadLevelByNumber(benchmark::State& state) {
    Engine::ResetForTests();
    LevelLoader* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    for (auto _ : state) {
        loader->level = 6;
        bool ok = loader->LoadLevel(false);
        benchmark::DoNotOptimize(ok);
    }
    Engine::ResetForTests();
}
BENCHMARK(BM_LoadLevelByNumber)->Unit(benchmark::kMicrosecond);

// Every shipped level read, parsed and checked against the content rules.
void BM_ValidateAllLevels(benchmark::State& state) {
    int problems = 0;
    for (auto _ : state) {
        problems = 0;
        for (int n = 1; n <= 4001; ++n) {
            LevelData d;
            std::string error;
            if (!ParseLevel(ReadLevel(n == 4001 ? 9999 : n), d, error)) {
                ++problems;
                continue;
            }
            problems += static_cast<int>(CheckLevelContent(d).size());
        }
    }
    if (problems) state.SkipWithError("shipped levels have problems");
    state.counters["levels"] = 4001;
}
BENCHMARK(BM_ValidateAllLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
