// The game's whole frame as the player's machine pays for it: update, drawing and presenting
// into a real window through SDL's dummy video driver (which has a window surface, like a
// desktop without a GPU). For the title, the map at rest and while a finger scrolls it, the idle
// board and a board where turns run back to back (pieces breaking, falling, refilling).
// Counters: cpu_ms_per_frame (process CPU time), presented_pixels_per_frame (window pixels
// written per frame; 0 when a frame equals the one before) and canvas_layouts_per_frame (canvas
// trees laid out; 0 when nothing a layout reads changed).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>

#include "board/Board.h"
#include "content/app/GameContent.h"
#include "content/scenes/HomeScene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/EngineTesting.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/sys/Files.h"
#include "platform/sys/Log.h"
#include "platform/ui/Canvas.h"

#include "BenchTurns.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// The game started as the program starts it, in a window of the dummy driver.
bool StartGame(int level) {
    Log::SetConsoleLevel(LogLevel::Error);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    static const std::filesystem::path data = std::filesystem::temp_directory_path() / "sweetgrid_bench_frame";
    std::filesystem::remove_all(data);
    Files::SetDataFolder(data);
    Engine::ResetForTests();
    RenderSettings rs;
    rs.headless = false;
    rs.windowScale = 1;
    if (!RenderSystem::Init(rs)) return false;
    AudioSystem::Init(true);
    GameOptions options;
    options.level = level;
    RegisterGameContent(options);
    StartGameContent(options);
    return true;
}

void StopGame() {
    Engine::ResetForTests();
    AudioSystem::Shutdown();
    RenderSystem::Shutdown();
    Files::ClearDataFolderOverride();
}

