// The desktop window's focus and minimise are the phone's pause and resume: events pushed into the
// real window's event pump flush the preferences on the way out and bring the app-open ad back in.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/Screen.h"
#include "platform/sys/Prefs.h"
#include "services/AdsHubFixture.h"

namespace {

struct PauseCase {
    const char* name;
    Uint8 away, back;  // the window events that leave the game and come back to it
};

const PauseCase kPauses[] = {
    {"FocusLostAndGained", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
    {"MinimisedAndRestored", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
};

class WindowPauseTest : public AdsHubFixture, public ::testing::WithParamInterface<PauseCase> {
protected:
    void SetUp() override {
        AdsHubFixture::SetUp();
        if (!OpenTestWindow(360, 640)) GTEST_SKIP() << "no video driver for a window here";
    }
    void TearDown() override {
        RenderSystem::Shutdown();
        Screen::SetSize(720, 1280);
        AdsHubFixture::TearDown();
    }
    static void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        Engine::StepFrames(2);
    }
};

TEST_P(WindowPauseTest, LeavingTheWindowSavesThePreferencesAndComingBackShowsTheAppOpenAd) {
    const PauseCase& c = GetParam();
    MakeHubWithAds();
    Engine::StepSeconds(60);  // past the gap since the last ad
    Prefs::SetInt("probe", 1);
    ASSERT_FALSE(Files::Exists(Prefs::FilePath()));

    PushWindowEvent(c.away);
    EXPECT_TRUE(Engine::applicationPaused());
    EXPECT_TRUE(Files::Exists(Prefs::FilePath())) << "the preferences are flushed on pause";
    EXPECT_EQ(AdsNetwork::Shows(AdFormat::AppOpen), 0);
    PushWindowEvent(c.away);  // a second leave changes nothing
    EXPECT_EQ(AdsNetwork::Shows(AdFormat::AppOpen), 0);

    PushWindowEvent(c.back);
    EXPECT_FALSE(Engine::applicationPaused());
    EXPECT_TRUE(IsOnScreen(AdFormat::AppOpen));
    PushWindowEvent(c.back);
    EXPECT_EQ(AdsNetwork::Shows(AdFormat::AppOpen), 1) << "one resume, one ad";
}

INSTANTIATE_TEST_SUITE_P(Window, WindowPauseTest, ::testing::ValuesIn(kPauses),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
