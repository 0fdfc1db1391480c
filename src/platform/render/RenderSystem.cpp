/*
 * Owns the single frame, its rasterizer, the display and one render queue, and drives them through
 * two engine hooks: one pumps display events, the other renders and presents. RenderFrame runs a
 * pass for each camera with a visible viewport, then the overlay pass. The passes share the queue,
 * so RunPass empties it before collecting. The frame is created on demand and replaced when the
 * screen size changes.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DisplayBackend.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlWindowDisplay.h"
#include "platform/sys/Log.h"

#include <memory>

namespace {

struct State {
    RenderSettings settings;
    std::unique_ptr<Texture> frame;
    std::unique_ptr<Rasterizer> rasterizer;
    std::unique_ptr<DisplayBackend> display;
    RenderQueue queue;
    RenderStats stats;
    bool initialized = false;
    // Negative means no hook is installed.
    Engine::HookId inputHook = -1, drawHook = -1;
};

State& state() {
    static State s;
    return s;
}

// The frame follows the screen size, which tests may change between frames.
void EnsureFrame() {
    State& s = state();
    if (!s.frame || s.frame->width() != Screen::width() || s.frame->height() != Screen::height()) {
        // The rasterizer holds a reference to the frame, so it goes before the texture is
        // replaced. References obtained earlier from frame() or rasterizer() end here too.
        s.rasterizer.reset();
        s.frame = std::make_unique<Texture>(Screen::width(), Screen::height(), Color::black());
        s.rasterizer = std::make_unique<Rasterizer>(*s.frame);
    }
}

void RunPass(RenderPass& pass, Rasterizer& r, const std::vector<Renderable*>& renderables) {
    State& s = state();
    s.queue.Clear();
    pass.queue = &s.queue;
    for (Renderable* item : renderables) item->CollectDraws(pass);
    // Set before Execute so that masks and commands alike stay inside the viewport.
    r.SetClip(pass.viewport);
    s.queue.Execute(r);
    // Execute leaves the queue filled, so the counts are still there; they add up over the passes
    // of a frame.
    s.stats.commands += s.queue.size();
    s.stats.masks += s.queue.maskCount();
}

}  // namespace

bool RenderSystem::Init(const RenderSettings& settings) {
    State& s = state();
    // A repeated Init closes the old display and drops its hooks before opening another.
    if (s.initialized) Shutdown();
    s.settings = settings;
    Screen::SetSize(settings.width, settings.height);
    if (settings.headless) {
        s.display = std::make_unique<HeadlessDisplay>();
    } else {
        s.display = std::make_unique<SdlWindowDisplay>();
    }
    if (!s.display->Open(settings.width, settings.height, settings.title, settings.windowScale)) {
        // On failure no hooks are installed and the system stays uninitialized, though the screen
        // size has already changed.
        s.display.reset();
        return false;
    }
    EnsureFrame();
    s.initialized = true;
    InstallHooks();
    return true;
}

void RenderSystem::InstallHooks() {
    State& s = state();
    // Removing the previous pair keeps a repeated call from drawing each frame twice.
    if (s.inputHook >= 0) Engine::RemoveHook(s.inputHook);
    if (s.drawHook >= 0) Engine::RemoveHook(s.drawHook);
    s.inputHook = Engine::AddHook(Phase::Input, [] { PumpEvents(); });
    s.drawHook = Engine::AddHook(Phase::Draw, [] {
        RenderFrame();
        Present();
    });
}

// The frame and rasterizer are kept, so the last picture can still be read afterwards.
void RenderSystem::Shutdown() {
    State& s = state();
    if (s.inputHook >= 0) Engine::RemoveHook(s.inputHook);
    if (s.drawHook >= 0) Engine::RemoveHook(s.drawHook);
    s.inputHook = s.drawHook = -1;
    s.display.reset();
    s.queue.Clear();
    s.initialized = false;
}

bool RenderSystem::initialized() { return state().initialized; }
bool RenderSystem::headless() { return !state().display || state().display->headless(); }

Texture& RenderSystem::frame() {
    EnsureFrame();
    return *state().frame;
}

Rasterizer& RenderSystem::rasterizer() {
    EnsureFrame();
    return *state().rasterizer;
}

const RenderStats& RenderSystem::stats() { return state().stats; }

void RenderSystem::RenderFrame() {
    EnsureFrame();
    State& s = state();
    Rasterizer& r = *s.rasterizer;
    s.stats = RenderStats{};
    const RectInt screen(0, 0, Screen::width(), Screen::height());
    // A copy, so a renderable registered while draws are collected cannot invalidate the loop; it
    // first draws in the next frame.
    const std::vector<Renderable*> renderables = Renderable::All();
    const std::vector<Camera*> cameras = Camera::allCameras();

    // Pixels no camera clears would show the last frame.
    bool covered = !cameras.empty() && cameras.front()->clearFlags == CameraClearFlags::SolidColor &&
                   cameras.front()->screenRect() == screen;
    r.ResetClip();
    // Only the first camera is examined; if a later one fills the screen, this clear is merely
    // redundant.
    if (!covered) r.Clear(Color::black());

    for (Camera* cam : cameras) {
        RenderPass pass;
        pass.camera = cam;
        // On a 720 pixel wide screen, a camera rectangle at x 600 with width 300 is cut to width
        // 120. One entirely outside is skipped and not counted in the stats.
        pass.viewport = RectInt::Intersect(cam->screenRect(), screen);
        if (pass.viewport.Empty()) continue;
        pass.worldToScreen = cam->WorldToScreenMatrix();
        pass.cameraZ = cam->transform()->position().z;
        pass.cullingMask = cam->cullingMask;
        if (cam->clearFlags == CameraClearFlags::SolidColor) r.ClearRect(pass.viewport, cam->backgroundColor);
        // Needed even when the camera keeps the colours beneath it, or masks from an earlier pass
        // would affect this one.
        r.ClearMask(pass.viewport);
        RunPass(pass, r, renderables);
        ++s.stats.cameras;
    }

    RenderPass overlay;
    overlay.viewport = screen;
    r.ClearMask(screen);
    RunPass(overlay, r, renderables);
    r.ResetClip();
}

void RenderSystem::Present() {
    State& s = state();
    if (s.display && s.frame) s.display->Present(*s.frame);
}

bool RenderSystem::PumpEvents() {
    State& s = state();
    // Without a display there is no window to close, so the answer is true.
    return s.display ? s.display->PumpEvents() : true;
}

bool RenderSystem::Screenshot(const std::string& path) {
    EnsureFrame();
    return state().frame->WritePng(path);
}

std::unique_ptr<Texture> RenderSystem::ReadDisplayed() {
    State& s = state();
    if (!s.display || s.display->headless() || !s.frame) return nullptr;
    // Sized like the frame, whatever the window scale.
    auto t = std::make_unique<Texture>(s.frame->width(), s.frame->height());
    if (!s.display->ReadBack(*t)) return nullptr;
    return t;
}
