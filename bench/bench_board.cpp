// The board's turn cycle on the virtual clock: one turn from the swap to the idle board, how many
// such turns one core simulates per second with every animation stepped at 60 frames per second,
// and a frame of the play scene drawn by the software renderer.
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

bool Idle() {
    Board* b = Board::Instance.get();
    return b && !b->lockSwap && b->Idle() && b->state != GAME_STATE::DESTROYING_ITEMS;
}

Vec2 WindowPoint(Vec3 world) {
    Vec3 s = Camera::main()->WorldToScreenPoint(world);
    return Vec2{s.x, static_cast<float>(Screen::height()) - s.y};
}

// A swap that lines something up, tried on the grid's data; false when the board has none.
bool FindLineSwap(std::mt19937& rng, int& i, int& j, bool& right) {
    Board* b = Board::Instance.get();
    std::vector<std::tuple<int, int, bool>> found;
    for (const Ref<Node>& n : b->nodes)
        for (bool r : {true, false}) {
            Node* o = r ? n->RightNeighbor() : n->BottomNeighbor();
            if (!o || !n->item || !o->item || !n->item->Movable() || !o->item->Movable()) continue;
            Item* pa = n->item.get();
            Item* pb = o->item.get();
            n->item = pb, o->item = pa, pa->node = o, pb->node = n.get();
            bool line = !n->FindMatches(FIND_DIRECTION::NONE, 3).empty() || !o->FindMatches(FIND_DIRECTION::NONE, 3).empty();
            n->item = pa, o->item = pb, pa->node = n.get(), pb->node = o;
            if (line) found.emplace_back(n->i, n->j, r);
        }
    if (found.empty()) return false;
    std::tie(i, j, right) = found[rng() % found.size()];
    return true;
}

// One turn through the drag gesture, stepped at 60 frames per second until the board is idle.
bool PlayTurn(std::mt19937& rng) {
    int i, j;
    bool right;
    if (!FindLineSwap(rng, i, j, right)) return false;
    Board* b = Board::Instance.get();
    Vec3 from = b->NodeLocalPosition(i, j);
    Vec2 p = WindowPoint(from), q = WindowPoint(from + (right ? Vec3{0.6f, 0, 0} : Vec3{0, -0.6f, 0}));
    Input::InjectPointer(p.x, p.y, true);
    Engine::Frame(kFrame);
    Input::InjectPointerMove(q.x, q.y);
    Engine::Frame(kFrame);
    Input::InjectPointer(q.x, q.y, false);
    Engine::Frame(kFrame);
    return Engine::StepUntil(Idle, 60, kFrame);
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
