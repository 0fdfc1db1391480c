// A known scene rendered to a PNG, headless and through a window, read back and checked.
#include "platform/core/EngineTesting.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sys/Log.h"

#include "platform/render/RenderTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Each test calls Init itself, as one renders headless and the other in a window; TearDown undoes
// it for both.
class ScreenshotTest : public ::testing::Test {
protected:
    void TearDown() override {
        RenderSystem::Shutdown();
        Engine::ResetForTests();
        Screen::SetSize(720, 1280);
    }

    // Blue background, an opaque red square left of centre, a half-transparent white square right.
    void BuildScene() {
        auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        // 6.4 is half the visible height, so 12.8 units fill 1280 px at 100 px per unit. The
        // squares are 100 px wide, centred at x = 360 - 150 = 210 and 360 + 150 = 510.
        cam->orthographicSize = 6.4f;
        cam->backgroundColor = Color(0, 0, 1, 1);
        auto add = [](Vec3 pos, Color c) {
            auto* go = GameObject::Create("s");
            go->transform()->localPosition = pos;
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->sprite = Sprite::Create(SolidTexture(100, 100, Color::white()), 100);
            sr->color = c;
        };
        add(Vec3(-1.5f, 0, 0), Color(1, 0, 0, 1));
        add(Vec3(1.5f, 0, 0), Color(1, 1, 1, 0.5f));
    }

    // A failed ASSERT leaves only this helper, not the test that called it.
    static void CheckScene(const Texture& t) {
        ASSERT_EQ(t.width(), 720);
        ASSERT_EQ(t.height(), 1280);
        EXPECT_TRUE(ColorNear(t.GetPixel(10, 10), Color(0, 0, 1, 1), 0.02f));
        EXPECT_TRUE(ColorNear(t.GetPixel(210, 640), Color(1, 0, 0, 1), 0.02f));
        // Half-transparent white over blue: 0.5 * 1 + 0.5 * 0 = 0.5 for red and green, 0.5 + 0.5 =
        // 1 for blue.
        EXPECT_TRUE(ColorNear(t.GetPixel(510, 640), Color(0.5f, 0.5f, 1, 1), 0.03f));
        // The red square's edges: 100 px wide around x = 210.
        EXPECT_TRUE(ColorNear(t.GetPixel(161, 640), Color(1, 0, 0, 1), 0.02f));
        EXPECT_TRUE(ColorNear(t.GetPixel(158, 640), Color(0, 0, 1, 1), 0.02f));
    }
};

TEST_F(ScreenshotTest, HeadlessScreenshotHoldsTheSceneAtTheScreenSize) {
    Engine::ResetForTests();
    ASSERT_TRUE(RenderSystem::Init({720, 1280, true}));
    BuildScene();
    Engine::StepFrames(2);
    auto path = std::filesystem::temp_directory_path() / ("sg_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(RenderSystem::Screenshot(path.string()));
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    // The file goes before anything is asserted about the picture, so a failed check leaves none
    // behind.
    std::filesystem::remove(path);
    auto shot = Texture::LoadImage(bytes);
    ASSERT_NE(shot, nullptr);
    CheckScene(*shot);
    EXPECT_EQ(RenderSystem::ReadDisplayed(), nullptr);
}

TEST_F(ScreenshotTest, WindowShowsTheSamePixelsAsTheHeadlessFrame) {
    Engine::ResetForTests();
    RenderSettings s{720, 1280, false};
    s.windowScale = 1;
    // A machine that cannot open a window skips the test; TearDown still runs.
    if (!RenderSystem::Init(s)) GTEST_SKIP() << "no video driver for a window here";
    BuildScene();
    Engine::StepFrames(2);
    auto shown = RenderSystem::ReadDisplayed();
    ASSERT_NE(shown, nullptr);
    CheckScene(*shown);
    const Texture& frame = RenderSystem::frame();
    int differing = 0;
    // Samples every seventh pixel each way, 103 x 183 in all. Counting the differences gives one
    // failure message instead of one per pixel.
    for (int y = 0; y < frame.height(); y += 7)
        for (int x = 0; x < frame.width(); x += 7)
            if (!ColorNear(shown->GetPixel(x, y), frame.GetPixel(x, y), 0.01f)) ++differing;
    EXPECT_EQ(differing, 0);
}

}  // namespace

namespace {

TEST(WindowOpenTest, AWindowThatCannotOpenFailsWithOneLogLineAndHeadlessStillWorks) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // The value is copied because setenv may invalidate the pointer getenv returned. Afterwards
    // old only tells whether the variable was set, which decides between restoring and unsetting
    // it.
    const std::string saved = old ? old : "";
    ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    Log::SetConsoleEnabled(false);
    std::vector<std::string> lines;
    int id = Log::AddSink([&](LogLevel l, std::string_view m) {
        if (l >= LogLevel::Error) lines.emplace_back(m);
    });
    EXPECT_FALSE(RenderSystem::Init({320, 480, false}));
    // The sink writes to a local vector, so it is removed before the first ASSERT can leave the
    // test. The environment is restored before that too.
    Log::RemoveSink(id);
    Log::SetConsoleEnabled(true);
    if (old) ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else ::unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("window"), std::string::npos);
    EXPECT_FALSE(RenderSystem::initialized());
    // A failed Init must leave nothing behind that blocks a second one in the same process.
    EXPECT_TRUE(RenderSystem::Init({320, 480, true}));
    EXPECT_TRUE(RenderSystem::headless());
    RenderSystem::Shutdown();
    Screen::SetSize(720, 1280);
}

}  // namespace
