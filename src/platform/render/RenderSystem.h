// Start-up and per-frame driving of rendering. Each frame, in the engine's draw phase, every
// active camera (by depth) clears its pixel rectangle, writes its masks and draws the sorted
// commands of the renderables it sees; then the screen overlay pass (cameraless canvases) draws
// over everything; then the frame is shown in the window, if there is one.
#pragma once

#include "platform/render/Rasterizer.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Texture.h"

#include <cstddef>
#include <memory>
#include <string>

struct RenderSettings {
    int width = 720;
    int height = 1280;
    bool headless = true;
    std::string title = "Sweetgrid";
    float windowScale = 0;  // window size over frame size; 0 fits the window to the desktop
};

struct RenderStats {
    std::size_t commands = 0;  // draw commands executed last frame
    std::size_t masks = 0;
    int cameras = 0;
};

class RenderSystem {
public:
    // False (with one log line) when the window cannot be created; headless never fails.
    static bool Init(const RenderSettings& settings);
    static void Shutdown();
    // Puts event pumping in the engine's input phase and drawing in its draw phase. Init does it;
    // call it again after Engine::ResetForTests, which drops every hook.
    static void InstallHooks();
    static bool initialized();
    static bool headless();

    // Draws the current scene into frame(). The engine's draw phase calls it; tests may too.
    static void RenderFrame();
    static void Present();
    // Window events: pointer, back key, text, close. Returns false when the window was closed.
    static bool PumpEvents();

    static Texture& frame();
    static Rasterizer& rasterizer();
    static const RenderStats& stats();

    // The last rendered frame as a PNG; false (and one log line) when it cannot be written.
    static bool Screenshot(const std::string& path);
    // What the window shows, read back from it (nothing when headless).
    static std::unique_ptr<Texture> ReadDisplayed();
};
