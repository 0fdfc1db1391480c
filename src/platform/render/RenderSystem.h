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
#include <vector>

struct RenderSettings {
    int width = 720;
    int height = 1280;
    bool headless = true;
    std::string title = "Sweetgrid";
    float windowScale = 0;  // window size over frame size; 0 fits the window to the desktop
};

struct RenderStats {
    std::size_t commands = 0;  // draw commands submitted last frame
    std::size_t masks = 0;
    int cameras = 0;
    bool changed = true;           // false when the frame equals the one before (nothing drawn)
    std::size_t drawnPixels = 0;   // pixels redrawn (the changed rectangles)
    std::vector<RectInt> changedRects;  // what was redrawn, no two overlapping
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
    // Only the rectangles where this frame's draw commands differ from the last frame's are
    // redrawn (nothing at all when they are the same); the pixels come out exactly as a full
    // redraw would make them.
    static void RenderFrame();
    // Off: every frame is drawn whole (to compare against). On by default.
    static void SetDrawOnlyChanges(bool on);
    // The next frame is drawn whole.
    static void Invalidate();
    static void Present();
    // Window events: pointer, back key, text, close. Returns false when the window was closed.
    static bool PumpEvents();

    static Texture& frame();
    static Rasterizer& rasterizer();
    static const RenderStats& stats();

    // The last rendered frame as a PNG; false (and one log line) when it cannot be written.
    static bool Screenshot(const std::string& path);
    // Window pixels written by presents since Init (0 when headless).
    static std::uint64_t presentedPixels();
    // What the window shows, read back from it (nothing when headless).
    static std::unique_ptr<Texture> ReadDisplayed();
};
