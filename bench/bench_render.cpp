// Frame time of a busy play screen in the software renderer at 720 x 1280: background, a 9 x 9
// board of tiles and masked pieces, 200 moving effect sprites (half of them turning), one
// update plus one render per iteration. Also the start-up cost of drawing the art.
#include "content/art/GameArt.h"
#include "platform/core/EngineTesting.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

// Drifts and spins like a particle.
class Drift : public Component {
public:
    float phase = 0;
    bool spin = false;
    void Update() override {
        phase += Time::deltaTime();
        Transform* t = transform();
        t->localPosition.x += std::sin(phase * 3) * 0.02f;
        t->localPosition.y += std::cos(phase * 2) * 0.02f;
        if (spin) t->localEulerAngles.z += 90 * Time::deltaTime();
    }
};

SpriteRenderer* Put(const std::string& sprite, Vec3 pos, const char* layer, float scale = 1) {
    auto* go = GameObject::Create(sprite);
    go->transform()->localPosition = pos;
    go->transform()->localScale = Vec3(scale, scale, 1);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprites::Get(sprite);
    sr->sortingLayerName = layer;
    return sr;
}

void BuildPlayScene() {
    GameArt::Generate();
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->transform()->localPosition = Vec3(0, 0, -10);
    cam->orthographicSize = 8;
    auto* bg = Put("Backgrounds/play_0", Vec3(0, 0, 0), "Background");
    bg->transform()->localScale = Vec3(9.0f / 7.2f, 16.0f / 12.8f, 1);
    const char* colours[] = {"blue", "green", "orange", "purple", "red", "yellow"};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            Vec3 p((c - 4) * 0.96f, 3 - r * 0.96f, 0);
            Put((r + c) % 2 ? "TileLayer/DarkTile" : "TileLayer/LightTile", p, "Board");
            auto* mask = GameObject::Create("Mask");
            mask->transform()->localPosition = p;
            mask->AddComponent<SpriteMask>()->sprite = Sprites::Get("TileLayer/Mask");
            auto* piece = Put(std::string("Cookies/") + colours[(r * 7 + c * 3) % 6], p, "Default");
            piece->maskInteraction = MaskInteraction::VisibleInsideMask;
        }
    for (int i = 0; i < 200; ++i) {
        const char* sprite = i % 3 == 0 ? "UI/glow" : i % 3 == 1 ? "UI/star" : "UI/circle";
        auto* e = Put(sprite, Vec3(std::sin(i * 1.7f) * 4, std::cos(i * 2.3f) * 5, 0), "Effect", 0.25f + (i % 5) * 0.05f);
        e->color = Color(1, 1, 1, 0.8f);
        auto* d = e->gameObject()->AddComponent<Drift>();
        d->phase = i * 0.1f;
        d->spin = i % 2 == 0;
    }
}

void BM_PlayFrame(benchmark::State& state) {
    Engine::ResetForTests();
    RenderSystem::Init({720, 1280, true});
    BuildPlayScene();
    Engine::StepFrames(2);
    for (auto _ : state) {
        Engine::Frame(1.0f / 60);
        benchmark::DoNotOptimize(RenderSystem::frame().pixels()[0]);
    }
    state.counters["commands"] = static_cast<double>(RenderSystem::stats().commands);
    RenderSystem::Shutdown();
    Engine::ResetForTests();
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond);

void BM_GenerateArt(benchmark::State& state) {
    for (auto _ : state) {
        Sprites::Clear();
        benchmark::DoNotOptimize(GameArt::Generate());
    }
}
BENCHMARK(BM_GenerateArt)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
