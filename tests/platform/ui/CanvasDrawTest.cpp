// Canvases drawn through the renderer: overlay and camera canvases, order, fill amounts, clipping
// and text.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/ui/UITestSupport.h"

namespace {

const Color kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1), kBg(0, 0, 0, 1);

// Adds a headless renderer to the UI fixture. The base is set up first and torn down last, so the
// renderer runs entirely within its lifetime.
class CanvasDrawTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        StartHeadlessScreen(kBg);
    }
    void TearDown() override {
        RenderSystem::Shutdown();
        UIFixture::TearDown();
    }
    // Screen pixel, origin bottom-left.
    Color At(int x, int y) {
        // Draws a new frame on each call, so a test can change an element and sample it straight
        // away.
        RenderSystem::RenderFrame();
        Texture& f = RenderSystem::frame();
        // Frame rows run from the top, so y is flipped: y = 0 reads row height - 1.
        return f.GetPixel(x, f.height() - 1 - y);
    }
};

// Positions are offsets from the screen centre (360, 640). Red covers x 260 to 460, blue 360 to
// 460 and green 255 to 305, so the samples at 330, 400 and 280 each hit a different top layer.
TEST_F(CanvasDrawTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    Canvas* top = OverlayCanvas("Top", 0);
    ImageAt(top->gameObject(), "Red", {200, 200})->color = kRed;
    Canvas* popup = OverlayCanvas("Popup", 1);
    ImageAt(popup->gameObject(), "Blue", {100, 100}, {50, 0})->color = kBlue;
    // Created after the popup but on the lower canvas: it covers Red as a later sibling, while its
    // canvas stays below Popup.
    ImageAt(top->gameObject(), "Green", {50, 50}, {-80, 0})->color = Color(0, 1, 0, 1);
    EXPECT_TRUE(ColorNear(At(330, 640), kRed));
    EXPECT_TRUE(ColorNear(At(400, 640), kBlue));
    EXPECT_TRUE(ColorNear(At(280, 640), Color(0, 1, 0, 1)));
    EXPECT_TRUE(ColorNear(At(360, 900), kBg));
    popup->targetDisplay = 5;
    EXPECT_TRUE(ColorNear(At(400, 640), kRed)) << "a canvas on another display is not shown";
}

TEST_F(CanvasDrawTest, PicturesStayUprightOnOverlayAndCameraCanvases) {
    // Top row red, bottom row blue (texture rows run from the top).
    auto tex = std::make_shared<Texture>(2, 2, kBlue);
    tex->SetPixel(0, 0, kRed);
    tex->SetPixel(1, 0, kRed);
    // Point filtering keeps the two rows from blending into each other when 2 x 2 texels are
    // stretched over 100 x 100.
    tex->filterMode = FilterMode::Point;
    tex->Changed();
    auto sprite = Sprite::Create(tex);
    Canvas* overlay = OverlayCanvas("Overlay");
    ImageAt(overlay->gameObject(), "Flag", {100, 100}, {-200, 0})->sprite = sprite;
    Canvas* cam = OverlayCanvas("CameraCanvas");
    cam->renderMode = RenderMode::ScreenSpaceCamera;
    cam->worldCamera = Camera::main();
    ImageAt(cam->gameObject(), "Flag", {100, 100}, {200, 0})->sprite = sprite;
    Engine::StepFrames(1);
    // The flags are centred at x 160 and 560 and span y 590 to 690, so 670 falls in the top half
    // and 610 in the bottom half.
    for (int x : {160, 560}) {
        EXPECT_TRUE(ColorNear(At(x, 670), kRed)) << x;
        EXPECT_TRUE(ColorNear(At(x, 610), kBlue)) << x;
    }
}

