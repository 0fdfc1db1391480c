#include "platform/render/RenderSystem.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DisplayBackend.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlWindowDisplay.h"
#include "platform/sys/Log.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// One camera's pass (or the overlay's) as it was submitted: enough to redraw it and to tell
// which pixels the next frame changes.
struct PassRecord {
    RectInt viewport;
    bool clears = false;
    Color background;
    std::vector<DrawCommand> masks, commands;
    std::vector<std::uint64_t> maskRevisions, commandRevisions;  // of each command's texture
    std::vector<RectInt> commandBounds;

    bool SameSetup(const PassRecord& o) const {
        return viewport == o.viewport && clears == o.clears && (!clears || background == o.background);
    }
};

struct State {
    RenderSettings settings;
    std::unique_ptr<Texture> frame;
    std::unique_ptr<Rasterizer> rasterizer;
    std::unique_ptr<DisplayBackend> display;
    RenderQueue queue;
    RenderStats stats;
    bool initialized = false;
    Engine::HookId inputHook = -1, drawHook = -1;

    bool onlyChanges = true;
    bool valid = false;  // the frame holds what `passes` and `clearsBlack` draw
    bool clearsBlack = false;
    std::uint64_t frameRevision = 0;
    std::vector<PassRecord> passes, next;
    std::vector<RectInt> unpresented;  // redrawn since the last present
};

State& state() {
    static State s;
    return s;
}

// The frame follows the screen size, which tests may change between frames.
void EnsureFrame() {
    State& s = state();
    if (!s.frame || s.frame->width() != Screen::width() || s.frame->height() != Screen::height()) {
        s.rasterizer.reset();
        s.frame = std::make_unique<Texture>(Screen::width(), Screen::height(), Color::black());
        s.rasterizer = std::make_unique<Rasterizer>(*s.frame);
        s.valid = false;
    }
}

std::uint64_t RevisionOf(const DrawCommand& c) { return c.texture ? c.texture->revision() : 0; }

// Every pixel the command can touch, with a margin for the rasteriser's rounding.
RectInt Bounds(const DrawCommand& c, const RectInt& viewport) {
    const Affine2D& m = c.transform;
    for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty})
        if (!std::isfinite(f) || std::fabs(f) > 1e7f) return {};
    const Vec2 p[4] = {m.Apply({0, 0}), m.Apply({1, 0}), m.Apply({0, 1}), m.Apply({1, 1})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    const int bx = static_cast<int>(std::floor(x0)) - 2, by = static_cast<int>(std::floor(y0)) - 2;
    RectInt r(bx, by, static_cast<int>(std::ceil(x1)) + 2 - bx, static_cast<int>(std::ceil(y1)) + 2 - by);
    r = RectInt::Intersect(r, viewport);
    return c.clipped ? RectInt::Intersect(r, c.clip) : r;
}

void Collect(PassRecord& rec, RenderPass& pass, const std::vector<Renderable*>& renderables) {
    State& s = state();
    s.queue.Clear();
    pass.queue = &s.queue;
    for (Renderable* item : renderables) item->CollectDraws(pass);
    s.queue.Prepare();
    rec.viewport = pass.viewport;
    rec.masks = s.queue.masks();
    rec.commands = s.queue.sorted();
    rec.maskRevisions.clear();
    rec.commandRevisions.clear();
    rec.commandBounds.clear();
    for (const DrawCommand& c : rec.masks) rec.maskRevisions.push_back(RevisionOf(c));
    for (const DrawCommand& c : rec.commands) {
        rec.commandRevisions.push_back(RevisionOf(c));
        rec.commandBounds.push_back(Bounds(c, rec.viewport));
    }
    s.stats.commands += rec.commands.size();
    s.stats.masks += rec.masks.size();
}

void AddRect(std::vector<RectInt>& out, const RectInt& r) {
    if (!r.Empty()) out.push_back(r);
}

