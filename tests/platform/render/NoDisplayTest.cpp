#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/RenderSystem.h"
#include "platform/sys/Log.h"

// Without a display SDL would quietly pick a driver that shows nothing; the game must refuse instead.
TEST(NoDisplay, WindowIsRefusedRatherThanDrawnWhereNobodySeesIt) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is available";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    std::string keep = asked ? asked : "";
    unsetenv("SDL_VIDEODRIVER");
    Log::SetConsoleEnabled(false);
    RenderSettings settings;
    settings.headless = false;
    bool opened = RenderSystem::Init(settings);
    RenderSystem::Shutdown();
    Log::SetConsoleEnabled(true);
    if (asked) setenv("SDL_VIDEODRIVER", keep.c_str(), 1);
    EXPECT_FALSE(opened);
}
