// The renderer redraws only where this frame's draw commands differ from the last frame's, and
// the result is always the frame a whole redraw gives.
#include "platform/core/EngineTesting.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

#include "platform/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class DrawOnlyChangesTest : public ::testing::Test {
public:
    Camera* cam = nullptr;
    SpriteRenderer* left = nullptr;
    SpriteRenderer* right = nullptr;
    std::shared_ptr<Texture> rightPicture;

protected:
    void SetUp() override {
        Engine::ResetForTests();
        cam = StartHeadlessScreen(Color(0, 0, 0.5f, 1));
        auto add = [](Vec3 pos, std::shared_ptr<Texture> t, float angle) {
            auto* go = GameObject::Create("s");
            go->transform()->localPosition = pos;
            go->transform()->localEulerAngles = Vec3(0, 0, angle);
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->sprite = Sprite::Create(std::move(t), 100);
            return sr;
        };
        left = add(Vec3(-1.5f, 1, 0), SolidTexture(100, 100, Color(1, 0, 0, 1)), 0);
        rightPicture = SolidTexture(80, 80, Color(0, 1, 0, 0.5f));
        right = add(Vec3(1.5f, -1, 0), rightPicture, 20);
    }
    void TearDown() override {
        RenderSystem::Shutdown();
        Engine::ResetForTests();
        Screen::SetSize(720, 1280);
    }

    static std::vector<std::uint32_t> Pixels() {
        const Texture& f = RenderSystem::frame();
        return {f.pixels(), f.pixels() + static_cast<std::size_t>(f.width()) * f.height()};
    }
    static std::vector<std::uint32_t> WholeRedraw() {
        RenderSystem::Invalidate();
        RenderSystem::RenderFrame();
        return Pixels();
    }
};

TEST_F(DrawOnlyChangesTest, OnlyWhatChangedIsRedrawnAndTheFrameEqualsAWholeRedraw) {
    struct Case {
        const char* name;
        std::function<void(DrawOnlyChangesTest&)> change;
        long long minPixels, maxPixels;  // redrawn
    };
    const long long screen = 720LL * 1280;
    const Case cases[] = {
        {"nothing changes", [](DrawOnlyChangesTest&) {}, 0, 0},
        {"a sprite moves a little",
         [](DrawOnlyChangesTest& t) { t.left->transform()->localPosition = Vec3(-1.4f, 1, 0); }, 100 * 110,
         130 * 120},
        {"a turned sprite turns further",
         [](DrawOnlyChangesTest& t) { t.right->transform()->localEulerAngles = Vec3(0, 0, 35); }, 80 * 80, 140 * 140},
        {"a picture is repainted in place",
         [](DrawOnlyChangesTest& t) {
             t.rightPicture->Fill(Color(1, 1, 0, 1));
         },
         80 * 80, 140 * 140},
        {"a sprite is hidden", [](DrawOnlyChangesTest& t) { t.left->SetEnabled(false); }, 100 * 100, 110 * 110},
        {"the background changes", [](DrawOnlyChangesTest& t) { t.cam->backgroundColor = Color(0.2f, 0, 0, 1); },
         screen, screen},
    };
    for (const Case& c : cases) {
        SetUp();
        RenderSystem::RenderFrame();
        c.change(*this);
        RenderSystem::RenderFrame();
        const RenderStats stats = RenderSystem::stats();
        EXPECT_EQ(stats.changed, c.maxPixels > 0) << c.name;
        EXPECT_GE(static_cast<long long>(stats.drawnPixels), c.minPixels) << c.name;
        EXPECT_LE(static_cast<long long>(stats.drawnPixels), c.maxPixels) << c.name;
        const std::vector<std::uint32_t> partial = Pixels();
        EXPECT_TRUE(partial == WholeRedraw()) << c.name << ": the frame differs from a whole redraw";
        TearDown();
    }
}

// A turning wheel: only its disc's square is redrawn, not its turning corners' box; inside its
// opaque middle nothing below it is drawn, and around it what lies below is restored from the
// frames before; a sprite over it is still drawn. The frame stays what a whole redraw gives.
TEST_F(DrawOnlyChangesTest, TurningOpaqueDiscRedrawsItsSquareAndMatchesAWholeRedraw) {
    auto* go = GameObject::Create("wheel");
    go->transform()->localPosition = Vec3(1.4f, -1, 0);  // over the turned half-transparent sprite
    auto* wheel = go->AddComponent<SpriteRenderer>();
    wheel->sprite = Sprite::Create(DiscTexture(300, 130), 100);
    wheel->sortingOrder = 1;
    auto* top = GameObject::Create("over")->AddComponent<SpriteRenderer>();
    top->transform()->localPosition = Vec3(1.2f, -0.8f, 0);
    top->sprite = Sprite::Create(SolidTexture(60, 60, Color(1, 1, 1, 0.5f)), 100);
    top->sortingOrder = 2;
    RenderSystem::RenderFrame();
    // The content disc reaches 136 texels (and a bilinear sample's reach) from the middle.
    const long long square = 2LL * (136 + 8) * 2 * (136 + 8);
    // While it turns, what lies below it changes now and then: the pixels kept from below the
    // wheel must not outlive such a change. A whole redraw (to compare with) starts the kept
    // pixels over, so frames are compared in threes: kept, reused after a change below, reused.
    const std::function<void()> below[] = {
        [this] { right->transform()->localPosition = Vec3(1.45f, -0.9f, 0); },
        [this] { right->color = Color(1, 0.5f, 0.5f, 1); },
        [] {
            auto* extra = GameObject::Create("extra")->AddComponent<SpriteRenderer>();
            extra->transform()->localPosition = Vec3(1.0f, -1.3f, 0);
            extra->sprite = Sprite::Create(SolidTexture(50, 50, Color(0, 1, 1, 0.7f)), 100);
        },
        [this] { right->SetEnabled(false); },
    };
    // And a little sprite across the wheel's lower edge, below it, moves every frame (as the
    // map's marker bobs under the open wheel): redrawn around it, no row may be left out.
    auto* bob = GameObject::Create("bob")->AddComponent<SpriteRenderer>();
    bob->sprite = Sprite::Create(SolidTexture(120, 110, Color(1, 1, 0, 1)), 100);
    float angle = 7, lift = 0;
    for (const auto& change : below) {
        for (int k = 0; k < 3; ++k) {
            angle += 23.5f;
            lift += 0.013f;
            go->transform()->localEulerAngles = Vec3(0, 0, angle);
            bob->transform()->localPosition = Vec3(1.4f, -2.05f + lift, 0);
            if (k == 1) change();
            RenderSystem::RenderFrame();
            EXPECT_GT(RenderSystem::stats().drawnPixels, 0u) << angle;
            // The wheel's square and the bobbing sprite's box where it sticks out below.
            if (k != 1) EXPECT_LE(static_cast<long long>(RenderSystem::stats().drawnPixels), square + 130 * 120) << angle;
        }
        const std::vector<std::uint32_t> partial = Pixels();
        EXPECT_TRUE(partial == WholeRedraw()) << "at " << angle << " degrees the frame differs from a whole redraw";
    }
}

TEST_F(DrawOnlyChangesTest, PixelsWrittenIntoTheFrameByHandAreRedrawnWhole) {
    RenderSystem::RenderFrame();
    const std::vector<std::uint32_t> before = Pixels();
    RenderSystem::frame().SetPixel(5, 5, Color::white());
    RenderSystem::RenderFrame();
    EXPECT_EQ(RenderSystem::stats().drawnPixels, 720u * 1280u);
    EXPECT_TRUE(Pixels() == before);
}

}  // namespace