// The rectangles where two command lists can draw differently: a command that differs (or
// has no counterpart) marks where it drew before and where it draws now.
void DiffCommands(const std::vector<DrawCommand>& a, const std::vector<std::uint64_t>& ra,
                  const std::vector<DrawCommand>& b, const std::vector<std::uint64_t>& rb, const RectInt& viewport,
                  std::vector<RectInt>& out) {
    auto same = [&](std::size_t i, std::size_t j) { return ra[i] == rb[j] && a[i] == b[j]; };
    if (a.size() == b.size()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (same(i, i)) continue;
            AddRect(out, Bounds(a[i], viewport));
            AddRect(out, Bounds(b[i], viewport));
        }
        return;
    }
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && same(head, head)) ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && same(a.size() - 1 - tail, b.size() - 1 - tail)) ++tail;
    for (std::size_t i = head; i < a.size() - tail; ++i) AddRect(out, Bounds(a[i], viewport));
    for (std::size_t j = head; j < b.size() - tail; ++j) AddRect(out, Bounds(b[j], viewport));
}

long long Area(const RectInt& r) { return static_cast<long long>(r.width) * r.height; }

RectInt Union(const RectInt& a, const RectInt& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return RectInt(x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0);
}

// Merges rectangles that overlap or lie close (one box costs little more than two), until no
// two overlap and there are few enough to redraw one by one.
std::vector<RectInt> MergeRects(std::vector<RectInt> rects) {
    constexpr std::size_t kMaxRects = 12;
    // Hundreds of small changes (a shower of particles) are one box: merging them pair by pair
    // would cost more than the pixels.
    if (rects.size() > 64) {
        RectInt all = rects.front();
        for (const RectInt& r : rects) all = Union(all, r);
        return {all};
    }
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                RectInt u = Union(rects[i], rects[j]);
                bool overlap = !RectInt::Intersect(rects[i], rects[j]).Empty();
                if (overlap || Area(u) <= (Area(rects[i]) + Area(rects[j])) * 5 / 4 ||
                    rects.size() > kMaxRects) {
                    rects[i] = u;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    return rects;
}

void DrawPass(const PassRecord& rec, Rasterizer& r, const RectInt& area) {
    const RectInt here = RectInt::Intersect(rec.viewport, area);
    if (here.Empty()) return;
    r.SetClip(rec.viewport);
    if (rec.clears) r.ClearRect(rec.viewport, rec.background);
    r.ClearMask(rec.viewport);
    for (const DrawCommand& m : rec.masks) r.Draw(m);
    for (std::size_t i = 0; i < rec.commands.size(); ++i)
        if (!RectInt::Intersect(rec.commandBounds[i], here).Empty()) DrawCommandInto(r, rec.commands[i]);
}

}  // namespace

