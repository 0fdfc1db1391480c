// Frame time of a busy play screen in the software renderer at 720 x 1280: background, a 9 x 9
// board of tiles and masked pieces, 200 moving effect sprites (half of them turning), one
// update plus one render per iteration; the same board with 200 live particles and the play
// screen's top bar and booster canvas; and the start-up cost of drawing the art.
#include "content/art/GameArt.h"
#include "platform/core/EngineTesting.h"
#include "platform/render/Camera.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Drifts and spins like a particle.
class Drift : public Component {
public:
    float phase = 0;
    bool spin = false;
    // The position step is added to the current position, so it builds up from frame to frame: up
    // to 0.02 units on each axis per update, whatever the frame's length. The turn does scale with
    // time: 90 degrees a second is 1.5 degrees in a frame of 1/60 s.
    void Update() override {
        phase += Time::deltaTime();
        Transform* t = transform();
        t->localPosition.x += std::sin(phase * 3) * 0.02f;
        t->localPosition.y += std::cos(phase * 2) * 0.02f;
        if (spin) t->localEulerAngles.z += 90 * Time::deltaTime();
    }
};

// The sprite's name also names the object. The renderer is returned so that callers can go on to
// set scale, colour or masking.
SpriteRenderer* Put(const std::string& sprite, Vec3 pos, const char* layer, float scale = 1) {
    auto* go = GameObject::Create(sprite);
    go->transform()->localPosition = pos;
    go->transform()->localScale = Vec3(scale, scale, 1);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprites::Get(sprite);
    sr->sortingLayerName = layer;
    return sr;
}

void BuildBoard() {
    // The art has to be generated before the first Put, which looks its sprite up by name.
    GameArt::Generate();
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->transform()->localPosition = Vec3(0, 0, -10);
    cam->orthographicSize = 8;
    auto* bg = Put("Backgrounds/play_0", Vec3(0, 0, 0), "Background");
    // Both factors are 1.25. The view is 16 units high (twice the orthographic size) and, at 720 x
    // 1280, 9 units wide.
    bg->transform()->localScale = Vec3(9.0f / 7.2f, 16.0f / 12.8f, 1);
    const char* colours[] = {"blue", "green", "orange", "purple", "red", "yellow"};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            // The board is centred on x: columns run from -3.84 to 3.84, and rows go down from 3
            // to -4.68.
            Vec3 p((c - 4) * 0.96f, 3 - r * 0.96f, 0);
            Put((r + c) % 2 ? "TileLayer/DarkTile" : "TileLayer/LightTile", p, "Board");
            auto* mask = GameObject::Create("Mask");
            mask->transform()->localPosition = p;
            mask->AddComponent<SpriteMask>()->sprite = Sprites::Get("TileLayer/Mask");
            // Since r * 7 leaves the same remainder by 6 as r, a row alternates between two
            // colours (row 0: blue, purple), while going down a column passes through all six.
            auto* piece = Put(std::string("Cookies/") + colours[(r * 7 + c * 3) % 6], p, "Default");
            piece->maskInteraction = MaskInteraction::VisibleInsideMask;
        }
}