// Runs the frames of the loop, `between` before each, and reports the counters.
template <class Between>
void MeasureFrames(benchmark::State& state, Between between) {
    const std::uint64_t pixels0 = RenderSystem::presentedPixels();
    const std::uint64_t layouts0 = Canvas::layoutPassesEverywhere();
    const double cpu0 = CpuSeconds();
    for (auto _ : state) {
        between();
        Engine::Frame(kFrame);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_frame"] = (CpuSeconds() - cpu0) * 1000 / frames;
    state.counters["presented_pixels_per_frame"] =
        static_cast<double>(RenderSystem::presentedPixels() - pixels0) / frames;
    state.counters["canvas_layouts_per_frame"] =
        static_cast<double>(Canvas::layoutPassesEverywhere() - layouts0) / frames;
    state.counters["draw_commands"] = static_cast<double>(RenderSystem::stats().commands);
    state.SetLabel(SceneManager::activeSceneName());
}

bool InScene(const char* name) { return SceneManager::activeSceneName() == name && !SceneManager::loadPending(); }

void BM_Title(benchmark::State& state) {
    if (!StartGame(0)) return state.SkipWithError("no window");
    Engine::StepUntil([] { return InScene(kHomeSceneName); }, 10, kFrame);
    Engine::StepSeconds(3, kFrame);  // its entrance has played
    MeasureFrames(state, [] {});
    StopGame();
}
BENCHMARK(BM_Title)->Unit(benchmark::kMillisecond);

bool OpenMap() {
    if (!StartGame(0)) return false;
    Engine::StepUntil([] { return InScene(kHomeSceneName); }, 10, kFrame);
    SceneManager::LoadScene("2.MapScene_World1");
    Engine::StepUntil([] { return InScene("2.MapScene_World1"); }, 10, kFrame);
    Engine::StepSeconds(3, kFrame);
    return true;
}

void BM_MapAtRest(benchmark::State& state) {
    if (!OpenMap()) return state.SkipWithError("no window");
    MeasureFrames(state, [] {});
    StopGame();
}
BENCHMARK(BM_MapAtRest)->Unit(benchmark::kMillisecond);

// A finger drags the map up and down, 8 px a frame, 40 frames each way.
void BM_MapScrolling(benchmark::State& state) {
    if (!OpenMap()) return state.SkipWithError("no window");
    int t = 0;
    MeasureFrames(state, [&t] {
        const int phase = t % 82;
        if (phase == 0) Input::InjectPointer(360, 700, true);
        else if (phase < 81) Input::InjectPointerMove(360, 700 + (phase <= 40 ? phase : 80 - phase) * 8.0f);
        else Input::InjectPointer(360, 700, false);
        ++t;
    });
    StopGame();
}
BENCHMARK(BM_MapScrolling)->Unit(benchmark::kMillisecond);

bool OpenBoard() {
    if (!StartGame(12)) return false;
    Engine::StepUntil([] { return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 20,
                      kFrame);
    Engine::StepSeconds(3, kFrame);  // the target popup has come and gone
    return true;
}

void BM_IdleBoard(benchmark::State& state) {
    if (!OpenBoard()) return state.SkipWithError("no window");
    MeasureFrames(state, [] {});
    StopGame();
}
BENCHMARK(BM_IdleBoard)->Unit(benchmark::kMillisecond);

// Turns back to back: each idle frame starts the next swap, so nearly every frame has pieces
// moving, breaking or falling.
void BM_FallingBoard(benchmark::State& state) {
    if (!OpenBoard()) return state.SkipWithError("no window");
    std::mt19937 rng(3);
    int step = 0, i = 0, j = 0;
    bool right = false;
    Vec2 p, q;
    MeasureFrames(state, [&] {
        // Keep the level going: neither out of moves nor won, so every frame is the board's.
        if (Board* b = Board::Instance.get()) {
            if (b->moveLeft <= 1) b->moveLeft = 20;
            for (int* left : {&b->target1Left, &b->target2Left, &b->target3Left, &b->target4Left})
                if (*left > 0 && *left < 10) *left += 50;
        }
        if (step == 0 && benchturns::Idle() && Board::Instance->moveLeft > 1 &&
            benchturns::FindLineSwap(rng, i, j, right)) {
            Vec3 from = Board::Instance->NodeLocalPosition(i, j);
            p = benchturns::WindowPoint(from);
            q = benchturns::WindowPoint(from + (right ? Vec3{0.6f, 0, 0} : Vec3{0, -0.6f, 0}));
            Input::InjectPointer(p.x, p.y, true);
            step = 1;
        } else if (step == 1) {
            Input::InjectPointerMove(q.x, q.y);
            step = 2;
        } else if (step == 2) {
            Input::InjectPointer(q.x, q.y, false);
            step = 0;
        }
    });
    StopGame();
}
BENCHMARK(BM_FallingBoard)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The three seconds after a level opens (the guide card, the board's entrance, the target popup
// scaling in and out): the worst frame's CPU time.
void BM_SecondAfterALevelOpens(benchmark::State& state) {
    double worst = 0;
    for (auto _ : state) {
        if (!StartGame(12)) return state.SkipWithError("no window");
        Engine::StepUntil([] { return Board::Instance != nullptr; }, 20, kFrame);
        for (int f = 0; f < 60 * 3; ++f) {
            const double t0 = CpuSeconds();
            Engine::Frame(kFrame);
            worst = std::max(worst, CpuSeconds() - t0);
        }
        StopGame();
    }
    state.counters["worst_frame_cpu_ms"] = worst * 1000;
}
BENCHMARK(BM_SecondAfterALevelOpens)->Unit(benchmark::kMillisecond)->Iterations(3);

// Coming back to the map after a level (level 12, the map, the level again, the map again): the
// worst frame's CPU time in the two seconds after the map is asked for the second time, while the
// map's art no scene held during the level is read and resampled again.
void BM_BackToTheMap(benchmark::State& state) {
    double worst = 0;
    for (auto _ : state) {
        if (!StartGame(12)) return state.SkipWithError("no window");
        auto board = [] { return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; };
        auto map = [] { return InScene("2.MapScene_World1"); };
        Engine::StepUntil(board, 20, kFrame);
        SceneManager::LoadScene("2.MapScene_World1");
        Engine::StepUntil(map, 10, kFrame);
        Engine::StepSeconds(2, kFrame);
        SceneManager::LoadScene("3.PlayScene");
        Engine::StepUntil(board, 20, kFrame);
        Engine::StepSeconds(3, kFrame);
        SceneManager::LoadScene("2.MapScene_World1");
        for (int f = 0; f < 60 * 2; ++f) {
            const double t0 = CpuSeconds();
            Engine::Frame(kFrame);
            worst = std::max(worst, CpuSeconds() - t0);
        }
        if (!map()) state.SkipWithError("the map did not open");
        StopGame();
    }
    state.counters["worst_frame_cpu_ms"] = worst * 1000;
}
BENCHMARK(BM_BackToTheMap)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
