// The canvas lays out only when something its layout reads has changed. Every change a screen
// makes must still reach the drawn frame in the same frame, exactly as a full layout would put it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Tween.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/DrawnPixels.h"

namespace {

// A small screen of every kind of layout: a row of tiles in a list, a panel whose child
// stretches over it, a label sized to its text, a column to move tiles into.
struct Scene {
    Canvas* canvas = nullptr;
    RectTransform* row = nullptr;
    HorizontalLayoutGroup* rowGroup = nullptr;
    std::vector<RectTransform*> tiles;
    RectTransform* panel = nullptr;
    RectTransform* fill = nullptr;
    Text* label = nullptr;
    RectTransform* column = nullptr;
};

Scene Build() {
    Scene s;
    s.canvas = UIFixture::OverlayCanvas("Canvas");
    GameObject* root = s.canvas->gameObject();
    s.row = UIFixture::MakeRect(root, "Row", {600, 120}, {0, 400});
    s.rowGroup = s.row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    s.rowGroup->spacing = 10;
    s.rowGroup->childAlignment = TextAnchor::MiddleCenter;
    const Color colours[] = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
    for (int i = 0; i < 3; ++i) {
        Image* tile = UIFixture::ImageAt(s.row->gameObject(), "Tile" + std::to_string(i), {100, 100});
        tile->color = colours[i];
        s.tiles.push_back(tile->rectTransform());
    }
    s.panel = UIFixture::MakeRect(root, "Panel", {300, 200}, {-150, 0});
    s.panel->gameObject()->AddComponent<Image>()->color = Color(0.3f, 0.3f, 0.3f, 1);
    s.fill = UIFixture::MakeRect(s.panel->gameObject(), "Fill", {0, 0});
    s.fill->anchorMin = Vec2{0, 0};
    s.fill->anchorMax = Vec2{0.5f, 1};
    s.fill->sizeDelta = Vec2{-20, -20};
    s.fill->gameObject()->AddComponent<Image>()->color = Color(1, 1, 0, 1);
    RectTransform* tag = UIFixture::MakeRect(root, "Tag", {10, 60}, {150, -300});
    tag->gameObject()->AddComponent<Image>()->color = Color(0, 1, 1, 1);
    tag->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    s.label = UIFixture::MakeRect(tag->gameObject(), "Label", {10, 60})->gameObject()->AddComponent<Text>();
    s.label->rectTransform()->StretchToParent();
    s.label->text = "Hi";
    s.label->fontSize = 40;
    s.label->color = Color(0, 0, 0, 1);
    auto* labelFit = s.label->gameObject()->AddComponent<ContentSizeFitter>();
    labelFit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    // The tag follows its label: a list of one, its width the label's.
    auto* tagGroup = tag->gameObject()->AddComponent<HorizontalLayoutGroup>();
    tagGroup->childControlWidth = true;
    tagGroup->childControlHeight = true;
    tagGroup->childForceExpandHeight = true;
    s.column = UIFixture::MakeRect(root, "Column", {120, 500}, {250, -100});
    s.column->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 5;
    return s;
}

// Pixels that differ between two frames (a frame is too big to print).
long Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) return -1;
    long n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

struct Change {
    const char* name;
    std::function<void(Scene&)> apply;
    bool shows = true;  // false: the layout undoes it before the frame is drawn
};

class CanvasLayoutDirtyTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        StartHeadlessScreen(Color(0, 0, 0, 1));
    }
    void TearDown() override {
        RenderSystem::Shutdown();
        UIFixture::TearDown();
    }
};

TEST_F(CanvasLayoutDirtyTest, EveryChangeReachesTheNextFrameAsAFullLayoutPlacesIt) {
    const std::vector<Change> changes = {
        {"move a tile out of its list's place (the list puts it back)",
         [](Scene& s) { s.tiles[1]->transform()->localPosition.y += 80; }, false},
        {"move the panel by its anchored position", [](Scene& s) { s.panel->SetAnchoredPosition({-100, 50}); }},
        {"resize the panel (its fill stretches with it)", [](Scene& s) { s.panel->sizeDelta = Vec2{400, 260}; }},
        {"re-anchor the fill", [](Scene& s) { s.fill->anchorMax = Vec2{1, 0.5f}; }},
        {"move the panel's pivot", [](Scene& s) { s.panel->pivot = Vec2{0, 1}; }},
        {"resize a tile in the list", [](Scene& s) { s.tiles[0]->sizeDelta = Vec2{160, 60}; }},
        {"change the label's text (the tag fits it)", [](Scene& s) { s.label->text = "Hello there"; }},
        {"change the label's font size", [](Scene& s) { s.label->fontSize = 60; }},
        {"change the list's spacing", [](Scene& s) { s.rowGroup->spacing = 40; }},
        {"change the list's alignment", [](Scene& s) { s.rowGroup->childAlignment = TextAnchor::MiddleLeft; }},
        {"add a tile to the list",
         [](Scene& s) { UIFixture::ImageAt(s.row->gameObject(), "Tile3", {80, 80})->color = Color(1, 0, 1, 1); }},
        {"remove a tile from the list", [](Scene& s) { Destroy(s.tiles[0]->gameObject()); }},
        {"hide a tile in the list", [](Scene& s) { s.tiles[1]->gameObject()->SetActive(false); }},
        {"reorder the list", [](Scene& s) { s.tiles[2]->transform()->SetAsFirstSibling(); }},
        {"move a tile into the column",
         [](Scene& s) { s.tiles[0]->gameObject()->SetParent(s.column->gameObject(), false); }},
        {"resize the screen", [](Scene&) { Screen::SetSize(540, 1280); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Scene s = Build();
        Engine::StepFrames(3);
        const std::vector<std::uint32_t> before = drawn::Frame();
        change.apply(s);
        Engine::StepFrames(1);
        const std::vector<std::uint32_t> shown = drawn::Frame();
        if (change.shows)
            EXPECT_NE(Differing(shown, before), 0) << "the change shows at all";
        else
            EXPECT_EQ(Differing(shown, before), 0);
        // What a layout from this state puts on the screen, without trusting the watch.
        s.canvas->SetLayoutDirty();
        Engine::StepFrames(3);
        EXPECT_EQ(Differing(drawn::Frame(), shown), 0) << "the frame after the change was drawn from a stale layout";
        Destroy(s.canvas->gameObject());
        Screen::SetSize(720, 1280);
        Engine::StepFrames(1);
    }
}

TEST_F(CanvasLayoutDirtyTest, AnUnchangedCanvasIsNotLaidOutAgain) {
    Scene s = Build();
    Engine::StepFrames(3);
    const int settled = s.canvas->layoutPasses();
    Engine::StepFrames(10);
    EXPECT_EQ(s.canvas->layoutPasses(), settled) << "idle frames";

    // Moving or recolouring an element outside a list leaves the layout as it is.
    Tween::MoveBy(s.panel->gameObject(), Vec3{0, 100, 0}, 0.2f);
    Tween::ScaleTo(s.fill->gameObject(), Vec3{1.2f, 1.2f, 1}, 0.2f);
    s.fill->GetComponent<Image>()->color = Color(1, 1, 1, 1);
    Engine::StepSeconds(0.3f);
    EXPECT_EQ(s.canvas->layoutPasses(), settled) << "a moving, growing panel";

    s.label->text = "Longer text";
    Engine::StepFrames(3);
    EXPECT_GT(s.canvas->layoutPasses(), settled) << "a fitted text that changed";
}

}  // namespace
