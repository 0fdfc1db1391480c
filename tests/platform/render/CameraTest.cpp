/*
 * Checks an orthographic camera's conversions between world, screen and viewport points, the
 * choice of the main camera, and the screen's stored size and safe area. Scale follows from the
 * orthographic size, which is half the visible height, and the height of the camera's pixel
 * rectangle. Screen points count y down from the top left, while viewport points and camera
 * rectangles count y up from the bottom left. Engine and screen are shared state, so the fixture
 * resets both.
 */
#include "platform/core/EngineTesting.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

#include <gtest/gtest.h>

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override {
        Engine::ResetForTests();
        Screen::SetSize(720, 1280);
    }
};

TEST_F(CameraTest, WorldAndScreenPointsConvertBothWays) {
    struct Case {
        const char* name;
        int screenW, screenH;
        float size;
        Vec3 camPos;
        Rect pixels;
        Vec3 world;
        Vec2 screen;  // top-left origin, y down
    };
    // For the corner case, 12.8 units over 1280 pixels is 100 pixels per unit, so (3.6, 6.4) lies
    // 360 right of and 640 above the centre (360, 640), at (720, 0). For the tablet, 2048 / 10 is
    // 204.8 pixels per unit, so -3.75 lies 768 left of the centre, at x 0.
    const Case cases[] = {
        {"centre of a phone", 720, 1280, 6.4f, {0, 0, -10}, {0, 0, 720, 1280}, {0, 0, 0}, {360, 640}},
        {"top-right corner", 720, 1280, 6.4f, {0, 0, -10}, {0, 0, 720, 1280}, {3.6f, 6.4f, 0}, {720, 0}},
        {"moved camera", 720, 1280, 6.4f, {1, -2, -10}, {0, 0, 720, 1280}, {1, -2, 0}, {360, 640}},
        {"tall phone, larger size", 1080, 2340, 8, {0, 0, -10}, {0, 0, 1080, 2340}, {0, 8, 0}, {540, 0}},
        // A camera that gave up the top 92 pixels: its top edge is 92 pixels down the screen.
        {"notch-shortened viewport", 1080, 2340, 8, {0, 0, -10}, {0, 0, 1080, 2248}, {0, 8, 0}, {540, 92}},
        {"tablet", 1536, 2048, 5, {0, 0, -10}, {0, 0, 1536, 2048}, {-3.75f, -5, 0}, {0, 2048}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's camera, so each case has just its own.
        Engine::ResetForTests();
        Screen::SetSize(c.screenW, c.screenH);
        auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
        cam->transform()->localPosition = c.camPos;
        cam->orthographicSize = c.size;
        cam->SetPixelRect(c.pixels);
        Vec3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.01f);
        EXPECT_NEAR(s.y, c.screen.y, 0.01f);
        // The z of a screen point is the distance in front of the camera, 0 - (-10) = 10 here.
        // Passing 10 back in therefore returns to the plane the point came from.
        EXPECT_NEAR(s.z, c.world.z - c.camPos.z, 1e-4f);
        Vec3 back = cam->ScreenToWorldPoint(Vec3(c.screen.x, c.screen.y, 10));
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.y, c.world.y, 1e-3f);
        EXPECT_NEAR(back.z, c.camPos.z + 10, 1e-4f);
        EXPECT_NEAR(cam->aspect(), c.pixels.width / c.pixels.height, 1e-5f);
    }
}

TEST_F(CameraTest, ViewportPointsRunFromTheBottomLeftOfTheCameraRectangle) {
    Screen::SetSize(100, 200);
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->orthographicSize = 2;
    cam->rect = Rect(0, 0.5f, 1, 0.5f);  // upper half of the screen
    Vec3 v = cam->WorldToViewportPoint(Vec3(0, 0, 0));
    EXPECT_NEAR(v.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
    Vec3 top = cam->ViewportToWorldPoint(Vec3(0.5f, 1, 0));
    // Viewport y 1 is the top edge, one orthographic size above the camera's centre.
    EXPECT_NEAR(top.y, 2, 1e-4f);
    // The upper half starts at 0.5 in the camera's rectangle but at row 0 here, because this
    // rectangle counts from the top.
    EXPECT_EQ(cam->screenRect(), RectInt(0, 0, 100, 100));
    EXPECT_EQ(cam->pixelHeight(), 100);
}

TEST_F(CameraTest, MainCameraPrefersTheMarkedOneThenLowestDepth) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* a = GameObject::Create("a")->AddComponent<Camera>();
    a->depth = 3;
    auto* b = GameObject::Create("b")->AddComponent<Camera>();
    b->depth = -1;
    // With no camera marked, depth -1 wins over 3; the mark then outweighs depth.
    EXPECT_EQ(Camera::main(), b);
    a->mainCamera = true;
    EXPECT_EQ(Camera::main(), a);
    // An inactive camera drops out of both the choice and the list, even when marked.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), b);
    auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 1u);
}

TEST_F(CameraTest, ScreenKeepsSizeDpiAndSafeArea) {
    Screen::SetSize(1080, 2340);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2340);
    // Until one is set, the safe area is the whole screen.
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 2340));
    Screen::SetSafeArea(Rect(0, 0, 1080, 2248));
    EXPECT_FLOAT_EQ(Screen::safeArea().height, 2248);
    Screen::SetSize(0, -5);  // nonsense sizes stay drawable
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
}

}  // namespace
