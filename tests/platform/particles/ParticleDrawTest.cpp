// Particles drawn through the renderer, in a camera's world and on a screen-overlay canvas.
#include <gtest/gtest.h>

#include "platform/core/EngineFixture.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

const Color kBg(0, 0, 0, 1);

class ParticleDrawTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The camera shows 2 x 6.4 units over 1280 pixels, which is 100 pixels per unit; the pixel
        // positions probed below rest on that.
        StartHeadlessScreen(kBg);
    }
    void TearDown() override {
        RenderSystem::Shutdown();
        // The screen size is static and would otherwise leak into later tests.
        Screen::SetSize(720, 1280);
        EngineFixture::TearDown();
    }
    // One still red particle of `size`, living long.
    static ParticleSystem* Dot(GameObject* go, float size) {
        auto* ps = go->AddComponent<ParticleSystem>();
        // Stopped and emptied before the settings change, so the one particle from Emit below is
        // the only one.
        ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->main.startSpeed = 0;
        ps->main.startLifetime = 100;
        ps->main.startSize = size;
        ps->main.startColor = Color(1, 0, 0, 1);
        ps->emission.rateOverTime = 0;
        // With no shape and no speed the particle stays at the object's position.
        ps->shape.enabled = false;
        ps->Emit(1);
        return ps;
    }
    // Screen pixel with y up from the bottom.
    static Color At(int x, int y) {
        Texture& f = RenderSystem::frame();
        // Texture rows count from the top: y 840 on a 1280-pixel frame reads row 439.
        return f.GetPixel(x, f.height() - 1 - y);
    }
};

TEST_F(ParticleDrawTest, WorldParticleShowsWhereTheCameraSeesIt) {
    auto* go = GameObject::Create("Spark");
    go->transform()->localPosition = Vec3{1, 2, 0};
    Dot(go, 1);
    RenderSystem::RenderFrame();
    // The screen centre is (360, 640), so world (1, 2) lands at (360 + 100, 640 + 200). The next
    // probe is 60 pixels above that centre, while the radius is 50.
    EXPECT_GT(At(460, 840).r, 0.9f) << "the dot's centre at world (1, 2)";
    EXPECT_TRUE(ColorNear(At(460, 900), kBg)) << "beyond its half-unit radius";
    // The world origin, where the dot would appear if the object's position were ignored.
    EXPECT_TRUE(ColorNear(At(360, 640), kBg));
}

TEST_F(ParticleDrawTest, OverlayCanvasParticleDrawsInCanvasPixels) {
    auto* canvasGo = GameObject::Create("CanvasUITop");
    canvasGo->AddComponent<Canvas>();
    auto* go = GameObject::Create("Star", canvasGo);
    go->AddComponent<RectTransform>()->SetAnchoredPosition({100, 200});
    // The size is in canvas pixels here: 40 gives a radius of 20. The position (100, 200) counts
    // from the canvas centre and so reaches the same screen pixel as in the world test.
    Dot(go, 40);
    Engine::StepFrames(1);
    RenderSystem::RenderFrame();
    EXPECT_GT(At(460, 840).r, 0.9f);
    EXPECT_TRUE(ColorNear(At(460, 900), kBg));
}

}  // namespace
