// One frame of the engine with 10 000 active objects, each with one updating component, and
// 1 000 running tweens. Reports nanoseconds per object per frame.
#include <benchmark/benchmark.h>

#include "platform/core/EngineTesting.h"
#include "platform/core/Tween.h"

namespace {

class Spinner : public Component {
public:
    float angle = 0;
    void Update() override {
        angle += 90.f * Time::deltaTime();
        transform()->localEulerAngles.z = angle;
    }
};

void BuildWorld(int objects, int tweens) {
    Engine::ResetForTests();
    GameObject* board = GameObject::Create("Board");
    for (int i = 0; i < objects; ++i) {
        GameObject* go = GameObject::Create("Piece", board);
        go->transform()->localPosition = {static_cast<float>(i % 100) * 0.96f, static_cast<float>(i / 100) * 0.96f, 0};
        go->AddComponent<Spinner>();
        if (i < tweens) {
            // Long moves keep every tween running for the whole benchmark: half in world space as
            // the board's pieces move, half relative and looping.
            if (i % 2 == 0)
                Tween::MoveTo(go, {0, 0, 0}, 1e7f);
            else
                Tween::MoveBy(go, {0, -1, 0}, 1e7f, TweenOptions().WithLoop(LoopType::PingPong));
        }
    }
    Engine::StepFrames(2);  // wake, start, first updates
}

void BM_EngineFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int tweens = static_cast<int>(state.range(1));
    BuildWorld(objects, tweens);
    for (auto _ : state) Engine::Frame(1.f / 60);
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * objects,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["tweens"] = Tween::RunningCount();
    Engine::ResetForTests();
}
// The required case, and a play-scene-sized one for the fixed cost of a frame.
BENCHMARK(BM_EngineFrame)->Args({10000, 1000})->Args({300, 60})->Unit(benchmark::kMicrosecond);

// The same frame with objects being made and destroyed, as cascades do.
void BM_EngineFrameWithChurn(benchmark::State& state) {
    BuildWorld(10000, 1000);
    GameObject* board = GameObject::Find("Board");
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) GameObject::Create("Spark", board)->AddComponent<Spinner>();
        for (int i = 0; i < 20; ++i) Destroy(board->GetChild(board->childCount() - 1 - i));
        Engine::Frame(1.f / 60);
    }
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 10000,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::ResetForTests();
}
BENCHMARK(BM_EngineFrameWithChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
