// The board's turn cycle on the virtual clock: one turn from the swap to the idle board, how many
// such turns one core simulates per second with every animation stepped at 60 frames per second,
// a whole level played to its end, the bonus sweep of 30 moves, and a frame of the play scene
// drawn by the software renderer.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "board/Board.h"
#include "board/Item.h"
#include "board/LevelLoader.h"
#include "board/Node.h"
#include "content/scenes/PlayScene.h"
#include "data/Configure.h"
#include "platform/core/EngineTesting.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/sys/Log.h"
#include "screens/PopupOpener.h"

#include "BenchTurns.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

void OpenLevel(int level) {
    Engine::ResetForTests();
    GameObject::Create("Configure")->AddComponent<Configure>();
    auto* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    RegisterPlayScene();
    loader->level = level;
    loader->LoadLevel(false);
    SceneManager::LoadScene(kPlaySceneName);
    Engine::StepUntil([] { return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 10,
                      kFrame);
}

// One turn through the drag gesture, stepped at 60 frames per second until the board is idle;
// false when no move was spent (a drag that missed its pieces must not count, nor loop forever).
bool PlayTurn(std::mt19937& rng) {
    int i, j;
    bool right;
    if (!benchturns::FindLineSwap(rng, i, j, right)) return false;
    const int movesBefore = Board::Instance->moveLeft;
    benchturns::DragSwap(i, j, right, kFrame);
    const bool idle = Engine::StepUntil(benchturns::Idle, 60, kFrame);
    Board* now = Board::Instance.get();
    return idle && now && now->moveLeft < movesBefore;
}

bool Playable() {
    Board* b = Board::Instance.get();
    return b && b->state == GAME_STATE::WAITING_USER_SWAP && b->moveLeft > 0;
}

void BM_TurnFromSwapToIdle(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    std::mt19937 rng(7);
    int level = 100;
    OpenLevel(level);
    int64_t turns = 0;
    for (auto _ : state) {
        if (!Playable() || !PlayTurn(rng)) {
            state.PauseTiming();
            level = level % 4000 + 37;
            OpenLevel(level);
            state.ResumeTiming();
            continue;
        }
        ++turns;
    }
    state.counters["turns_per_second"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
    Engine::ResetForTests();
}
BENCHMARK(BM_TurnFromSwapToIdle)->Unit(benchmark::kMillisecond)->MinTime(2.0);

bool LevelOver() {
    Board* b = Board::Instance.get();
    return b && !b->lockSwap && b->Idle() &&
           ((b->winPopup && b->winPopup->openRequests > 0) || (b->losePopup && b->losePopup->openRequests > 0));
}

// A whole level on the virtual clock: random line-making swaps until it is won (with its bonus
// sweep) or lost; the hint search runs as shipped, so a board without a move is recoloured.
void BM_LevelPlayedToItsEnd(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    std::mt19937 rng(11);
    int level = 40, levels = 0;
    int64_t turns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        level = level % 4000 + 53;
        OpenLevel(level);
        Configure::instance->showHint = true;
        state.ResumeTiming();
        // A board left with no line to make (only special moves) is given up after a few tries.
        for (int stalls = 0; !LevelOver() && stalls < 3;) {
            if (Playable() && PlayTurn(rng)) {
                ++turns;
                stalls = 0;
                continue;
            }
            // The sweep, a recolouring or the end's popups run on their own.
            ++stalls;
            Engine::StepUntil([] { return LevelOver() || Playable(); }, 120, kFrame);
            Engine::StepFrames(30, kFrame);
        }
        ++levels;
    }
    state.counters["turns_per_second"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
    state.counters["turns_per_level"] = levels ? static_cast<double>(turns) / levels : 0;
    Engine::ResetForTests();
}
BENCHMARK(BM_LevelPlayedToItsEnd)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The bonus sweep of 30 moves left, from its start to the win popup.
void BM_BonusSweepOf30Moves(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    int64_t swept = 0, won = 0;
    for (auto _ : state) {
        state.PauseTiming();
        OpenLevel(100);
        Board* b = Board::Instance.get();
        b->moveLeft = 30;
        state.ResumeTiming();
        b->CrackToWin(true, 3);
        won += Engine::StepUntil([b] { return b->winPopup && b->winPopup->openRequests > 0; }, 300, kFrame) ? 1 : 0;
        swept += 30 - b->moveLeft;
    }
    // Moves turned into special pieces per sweep, and the share of sweeps that reached the win popup.
    state.counters["moves_swept"] = state.iterations() ? static_cast<double>(swept) / state.iterations() : 0;
    state.counters["won"] = state.iterations() ? static_cast<double>(won) / state.iterations() : 0;
    Engine::ResetForTests();
}
BENCHMARK(BM_BonusSweepOf30Moves)->Unit(benchmark::kMillisecond);

void BM_PlaySceneFrame(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    OpenLevel(100);
    // After the level opens: resetting the engine drops the renderer's draw hook.
    RenderSettings rs;
    rs.headless = true;
    RenderSystem::Init(rs);
    for (auto _ : state) Engine::Frame(kFrame);
    state.counters["draw_commands"] = static_cast<double>(RenderSystem::stats().commands);
    Engine::ResetForTests();
    RenderSystem::Shutdown();
}
BENCHMARK(BM_PlaySceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
