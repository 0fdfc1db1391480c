// The UI in the software renderer at 720 x 1280: a full play-screen canvas (top bar with labels,
// booster buttons, target slots, a popup over a dimmed backdrop with a scrolled list) and a world
// map of 500 level buttons, one engine frame (layout, pointer routing, draw) per iteration; and
// how often labels whose numbers change every frame still find their lines in the text cache; and
// the tutorial showing level 31's guide of 35 lit cells in the play scene.
#include "board/Board.h"
#include "board/LevelLoader.h"
#include "content/scenes/PlayScene.h"
#include "data/Configure.h"
#include "platform/core/EngineTesting.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextCache.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "screens/NewHelpController.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a nine-slice sprite in memory, so the panels need no image file. The 48 x 48 texture
// starts in the given colour and gets a white frame; the 12-pixel borders keep that frame
// undistorted when a sliced image stretches the middle.
std::shared_ptr<Sprite> Panel(Color c) {
    auto t = std::make_shared<Texture>(48, 48, c);
    // i runs along an edge and k into the picture, so the four writes paint four strips 4 pixels
    // deep. With k = 3, 47 - k is 44, the innermost line of the two far strips. Corner pixels are
    // written twice with the same white.
    for (int i = 0; i < 48; ++i)
        for (int k = 0; k < 4; ++k) {
            t->SetPixel(i, k, Color(1, 1, 1, 1));
            t->SetPixel(i, 47 - k, Color(1, 1, 1, 1));
            t->SetPixel(k, i, Color(1, 1, 1, 1));
            t->SetPixel(47 - k, i, Color(1, 1, 1, 1));
        }
    t->Changed();
    auto s = Sprite::Create(t);
    s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = 12;
    return s;
}