bool RenderSystem::Init(const RenderSettings& settings) {
    State& s = state();
    if (s.initialized) Shutdown();
    s.settings = settings;
    Screen::SetSize(settings.width, settings.height);
    if (settings.headless) {
        s.display = std::make_unique<HeadlessDisplay>();
    } else {
        s.display = std::make_unique<SdlWindowDisplay>();
    }
    if (!s.display->Open(settings.width, settings.height, settings.title, settings.windowScale)) {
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
    if (s.inputHook >= 0) Engine::RemoveHook(s.inputHook);
    if (s.drawHook >= 0) Engine::RemoveHook(s.drawHook);
    s.inputHook = Engine::AddHook(Phase::Input, [] { PumpEvents(); });
    s.drawHook = Engine::AddHook(Phase::Draw, [] {
        RenderFrame();
        Present();
    });
}

void RenderSystem::Shutdown() {
    State& s = state();
    if (s.inputHook >= 0) Engine::RemoveHook(s.inputHook);
    if (s.drawHook >= 0) Engine::RemoveHook(s.drawHook);
    s.inputHook = s.drawHook = -1;
    s.display.reset();
    s.queue.Clear();
    s.passes.clear();
    s.next.clear();
    s.valid = false;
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

void RenderSystem::SetDrawOnlyChanges(bool on) {
    state().onlyChanges = on;
    state().valid = false;
}

void RenderSystem::Invalidate() { state().valid = false; }

void RenderSystem::RenderFrame() {
    EnsureFrame();
    State& s = state();
    Rasterizer& r = *s.rasterizer;
    s.stats = RenderStats{};
    const RectInt screen(0, 0, Screen::width(), Screen::height());
    const std::vector<Renderable*> renderables = Renderable::All();
    const std::vector<Camera*> cameras = Camera::allCameras();

    // Pixels no camera clears would show the last frame.
    const bool covered = !cameras.empty() && cameras.front()->clearFlags == CameraClearFlags::SolidColor &&
                         cameras.front()->screenRect() == screen;

    s.next.clear();
    for (Camera* cam : cameras) {
        RenderPass pass;
        pass.camera = cam;
        pass.viewport = RectInt::Intersect(cam->screenRect(), screen);
        if (pass.viewport.Empty()) continue;
        pass.worldToScreen = cam->WorldToScreenMatrix();
        pass.cameraZ = cam->transform()->position().z;
        pass.cullingMask = cam->cullingMask;
        PassRecord& rec = s.next.emplace_back();
        rec.clears = cam->clearFlags == CameraClearFlags::SolidColor;
        rec.background = cam->backgroundColor;
        Collect(rec, pass, renderables);
        ++s.stats.cameras;
    }
    RenderPass overlay;
    overlay.viewport = screen;
    Collect(s.next.emplace_back(), overlay, renderables);

    // What changed since the frame on screen; everything when that frame is not ours.
    std::vector<RectInt> dirty;
    bool whole = !s.onlyChanges || !s.valid || s.frame->revision() != s.frameRevision ||
                 s.clearsBlack != !covered || s.passes.size() != s.next.size();
    for (std::size_t i = 0; !whole && i < s.next.size(); ++i) {
        const PassRecord &a = s.passes[i], &b = s.next[i];
        if (!a.SameSetup(b)) {
            whole = true;
            break;
        }
        DiffCommands(a.masks, a.maskRevisions, b.masks, b.maskRevisions, b.viewport, dirty);
        DiffCommands(a.commands, a.commandRevisions, b.commands, b.commandRevisions, b.viewport, dirty);
    }
    if (whole) {
        dirty.assign(1, screen);
    } else {
        for (RectInt& d : dirty) d = RectInt::Intersect(d, screen);
        std::erase_if(dirty, [](const RectInt& d) { return d.Empty(); });
        dirty = MergeRects(std::move(dirty));
    }

    for (const RectInt& area : dirty) {
        r.SetLimit(area);
        r.ResetClip();
        if (!covered) r.ClearRect(screen, Color::black());
        for (const PassRecord& rec : s.next) DrawPass(rec, r, area);
        s.stats.drawnPixels += static_cast<std::size_t>(Area(area));
    }
    r.ResetLimit();
    r.ResetClip();

    s.stats.changed = !dirty.empty();
    s.stats.changedRects = dirty;
    s.unpresented.insert(s.unpresented.end(), dirty.begin(), dirty.end());
    if (s.unpresented.size() > dirty.size()) s.unpresented = MergeRects(std::move(s.unpresented));
    std::swap(s.passes, s.next);
    s.clearsBlack = !covered;
    s.valid = true;
    s.frameRevision = s.frame->revision();
}

void RenderSystem::Present() {
    State& s = state();
    if (s.display && s.frame) s.display->Present(*s.frame, s.unpresented);
    s.unpresented.clear();
}

bool RenderSystem::PumpEvents() {
    State& s = state();
    return s.display ? s.display->PumpEvents() : true;
}

bool RenderSystem::Screenshot(const std::string& path) {
    EnsureFrame();
    return state().frame->WritePng(path);
}

std::uint64_t RenderSystem::presentedPixels() {
    State& s = state();
    return s.display ? s.display->presentedPixels() : 0;
}

std::unique_ptr<Texture> RenderSystem::ReadDisplayed() {
    State& s = state();
    if (!s.display || s.display->headless() || !s.frame) return nullptr;
    auto t = std::make_unique<Texture>(s.frame->width(), s.frame->height());
    if (!s.display->ReadBack(*t)) return nullptr;
    return t;
}
