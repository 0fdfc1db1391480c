/*
 * Checks the canvas scale factor first as plain arithmetic and then through a real layout. The
 * parameterised suite feeds screen size, reference resolution and match to ScaleWithScreenSize.
 * The layout tests set a screen or camera size, call UpdateLayout and compare the root rectangle
 * and its corners with the size divided by that factor. Layout is requested explicitly, so
 * settings have to be in place before the call.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UITestSupport.h"

namespace {

// One screen and the scale expected for it. A match of 0 takes width / reference width, 1 takes
// the height ratio, and values between blend the two.
struct ScaleCase {
    int width, height;
    Vec2 reference;
    float match;
    float expected;
};

// Found by GoogleTest through the argument's namespace, so a failing parameter prints readably
// instead of as raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.width << "x" << c.height << " match " << c.match; }

class ScaleWithScreenSize : public ::testing::TestWithParam<ScaleCase> {};

// For 1080 x 2340 against 720 x 1280 the ratios are 1.5 and 1.828125. A match of 0.5 gives the
// square root of their product, about 1.656, not the average 1.664.
TEST_P(ScaleWithScreenSize, MatchesWidthHeightOrTheirBlend) {
    const ScaleCase& c = GetParam();
    EXPECT_NEAR(CanvasScaler::ScaleWithScreenSize(static_cast<float>(c.width), static_cast<float>(c.height), c.reference, c.match),
                c.expected, 1e-4f)
        << c.width << "x" << c.height << " match " << c.match;
}

// The last two cases cover a zero screen width and a zero reference, where a ratio would be 0 or a
// division by zero; the scale is then 1.
INSTANTIATE_TEST_SUITE_P(
    PortraitPhones, ScaleWithScreenSize,
    ::testing::Values(ScaleCase{720, 1280, {720, 1280}, 0, 1}, ScaleCase{720, 1280, {720, 1280}, 1, 1},
                      ScaleCase{1080, 2340, {720, 1280}, 0, 1.5f},        // phones follow the width
                      ScaleCase{1080, 2340, {720, 1280}, 1, 1.828125f},
                      ScaleCase{1080, 2340, {720, 1280}, 0.5f, 1.655976f},  // geometric mean
                      ScaleCase{1536, 2048, {720, 1280}, 0, 2.133333f},
                      ScaleCase{1536, 2048, {720, 1280}, 1, 1.6f},         // tablets follow the height
                      ScaleCase{1080, 1920, {720, 1158}, 0, 1.5f},         // the play scene's top bar
                      ScaleCase{1080, 1920, {720, 1158}, 1, 1.658031f},
                      ScaleCase{1080, 1920, {720, 1280}, 7, 1.5f},         // match beyond 1 acts as 1
                      ScaleCase{0, 1280, {720, 1280}, 0, 1},               // no screen: one to one
                      ScaleCase{720, 1280, {0, 0}, 0, 1}));

class CanvasLayoutTest : public UIFixture {};

TEST_F(CanvasLayoutTest, CameraCanvasSizesToItsCamerasRectangle) {
    // A notched 1080 x 2340 phone: the top 92 pixels of the camera are left unused.
    Screen::SetSize(1080, 2340);
    auto* cam = GameObject::Create("CameraUIPopup")->AddComponent<Camera>();
    // 2340 - 92 = 2248 usable rows; the width stays 1080.
    cam->SetPixelRect(Rect(0, 0, 1080, 2248));
    Canvas* c = OverlayCanvas("CanvasUIPopup");
    c->renderMode = RenderMode::ScreenSpaceCamera;
    c->worldCamera = cam;
    c->GetComponent<CanvasScaler>()->referenceResolution = Vec2{720, 1400};
    c->UpdateLayout();
    // 1080 / 720, from the camera's width. The reference height of 1400 plays no part here.
    EXPECT_FLOAT_EQ(c->scaleFactor(), 1.5f);
    EXPECT_NEAR(c->GetComponent<RectTransform>()->rect().height, 2248 / 1.5f, 0.01f);
    // Its full height spans the camera's view: 2 x orthographic size world units.
    auto corners = c->GetComponent<RectTransform>()->GetWorldCorners();
    // Corner 0 is the bottom left and corner 1 the top left, so their difference is the canvas
    // height in world units.
    EXPECT_NEAR(corners[1].y - corners[0].y, 2 * cam->orthographicSize, 1e-3f);
}

TEST_F(CanvasLayoutTest, RootCoversTheScreenInCanvasUnits) {
    struct Case {
        int w, h;
        float match;
        Vec2 units;
    };
    // The units are the screen size divided by the scale: 2340 / 1.5 = 1560 in the second case,
    // and 1536 / 1.6 = 960 in the third, which follows the height.
    const Case cases[] = {{720, 1280, 0, {720, 1280}}, {1080, 2340, 0, {720, 1560}}, {1536, 2048, 1, {960, 1280}}};
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        Canvas* canvas = OverlayCanvas("CanvasUITop");
        canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        canvas->UpdateLayout();
        RectTransform* rt = canvas->GetComponent<RectTransform>();
        EXPECT_NEAR(rt->rect().width, c.units.x, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(rt->rect().height, c.units.y, 0.01f) << c.w << "x" << c.h;
        // A corner element lands on the screen's corner.
        auto* corner = MakeRect(canvas->gameObject(), "Corner", {10, 10});
        // Anchors and pivot in the same corner with a zero offset put the element's top right
        // corner on its parent's.
        corner->anchorMin = corner->anchorMax = corner->pivot = Vec2{1, 1};
        corner->SetAnchoredPosition({0, 0});
        // Laid out again because the corner was added after the first pass.
        canvas->UpdateLayout();
        Vec3 topRight = corner->GetWorldCorners()[2];
        // World units of an overlay canvas are screen pixels, so the corner is compared with the
        // screen size itself.
        EXPECT_NEAR(topRight.x, c.w, 0.05f);
        EXPECT_NEAR(topRight.y, c.h, 0.05f);
        Destroy(canvas->gameObject());
        // Lets the destroyed canvas go before the next size is set.
        Engine::StepFrames(1);
    }
}

}  // namespace