void BuildPlayScene() {
    BuildBoard();
    for (int i = 0; i < 200; ++i) {
        const char* sprite = i % 3 == 0 ? "UI/glow" : i % 3 == 1 ? "UI/star" : "UI/circle";
        // Place and scale come from the index alone, so every run draws the same scene. Scales go
        // from 0.25 to 0.45 in five steps.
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
    // Two frames run before timing starts, which keeps first-frame work out of the result.
    Engine::StepFrames(2);
    for (auto _ : state) {
        // The fixed step makes the animation advance equally on fast and slow machines.
        Engine::Frame(1.0f / 60);
        benchmark::DoNotOptimize(RenderSystem::frame().pixels()[0]);
    }
    // Read before Shutdown, while the render system is still up.
    state.counters["commands"] = static_cast<double>(RenderSystem::stats().commands);
    RenderSystem::Shutdown();
    Engine::ResetForTests();
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond);

Image* UiImage(GameObject* parent, const char* sprite, Vec2 anchor, Vec2 size, Vec2 pos) {
    auto* rt = GameObject::Create(sprite, parent)->AddComponent<RectTransform>();
    // With both anchors at one point the rectangle does not stretch with its parent, so sizeDelta
    // is its whole size.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = Sprites::Get(sprite);
    img->type = Image::Type::Sliced;
    return img;
}

Text* UiLabel(GameObject* parent, const std::string& text, int size) {
    auto* rt = GameObject::Create("Label", parent)->AddComponent<RectTransform>();
    rt->sizeDelta = Vec2{200, 60};
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

void BM_PlayFrameParticlesAndUI(benchmark::State& state) {
    Engine::ResetForTests();
    RenderSystem::Init({720, 1280, true});
    BuildBoard();
    // Four bursts of 50 long-lived particles: 200 alive while the frames run.
    for (int i = 0; i < 4; ++i) {
        auto* go = GameObject::Create("Effect");
        go->transform()->localPosition = Vec3(-3 + i * 2.0f, 0, 0);
        auto* ps = go->AddComponent<ParticleSystem>();
        // With this lifetime and no emission over time, the count stays as the single Emit call
        // left it.
        ps->main.startLifetime = 1000;
        ps->main.startSpeed = MinMaxValue(0.1f, 0.5f);
        ps->main.startSize = MinMaxValue(0.2f, 0.4f);
        ps->main.startRotation = MinMaxValue(0, 360);
        ps->emission.rateOverTime = 0;
        ps->renderer.sprite = Sprites::Get(i % 2 ? "UI/star" : "UI/glow");
        ps->Emit(50);
    }
    auto* canvasGo = GameObject::Create("CanvasUITop");
    canvasGo->AddComponent<CanvasScaler>()->referenceResolution = Vec2{720, 1280};
    canvasGo->AddComponent<Canvas>();
    // The offset of 110 is half the bar's height, which sets a centred pivot bar flush with the
    // top edge. The booster bar does the same at the bottom with 80 of 160.
    GameObject* bar = UiImage(canvasGo, "UI/topbar", {0.5f, 1}, {720, 220}, {0, -110})->gameObject();
    Text* score = UiLabel(bar, "0", 40);
    UiLabel(bar, "25", 56)->rectTransform()->SetAnchoredPosition({-250, 0});
    UiImage(bar, "UI/progress_bg", {0.5f, 0.5f}, {400, 30}, {0, -70});
    // Offsets from the bar's right edge are -300, -205, -110 and -15, leaving 5 units between
    // panels 90 wide.
    for (int i = 0; i < 4; ++i) UiImage(bar, "UI/panel_inner", {1, 0.5f}, {90, 90}, {-300.0f + i * 95, 0});
    GameObject* boosters = UiImage(canvasGo, "UI/topbar", {0.5f, 0}, {720, 160}, {0, 80})->gameObject();
    for (int i = 0; i < 5; ++i) UiImage(boosters, "UI/button_green", {0, 0.5f}, {120, 120}, {80.0f + i * 140, 0});
    Engine::StepFrames(2);
    int points = 0;
    for (auto _ : state) {
        // The score gets a new text in every iteration, so its cost is part of the frame time; the
        // other label stays the same.
        points += 60;
        score->text = std::to_string(points);
        Engine::Frame(1.0f / 60);
        benchmark::DoNotOptimize(RenderSystem::frame().pixels()[0]);
    }
    state.counters["commands"] = static_cast<double>(RenderSystem::stats().commands);
    RenderSystem::Shutdown();
    Engine::ResetForTests();
}
BENCHMARK(BM_PlayFrameParticlesAndUI)->Unit(benchmark::kMillisecond);

void BM_GenerateArt(benchmark::State& state) {
    for (auto _ : state) {
        // Emptying the sprite table is inside the timed loop, so each pass starts without the
        // sprites of the one before.
        Sprites::Clear();
        benchmark::DoNotOptimize(GameArt::Generate());
    }
}
BENCHMARK(BM_GenerateArt)->Unit(benchmark::kMillisecond)->Iterations(3);

// The rasteriser alone turning a 520-pixel opaque disc with a soft rim (the lucky wheel's shape)
// over a frame, a step further each time: filtered (0) and at the nearest texel (1).
void BM_TurnedDiscPicture(benchmark::State& state) {
    const int size = 520;
    Texture disc(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Alpha is 1 up to a radius of 252, falls to 0.5 at 255 and reaches 0 at 258. The
            // colour gradient makes neighbouring texels differ.
            disc.SetPixel(x, y, Color(x / float(size), y / float(size), 0.5f, std::clamp((258 - r) / 6, 0.0f, 1.0f)));
        }
    disc.Changed();
    Texture frame(720, 1280, Color(0.2f, 0.3f, 0.4f, 1));
    Rasterizer raster(frame);
    DrawCommand cmd = DrawCommand::Picture(&disc, Rect(0, 0, 1, 1));
    cmd.nearest = state.range(0) == 1;
    float angle = 1;
    for (auto _ : state) {
        const float rad = angle * 3.14159265f / 180, cs = std::cos(rad) * size, sn = std::sin(rad) * size;
        // The matrix scales the unit square to 520 pixels and turns it; the offsets keep its
        // centre (0.5, 0.5) at pixel (360, 600). At 90 degrees cs is 0 and sn is 520, giving
        // offsets of 620 and 340. The frame is not cleared between draws, so each disc blends over
        // the last.
        cmd.transform = Affine2D{cs, sn, -sn, cs, 360 - (cs - sn) / 2, 600 - (sn + cs) / 2};
        raster.Draw(cmd);
        angle += 7.3f;
    }
    // Counts the disc's area out to radius 258, about 209,000 pixels a draw, and not the 270,400
    // of the full square with its transparent corners.
    state.counters["px_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()) * 3.14159 * 258 * 258,
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TurnedDiscPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