TEST_F(CanvasDrawTest, ElementsOffScreenOrOutsideTheirMaskAreNotSubmitted) {
    Canvas* c = OverlayCanvas("Map");
    ImageAt(c->gameObject(), "Shown", {100, 100});
    Image* far = ImageAt(c->gameObject(), "Level 480", {100, 100}, {0, 3000});
    RectTransform* view = MakeRect(c->gameObject(), "Viewport", {200, 200}, {0, -300});
    view->gameObject()->AddComponent<RectMask2D>();
    // Centred at 640 - 300 - 400 = -60, so it starts both outside the viewport and below the
    // screen.
    Image* row = ImageAt(view->gameObject(), "Row", {100, 100}, {0, -400});
    RenderSystem::RenderFrame();
    // Counts are compared with this base, so the number of commands the frame needs anyway does
    // not matter.
    std::size_t base = RenderSystem::stats().commands;
    far->rectTransform()->SetAnchoredPosition({0, 590});  // its lower edge now on screen
    RenderSystem::RenderFrame();
    EXPECT_EQ(RenderSystem::stats().commands, base + 1);
    // The row now spans y 170 to 270 and the viewport 240 to 440; an overlap of 30 pixels is
    // enough for it to be submitted.
    row->rectTransform()->SetAnchoredPosition({0, -120});  // partly inside the viewport
    RenderSystem::RenderFrame();
    EXPECT_EQ(RenderSystem::stats().commands, base + 2);
}

TEST_F(CanvasDrawTest, HalfFilledBarAndOpacity) {
    Canvas* c = OverlayCanvas("C");
    Image* bar = ImageAt(c->gameObject(), "progess", {400, 40});
    bar->color = kRed;
    bar->type = Image::Type::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->SetFillAmount(0.5f);
    // The bar spans x 160 to 560 and half of it ends at 360, so 200 is filled and 500 is not.
    EXPECT_TRUE(ColorNear(At(200, 640), kRed));
    EXPECT_TRUE(ColorNear(At(500, 640), kBg));
    // Amounts above the range are held at 1.
    bar->SetFillAmount(3);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    bar->type = Image::Type::Simple;
    bar->SetOpacity(0.5f);
    // Half of red over the black background gives 0.5; the wider tolerance leaves room for colour
    // rounding.
    EXPECT_TRUE(ColorNear(At(500, 640), Color(0.5f, 0, 0, 1), 0.03f));
    bar->CrossFadeAlpha(0, 0.2f, false);
    // Longer than the 0.2 s fade, so the fade has reached its end.
    Engine::StepSeconds(0.3f);
    EXPECT_TRUE(ColorNear(At(500, 640), kBg));
}

TEST_F(CanvasDrawTest, CameraCanvasSharesWorldUnitsWithTheBoard) {
    Canvas* c = OverlayCanvas("CanvasUITop");
    c->renderMode = RenderMode::ScreenSpaceCamera;
    c->worldCamera = Camera::main();
    Image* icon = ImageAt(c->gameObject(), "Slot", {100, 100}, {200, 300});
    icon->color = kBlue;
    Engine::StepFrames(1);
    // 100 canvas units = one world unit: the slot's centre is at world (2, 3).
    Vec3 p = icon->transform()->position();
    EXPECT_NEAR(p.x, 2, 1e-3f);
    EXPECT_NEAR(p.y, 3, 1e-3f);
    // The same slot in pixels: 360 + 200 and 640 + 300.
    EXPECT_TRUE(ColorNear(At(560, 940), kBlue));
}

TEST_F(CanvasDrawTest, MaskClipsAndTextShowsInk) {
    Canvas* c = OverlayCanvas("C");
    RectTransform* view = MakeRect(c->gameObject(), "Viewport", {200, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    ImageAt(view->gameObject(), "Row", {400, 100})->color = kRed;
    EXPECT_TRUE(ColorNear(At(360, 640), kRed));
    // The row reaches from x 160 to 560 but the viewport ends at 460, so 500 lies on the row and
    // is still clipped.
    EXPECT_TRUE(ColorNear(At(500, 640), kBg)) << "outside the viewport";

    Text* t = MakeRect(c->gameObject(), "Label", {300, 100}, {0, 300})->gameObject()->AddComponent<Text>();
    t->text = "HELLO";
    t->fontSize = 60;
    t->alignment = TextAnchor::MiddleCenter;
    RenderSystem::RenderFrame();
    Texture& f = RenderSystem::frame();
    int ink = 0;
    // Scans exactly the label's rectangle: 300 x 100 around (360, 940). Red above 0.5 counts as
    // ink, because the background is black.
    for (int y = 890; y < 990; ++y)
        for (int x = 210; x < 510; ++x)
            if (f.GetPixel(x, f.height() - 1 - y).r > 0.5f) ++ink;
    EXPECT_GT(ink, 500) << "white glyphs drawn";
    EXPECT_TRUE(ColorNear(At(215, 985), kBg)) << "centred, so the corners stay empty";
}

}  // namespace