// Both anchors share one point, so sizeDelta is the full size of the rectangle and not an amount
// added to the parent's size; pos is the offset from that point. Callers adjust the pivot
// afterwards where they need another one, as both Content boxes do.
RectTransform* Box(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

// The sprite is taken by value and moved in, so one result of Panel can be shared by many images.
// Sliced is just the starting type: the Progress bar switches to Filled after the call.
Image* Img(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos, std::shared_ptr<Sprite> s) {
    Image* img = Box(parent, name, anchor, size, pos)->gameObject()->AddComponent<Image>();
    img->sprite = std::move(s);
    img->type = Image::Type::Sliced;
    return img;
}

// Starts centred in the parent with no offset; a label that belongs elsewhere, such as Level or
// Title, is moved through rectTransform() once it exists.
Text* Label(GameObject* parent, const std::string& name, Vec2 size, const std::string& text, int fontSize) {
    Text* t = Box(parent, name, {0.5f, 0.5f}, size, {})->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

// The reference resolution equals the 720 x 1280 that the benchmarks give RenderSystem::Init, so
// layout units can be read as screen pixels. The canvas with the larger order is drawn on top: the
// popup has 5, the top bar 0.
Canvas* MakeCanvas(const std::string& name, int order) {
    auto* go = GameObject::Create(name);
    go->AddComponent<CanvasScaler>()->referenceResolution = Vec2{720, 1280};
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = order;
    return c;
}

// Labels that the benchmarks rewrite while running. These are plain pointers into the scene built
// by BuildPlayUI, so they must not be used after the closing Engine::ResetForTests.
struct PlayUI {
    Text* score = nullptr;
    Text* moves = nullptr;
    std::vector<Text*> counts;
};

PlayUI BuildPlayUI() {
    PlayUI ui;
    auto panel = Panel(Color(0.95f, 0.45f, 0.6f, 1));
    auto button = Panel(Color(0.3f, 0.75f, 0.35f, 1));
    auto slot = Panel(Color(0.35f, 0.5f, 0.9f, 1));

    Canvas* top = MakeCanvas("CanvasUITop", 0);
    GameObject* bar = Img(top->gameObject(), "Top", {0.5f, 1}, {720, 220}, {0, -110}, panel)->gameObject();
    Img(bar, "Progress", {0.5f, 0.5f}, {400, 30}, {0, -70}, slot)->type = Image::Type::Filled;
    ui.score = Label(bar, "Score", {300, 60}, "0", 40);
    ui.score->gameObject()->AddComponent<Outline>();
    ui.moves = Label(Img(bar, "Moves", {0, 0.5f}, {140, 140}, {90, 0}, slot)->gameObject(), "Count", {120, 80}, "25", 56);
    Label(bar, "Level", {200, 40}, "Level 0007", 28)->rectTransform()->SetAnchoredPosition({0, 70});
    for (int i = 0; i < 4; ++i) {
        // Offsets are from the bar's right edge: -300, -205, -110 and -15. A step of 95 for boxes
        // 90 wide leaves a gap of 5.
        GameObject* s = Img(bar, "Item" + std::to_string(i + 1), {1, 0.5f}, {90, 90}, {-300.0f + i * 95, 0}, slot)->gameObject();
        // The counts start at 20, 19, 18 and 17. BM_TextCacheHitRate picks a label with % 4, so
        // the number of slots here and that modulus must agree.
        ui.counts.push_back(Label(s, "Count", {80, 40}, std::to_string(20 - i), 30));
    }
    GameObject* boosters = Img(top->gameObject(), "Booster", {0.5f, 0}, {720, 160}, {0, 80}, panel)->gameObject();
    for (int i = 0; i < 5; ++i) {
        // Measured from the left edge, the centres are 80, 220, 360, 500 and 640, so the last
        // 120-wide button stays inside the 720-wide panel.
        Image* b = Img(boosters, "Booster" + std::to_string(i), {0, 0.5f}, {120, 120}, {80.0f + i * 140, 0}, button);
        b->gameObject()->AddComponent<Button>();
        Label(b->gameObject(), "Count", {60, 40}, "x" + std::to_string(i + 1), 28);
    }

    Canvas* popup = MakeCanvas("CanvasUIPopup", 5);
    // Uses Box instead of Img because the backdrop is a flat colour without a sprite. Its alpha of
    // 0.6 makes the renderer blend the whole screen over the top canvas.
    Image* backdrop = Box(popup->gameObject(), "PopupBackground", {0.5f, 0.5f}, {720, 1280}, {})->gameObject()->AddComponent<Image>();
    backdrop->color = Color(0.04f, 0.04f, 0.04f, 0.6f);
    GameObject* window = Img(popup->gameObject(), "RankList", {0.5f, 0.5f}, {620, 900}, {}, panel)->gameObject();
    Label(window, "Title", {400, 80}, "Rankings", 48)->rectTransform()->SetAnchoredPosition({0, 380});
    Image* view = Img(window, "Viewport", {0.5f, 0.5f}, {560, 700}, {0, -40}, slot);
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Box(view->gameObject(), "Content", {0.5f, 1}, {540, 100}, {});
    // Pivot and anchor are both at the top centre, so the list hangs from the viewport's upper
    // edge and extends downwards.
    content->pivot = Vec2{0.5f, 1};
    auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    list->spacing = 8;
    scroll->content = content;
    // Twenty rows of 90 with 19 gaps of 8 need 1952 units against a viewport of 700, so the mask
    // has rows to cut off.
    for (int i = 0; i < 20; ++i) {
        GameObject* row = Img(content->gameObject(), "Row", {0.5f, 0.5f}, {540, 90}, {}, button)->gameObject();
        // The step of 37 gives distinct names from Player_10000 to Player_10703, so no two rows
        // share a line of text.
        Label(row, "Name", {300, 40}, "Player_" + std::to_string(10000 + i * 37), 28);
    }
    Img(window, "Close", {1, 1}, {90, 90}, {-30, -30}, button)->gameObject()->AddComponent<Button>();
    return ui;
}

void BM_FullUICanvas(benchmark::State& state) {
    Engine::ResetForTests();
    RenderSystem::Init({720, 1280, true});
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    PlayUI ui = BuildPlayUI();
    // Two frames run before timing starts, so the work of the first layout and draw is not charged
    // to the measured iterations.
    Engine::StepFrames(2);
    int score = 0;
    for (auto _ : state) {
        // The number differs in each iteration, so preparing a new score text is part of the
        // measured frame.
        score += 60;
        ui.score->text = std::to_string(score);
        Engine::Frame(1.0f / 60);
        // Using a pixel of the finished frame gives the drawing an observable result that the
        // compiler must keep.
        benchmark::DoNotOptimize(RenderSystem::frame().pixels()[0]);
    }
    state.counters["commands"] = static_cast<double>(RenderSystem::stats().commands);
    RenderSystem::Shutdown();
    Engine::ResetForTests();
}
BENCHMARK(BM_FullUICanvas)->Unit(benchmark::kMillisecond);

// The score counts up every frame, the moves go down every 30 frames, target counts now and
// then: most lines repeat, so most draws should come from the cache.
void BM_TextCacheHitRate(benchmark::State& state) {
    Engine::ResetForTests();
    RenderSystem::Init({720, 1280, true});
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    PlayUI ui = BuildPlayUI();
    Engine::StepFrames(2);
    TextCache& cache = TextCache::Instance();
    // Comes after the two warm-up frames, so the misses of the first appearance of the screen do
    // not lower the hit rate.
    cache.ResetStats();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Integer division holds the score for four frames: frames 4 to 7 show 50, frame 8 shows
        // 100.
        ui.score->text = std::to_string((frame / 4) * 50);
        // Runs from 25 down to 1 and starts over without reaching 0: frame 30 gives 24, frame 720
        // gives 1 and frame 750 gives 25 again.
        if (frame % 30 == 0) ui.moves->text = std::to_string(25 - (frame / 30) % 25);
        // Label and number both follow from frame / 90: frame 90 writes 1 into the second label,
        // frame 360 writes 4 into the first.
        if (frame % 90 == 0) ui.counts[frame / 90 % 4]->text = std::to_string(frame / 90 % 20);
        Engine::Frame(1.0f / 60);
    }
    // The sum is a double so that the division below yields a fraction from 0 to 1 and not an
    // integer; a run without lookups reports 0.
    double total = static_cast<double>(cache.hits() + cache.misses());
    state.counters["hit_rate"] = total > 0 ? cache.hits() / total : 0;
    state.counters["lines_cached"] = static_cast<double>(cache.size());
    // One font per file is resized between labels of other sizes; each change drops its glyph cache.
    state.counters["font_opens_per_frame"] = frame > 0 ? static_cast<double>(cache.fontOpens()) / frame : 0;
    state.counters["fonts_open"] = cache.openFonts();
    RenderSystem::Shutdown();
    Engine::ResetForTests();
}
BENCHMARK(BM_TextCacheHitRate)->Unit(benchmark::kMillisecond);

// A world map: 500 level buttons with their numbers on one long scrolled content, most of them
// off screen; the content moves every frame as while scrolling.
void BM_MapCanvas(benchmark::State& state) {
    Engine::ResetForTests();
    RenderSystem::Init({720, 1280, true});
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    auto button = Panel(Color(0.95f, 0.75f, 0.2f, 1));
    Canvas* map = MakeCanvas("CanvasMap", 0);
    Image* view = Img(map->gameObject(), "Viewport", {0.5f, 0.5f}, {720, 1280}, {}, button);
    view->color = Color(0.4f, 0.7f, 0.4f, 1);
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // One 180-unit band per level makes 90000 units. Anchor and pivot are at the bottom centre, so
    // level 1 starts at the lower edge.
    RectTransform* content = Box(view->gameObject(), "Content", {0.5f, 0}, {720, 500 * 180.0f}, {});
    content->pivot = Vec2{0.5f, 0};
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    for (int i = 0; i < 500; ++i) {
        // Four columns repeat at -225, -75, 75 and 225, which makes the path zigzag around the
        // centre.
        float x = (i % 4 - 1.5f) * 150;
        Image* b = Img(content->gameObject(), "Level" + std::to_string(i + 1), {0.5f, 0}, {120, 120},
                       {x, 90.0f + i * 180}, button);
        b->gameObject()->AddComponent<Button>();
        Label(b->gameObject(), "Number", {100, 60}, std::to_string(i + 1), 40);
    }
    Engine::StepFrames(2);
    float y = 0;
    for (auto _ : state) {
        // Moving the content down by 7 units per frame brings higher levels into view, so layout
        // and masking meet a new offset each time.
        y -= 7;
        content->SetAnchoredPosition({0, y});
        Engine::Frame(1.0f / 60);
        benchmark::DoNotOptimize(RenderSystem::frame().pixels()[0]);
    }
    state.counters["commands"] = static_cast<double>(RenderSystem::stats().commands);
    RenderSystem::Shutdown();
    Engine::ResetForTests();
}
BENCHMARK(BM_MapCanvas)->Unit(benchmark::kMillisecond);

// The step the player waits on: the shade, 35 squares and their outlines over level 31's board,
// and the card, from the board turning idle to everything placed (the previous step cleared).
void BM_Level31Guide(benchmark::State& state) {
    Engine::ResetForTests();
    GameObject::Create("Configure")->AddComponent<Configure>();
    auto* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    RegisterPlayScene();
    // The level is set and loaded before the scene, because the board reads the loader as it
    // starts. With a level other than 0, Board::Awake does not load again.
    loader->level = 31;
    loader->LoadLevel(false);
    SceneManager::LoadScene(kPlaySceneName);
    // Board::Instance is tested first because it is empty until the scene's board has woken.
    Engine::StepUntil([] { return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 10);
    NewHelpController* help = NewHelpController::instance.get();
    // Without a running lesson the loop would time nothing useful, so the benchmark reports an
    // error instead of a figure.
    if (!help || !help->bIsHelp) {
        state.SkipWithError("level 31's lesson did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (help->current) Destroy(help->current.get());
        // Going back to step 0 makes ShowOnGamePlay build the same guide in each iteration.
        help->step = 0;
        Engine::Frame(1.0f / 60);  // what the last step destroyed is gone, as between two real steps
        state.ResumeTiming();
        help->ShowOnGamePlay();
        benchmark::DoNotOptimize(help->listHelpTile.size());
    }
    // Read before the reset, while the last guide still exists; the figure shows whether the
    // expected 35 squares were really built.
    state.counters["squares"] = static_cast<double>(help->listHelpTile.size());
    state.counters["outlines"] = static_cast<double>(help->listHelpTileLine.size());
    Engine::ResetForTests();
}
BENCHMARK(BM_Level31Guide)->Unit(benchmark::kMicrosecond);

}  // namespace
