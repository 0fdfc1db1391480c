#include "platform/render/RenderSystem.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DisplayBackend.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlWindowDisplay.h"
#include "platform/sys/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace {

// One camera's pass (or the overlay's) as it was submitted: enough to redraw it and to tell
// which pixels the next frame changes.
// Where drawing starts or stops: a pass, and a command in it.
struct DrawPoint {
    std::size_t pass = 0, command = 0;
    auto operator<=>(const DrawPoint&) const = default;
};

// A rectangle where this frame may draw differently, and the first command that may.
struct Change {
    RectInt rect;
    DrawPoint from;
};

// A disc of screen pixels that a command paints fully opaque, whatever is below it.
struct Cover {
    Vec2 centre;
    float radius = 0;
    RectInt clip;  // the disc counts only inside this
};

struct PassRecord {
    RectInt viewport;
    bool clears = false;
    Color background;
    std::vector<DrawCommand> masks, commands;
    std::vector<std::uint64_t> maskRevisions, commandRevisions;  // of each command's texture
    std::vector<RectInt> maskBounds, commandBounds;
    std::vector<std::pair<std::size_t, Cover>> covers;  // by command index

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
    // Negative means no hook is installed.
    Engine::HookId inputHook = -1, drawHook = -1;

    bool onlyChanges = true;
    bool valid = false;  // the frame holds what `passes` and `clearsBlack` draw
    bool clearsBlack = false;
    std::uint64_t frameRevision = 0;
    std::vector<PassRecord> passes, next;
    std::vector<RectInt> unpresented;  // redrawn since the last present

    // The frame as it was just before `key` (everything drawn before that command), inside the
    // `valid` rectangles: a spot where only `key` and what follows changes (a turning wheel
    // over a still popup) is restored from it instead of redrawing what lies below.
    struct Backdrop {
        DrawPoint key;
        std::vector<std::uint32_t> pixels;  // of `area`, the key's bounds
        RectInt area;
        std::vector<RectInt> valid;
    } backdrop;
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

// How far a picture's texels reach on screen, per texel: the largest and smallest stretch of
// its transform (the singular values of the texel-to-screen map).
void Stretch(const DrawCommand& c, const RectInt& source, float& most, float& least) {
    const Affine2D& m = c.transform;
    const float a = m.a / source.width, b = m.b / source.width, cc = m.c / source.height, d = m.d / source.height;
    const float sum = a * a + b * b + cc * cc + d * d, det = a * d - b * cc;
    const float root = std::sqrt(std::max(0.0f, sum * sum - 4 * det * det));
    most = std::sqrt((sum + root) / 2);
    least = std::sqrt(std::max(0.0f, (sum - root) / 2));
}

// A whole, unsliced, unfilled picture: its texels' distances from its centre bound what it draws.
bool DiscShaped(const DrawCommand& c) {
    return c.kind == DrawCommand::Kind::Picture && c.texture && !c.sliced && c.fillMethod == FillMethod::None &&
           c.texture->width() > 0 && (c.source.Empty() || c.source == RectInt(0, 0, c.texture->width(), c.texture->height()));
}

// Every pixel the command can touch, with a margin for the rasteriser's rounding. With
// `byContent`, a disc-shaped picture is bounded by its content's disc too: a turning wheel
// touches the same square at every angle, not its turning corners' box. (Only for commands
// whose textures are alive: a record keeps the bounds it had.)
RectInt Bounds(const DrawCommand& c, const RectInt& viewport, bool byContent = false) {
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
    if (byContent && DiscShaped(c)) {
        const RectInt source(0, 0, c.texture->width(), c.texture->height());
        float most, least;
        Stretch(c, source, most, least);
        // A bilinear sample reaches 1.5 texels beyond the last texel with any alpha.
        const float reach = (c.texture->radii().outer + 2) * most + 1;
        const Vec2 mid = m.Apply({0.5f, 0.5f});
        x0 = std::max(x0, mid.x - reach);
        x1 = std::min(x1, mid.x + reach);
        y0 = std::max(y0, mid.y - reach);
        y1 = std::min(y1, mid.y + reach);
        if (x1 < x0 || y1 < y0) return {};
    }
    const int bx = static_cast<int>(std::floor(x0)) - 2, by = static_cast<int>(std::floor(y0)) - 2;
    RectInt r(bx, by, static_cast<int>(std::ceil(x1)) + 2 - bx, static_cast<int>(std::ceil(y1)) + 2 - by);
    r = RectInt::Intersect(r, viewport);
    return c.clipped ? RectInt::Intersect(r, c.clip) : r;
}

// The disc a turning opaque picture surely paints over: its texels nearer its centre than the
// opaque radius, less the reach of a bilinear sample. Unturned pictures go through the
// resampled-copy path, which is not bound by the same disc, so they cover nothing here.
std::optional<Cover> CoverOf(const DrawCommand& c, const RectInt& viewport) {
    if (!DiscShaped(c) || IsAxisAligned(c.transform) || c.mask != MaskInteraction::None ||
        Pixel::A(Pixel::FromColor(c.color)) != 255)
        return std::nullopt;
    const RectInt source(0, 0, c.texture->width(), c.texture->height());
    float most, least;
    Stretch(c, source, most, least);
    const float radius = (c.texture->radii().inner - 2) * least - 1;
    if (!(radius > 8)) return std::nullopt;
    Cover cover{c.transform.Apply({0.5f, 0.5f}), radius, c.clipped ? RectInt::Intersect(viewport, c.clip) : viewport};
    return cover;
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
    rec.maskBounds.clear();
    rec.commandBounds.clear();
    rec.covers.clear();
    for (const DrawCommand& c : rec.masks) {
        rec.maskRevisions.push_back(RevisionOf(c));
        rec.maskBounds.push_back(Bounds(c, rec.viewport));
    }
    for (const DrawCommand& c : rec.commands) {
        rec.commandRevisions.push_back(RevisionOf(c));
        rec.commandBounds.push_back(Bounds(c, rec.viewport, true));
        if (auto cover = CoverOf(c, rec.viewport)) rec.covers.emplace_back(rec.commandBounds.size() - 1, *cover);
    }
    s.stats.commands += rec.commands.size();
    s.stats.masks += rec.masks.size();
}

void AddChange(std::vector<Change>& out, const RectInt& r, DrawPoint from) {
    if (!r.Empty()) out.push_back({r, from});
}

// The rectangles where two command lists can draw differently: a command that differs (or
// has no counterpart) marks where it drew before and where it draws now.
// `pass` numbers the changes; a changed mask (`masks`) may change the whole pass. Returns the
// index up to which both lists hold the same commands at the same places.
std::size_t DiffCommands(const std::vector<DrawCommand>& a, const std::vector<std::uint64_t>& ra,
                  const std::vector<RectInt>& ba, const std::vector<DrawCommand>& b,
                  const std::vector<std::uint64_t>& rb, const std::vector<RectInt>& bb, std::size_t pass, bool masks,
                  std::vector<Change>& out) {
    auto same = [&](std::size_t i, std::size_t j) { return ra[i] == rb[j] && a[i] == b[j]; };
    auto at = [&](std::size_t i) { return DrawPoint{pass, masks ? 0 : i}; };
    if (a.size() == b.size()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (same(i, i)) continue;
            AddChange(out, ba[i], at(i));
            AddChange(out, bb[i], at(i));
        }
        return a.size();
    }
    // The lists stay in step while each place holds the same kind of command of the same
    // picture (a bobbing marker changed in place); a change there starts at its own index.
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head].texture == b[head].texture && a[head].kind == b[head].kind) {
        if (!same(head, head)) {
            AddChange(out, ba[head], at(head));
            AddChange(out, bb[head], at(head));
        }
        ++head;
    }
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && same(a.size() - 1 - tail, b.size() - 1 - tail)) ++tail;
    // Everything after `head` moved to another index: the changes start there.
    for (std::size_t i = head; i < a.size() - tail; ++i) AddChange(out, ba[i], at(head));
    for (std::size_t j = head; j < b.size() - tail; ++j) AddChange(out, bb[j], at(head));
    return head;
}

long long Area(const RectInt& r) { return static_cast<long long>(r.width) * r.height; }

// The parts of each of `rects` outside `cut`: no two of them overlap if no two of `rects` did.
std::vector<RectInt> SubtractAll(std::vector<RectInt> rects, const RectInt& cut) {
    std::vector<RectInt> out;
    for (const RectInt& a : rects) {
        const RectInt i = RectInt::Intersect(a, cut);
        if (i.Empty()) {
            out.push_back(a);
            continue;
        }
        if (i.y > a.y) out.push_back(RectInt(a.x, a.y, a.width, i.y - a.y));
        if (i.yMax() < a.yMax()) out.push_back(RectInt(a.x, i.yMax(), a.width, a.yMax() - i.yMax()));
        if (i.x > a.x) out.push_back(RectInt(a.x, i.y, i.x - a.x, i.height));
        if (i.xMax() < a.xMax()) out.push_back(RectInt(i.xMax(), i.y, a.xMax() - i.xMax(), i.height));
    }
    return out;
}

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

// Commands [first, last) of a pass, after its clear unless the pass is resumed.
void DrawPass(const PassRecord& rec, Rasterizer& r, const RectInt& area, std::size_t first, std::size_t last,
              bool clear) {
    const RectInt here = RectInt::Intersect(rec.viewport, area);
    if (here.Empty()) return;
    r.SetClip(rec.viewport);
    if (rec.clears && clear) r.ClearRect(rec.viewport, rec.background);
    r.ClearMask(rec.viewport);
    for (const DrawCommand& m : rec.masks) r.Draw(m);
    for (std::size_t i = first; i < std::min(last, rec.commands.size()); ++i)
        if (!RectInt::Intersect(rec.commandBounds[i], here).Empty()) DrawCommandInto(r, rec.commands[i]);
}

// Draws `area` from `from` (the frame's start, or resuming over pixels that already hold what
// comes before it) up to `to`.
void DrawSpan(const std::vector<PassRecord>& passes, Rasterizer& r, const RectInt& area, DrawPoint from, DrawPoint to,
              bool clearBlack) {
    r.SetLimit(area);
    r.ResetClip();
    const bool fresh = from == DrawPoint{};
    if (fresh && clearBlack) r.ClearRect(RectInt(0, 0, r.width(), r.height()), Color::black());
    for (std::size_t p = from.pass; p < passes.size() && p <= to.pass; ++p) {
        const std::size_t first = p == from.pass ? from.command : 0;
        const std::size_t last = p == to.pass ? to.command : passes[p].commands.size();
        DrawPass(passes[p], r, area, first, last, fresh || p != from.pass);
    }
}

// Pixels of a screen region `area` (the frame: all of it), rows of `area.width`.
struct PixelsOf {
    std::uint32_t* data;
    RectInt area;
    std::uint32_t* Row(int y) const { return data + static_cast<std::size_t>(y - area.y) * area.width - area.x; }
};

void CopyRect(const PixelsOf& from, const PixelsOf& to, const RectInt& area) {
    for (int y = area.y; y < area.yMax(); ++y)
        std::memcpy(to.Row(y) + area.x, from.Row(y) + area.x, static_cast<std::size_t>(area.width) * sizeof(std::uint32_t));
}

bool Inside(const RectInt& inner, const RectInt& outer) { return RectInt::Intersect(inner, outer) == inner; }

RectInt Bounding(const RectInt& a, const RectInt& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return RectInt(x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0);
}

// Copies `area` but for the pixels whose centres lie inside `hidden` (nothing hidden without
// one): what an opaque cover drawn afterwards paints over need not be copied.
void CopyRectAround(const PixelsOf& from, const PixelsOf& to, const RectInt& area, const Cover* hidden) {
    for (int y = area.y; y < area.yMax(); ++y) {
        std::uint32_t* const t = to.Row(y);
        const std::uint32_t* const f = from.Row(y);
        int x0 = area.xMax(), x1 = area.xMax();
        if (hidden) {
            const float dy = y + 0.5f - hidden->centre.y, w2 = hidden->radius * hidden->radius - dy * dy;
            if (w2 > 0) {
                const float w = std::sqrt(w2);
                const RectInt& clip = hidden->clip;
                if (y >= clip.y && y < clip.yMax()) {
                    x0 = std::clamp(static_cast<int>(std::ceil(hidden->centre.x - w - 0.5f)) + 1, std::max(area.x, clip.x), area.xMax());
                    x1 = std::clamp(static_cast<int>(std::floor(hidden->centre.x + w - 0.5f)), x0, std::min(area.xMax(), clip.xMax()));
                }
            }
        }
        std::memcpy(t + area.x, f + area.x, static_cast<std::size_t>(x0 - area.x) * sizeof(std::uint32_t));
        std::memcpy(t + x1, f + x1, static_cast<std::size_t>(area.xMax() - x1) * sizeof(std::uint32_t));
    }
}

// A part of a changed rectangle and where its drawing starts: the pass and command of an opaque
// cover over all of it (everything before is hidden), or the very beginning.
struct DrawArea {
    RectInt rect;
    DrawPoint start;
};

// Splits a changed rectangle around the largest opaque disc over it: bands of rectangles inside
// the disc start at the disc's command, the rest is drawn whole. The pixels come out the same:
// an opaque pixel replaces whatever was below it.
void SplitByCover(const std::vector<PassRecord>& passes, const RectInt& area, std::vector<DrawArea>& out) {
    std::size_t bestPass = 0, bestCommand = 0;
    const Cover* best = nullptr;
    long long bestArea = 0;
    for (std::size_t p = 0; p < passes.size(); ++p) {
        for (const auto& [index, cover] : passes[p].covers) {
            const float half = cover.radius * 0.7071f;
            const RectInt square(static_cast<int>(std::ceil(cover.centre.x - half)),
                                 static_cast<int>(std::ceil(cover.centre.y - half)), static_cast<int>(2 * half),
                                 static_cast<int>(2 * half));
            const RectInt in = RectInt::Intersect(RectInt::Intersect(square, area), cover.clip);
            const long long a = static_cast<long long>(in.width) * in.height;
            // A later cover of the same size hides more.
            if (a > 0 && a >= bestArea) {
                best = &cover;
                bestArea = a;
                bestPass = p;
                bestCommand = index;
            }
        }
    }
    // Small covers do not pay for the extra rectangles, unless they hide all of the area.
    if (!best || (bestArea < 64 * 64 && bestArea < Area(area))) {
        out.push_back({area});
        return;
    }
    const Cover& c = *best;
    const RectInt clip = RectInt::Intersect(c.clip, area);
    int y = area.y;
    auto whole = [&](int x0, int y0, int x1, int y1) {
        if (x1 > x0 && y1 > y0) out.push_back({RectInt(x0, y0, x1 - x0, y1 - y0)});
    };
    constexpr int kBand = 24;
    const int top = std::max(clip.y, static_cast<int>(std::ceil(c.centre.y - c.radius)));
    const int bottom = std::min(clip.yMax(), static_cast<int>(std::floor(c.centre.y + c.radius)));
    whole(area.x, y, area.xMax(), std::max(y, top));
    y = std::max(y, top);
    for (int y1 = y; y < bottom; y = y1) {
        y1 = std::min(bottom, y + kBand);
        // The band's pixel centres farthest from the disc's centre decide its width.
        const float dy = std::max(std::fabs(y + 0.5f - c.centre.y), std::fabs(y1 - 0.5f - c.centre.y));
        const float w2 = c.radius * c.radius - dy * dy;
        int x0 = clip.x, x1 = clip.x;
        if (w2 > 0) {
            const float w = std::sqrt(w2);
            x0 = std::max(clip.x, static_cast<int>(std::ceil(c.centre.x - w - 0.5f)));
            x1 = std::min(clip.xMax(), static_cast<int>(std::floor(c.centre.x + w - 0.5f)) + 1);
        }
        if (x1 - x0 < 16) {
            whole(area.x, y, area.xMax(), y1);
            continue;
        }
        whole(area.x, y, x0, y1);
        out.push_back({RectInt(x0, y, x1 - x0, y1 - y), DrawPoint{bestPass, bestCommand}});
        whole(x1, y, area.xMax(), y1);
    }
    whole(area.x, y, area.xMax(), area.yMax());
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

void RenderSystem::Shutdown() {
    State& s = state();
    if (s.inputHook >= 0) Engine::RemoveHook(s.inputHook);
    if (s.drawHook >= 0) Engine::RemoveHook(s.drawHook);
    s.inputHook = s.drawHook = -1;
    s.display.reset();
    s.queue.Clear();
    s.passes.clear();
    s.next.clear();
    s.backdrop.valid.clear();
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
    std::vector<Change> changes;
    std::vector<RectInt> dirty;
    State::Backdrop& bd = s.backdrop;
    bool whole = !s.onlyChanges || !s.valid || s.frame->revision() != s.frameRevision ||
                 s.clearsBlack != !covered || s.passes.size() != s.next.size();
    for (std::size_t i = 0; !whole && i < s.next.size(); ++i) {
        const PassRecord &a = s.passes[i], &b = s.next[i];
        if (!a.SameSetup(b)) {
            whole = true;
            break;
        }
        DiffCommands(a.masks, a.maskRevisions, a.maskBounds, b.masks, b.maskRevisions, b.maskBounds, i, true, changes);
        const std::size_t same = DiffCommands(a.commands, a.commandRevisions, a.commandBounds, b.commands,
                                              b.commandRevisions, b.commandBounds, i, false, changes);
        // Commands came or went before the key: its index means another command now.
        if (i == bd.key.pass && same < bd.key.command) bd.valid.clear();
    }
    for (const Change& c : changes) dirty.push_back(c.rect);
    // A change below the key makes the kept pixels there wrong.
    for (const Change& c : changes)
        if (c.from < bd.key) bd.valid = SubtractAll(std::move(bd.valid), c.rect);
    if (whole) {
        bd.valid.clear();
        dirty.assign(1, screen);
    } else {
        for (RectInt& d : dirty) d = RectInt::Intersect(d, screen);
        std::erase_if(dirty, [](const RectInt& d) { return d.Empty(); });
        dirty = MergeRects(std::move(dirty));
    }

    std::vector<DrawArea> areas;
    for (const RectInt& area : dirty) {
        SplitByCover(s.next, area, areas);
        s.stats.drawnPixels += static_cast<std::size_t>(Area(area));
    }
    // The key: where most of what is redrawn whole starts to change (the turning wheel, not the
    // little marker bobbing below it).
    if (!whole) {
        std::vector<std::pair<DrawPoint, long long>> votes;
        for (const DrawArea& a : areas) {
            if (a.start != DrawPoint{}) continue;
            std::optional<DrawPoint> first;
            for (const Change& c : changes)
                if (!RectInt::Intersect(c.rect, a.rect).Empty() && (!first || c.from < *first)) first = c.from;
            if (!first || *first == DrawPoint{}) continue;
            auto vote = std::find_if(votes.begin(), votes.end(), [&](const auto& v) { return v.first == *first; });
            if (vote == votes.end()) votes.emplace_back(*first, Area(a.rect));
            else vote->second += Area(a.rect);
        }
        DrawPoint best;
        long long most = 0;
        for (const auto& [point, area] : votes)
            if (area > most) {
                most = area;
                best = point;
            }
        // Kept pixels stay good for their key while nothing before it changes where they are
        // (a command shown before it, such as the cost shown under the wheel, only moves the
        // wheel's index): the key moves once none are left or nothing redrawn starts there.
        const bool keyVoted = std::any_of(votes.begin(), votes.end(), [&](const auto& v) { return v.first == bd.key; });
        if (best != bd.key && (bd.valid.empty() || (!keyVoted && most > 0))) {
            bd.key = best;
            bd.valid.clear();
        }
    }
    const bool keyed = bd.key != DrawPoint{};
    // Pixels are kept only where the key draws: elsewhere nothing would start from them.
    const RectInt keyBounds = keyed && bd.key.pass < s.next.size() && bd.key.command < s.next[bd.key.pass].commandBounds.size()
                                  ? RectInt::Intersect(s.next[bd.key.pass].commandBounds[bd.key.command], screen)
                                  : RectInt{};
    // The kept pixels cover the key's bounds only (a turning wheel, not the whole screen), and
    // none are held without a key. Bounds that grow take the pixels still good along.
    if (!keyed || keyBounds.Empty() || !Inside(bd.area, screen)) {
        std::vector<std::uint32_t>().swap(bd.pixels);
        bd.area = RectInt{};
        bd.valid.clear();
    }
    if (!keyBounds.Empty() && (bd.pixels.empty() || !Inside(keyBounds, bd.area))) {
        const RectInt grown = bd.pixels.empty() ? keyBounds : Bounding(bd.area, keyBounds);
        std::vector<std::uint32_t> kept(static_cast<std::size_t>(grown.width) * grown.height, 0);
        for (const RectInt& v : bd.valid)
            CopyRect(PixelsOf{bd.pixels.data(), bd.area}, PixelsOf{kept.data(), grown}, v);
        bd.pixels = std::move(kept);
        bd.area = grown;
    }
    const PixelsOf backdrop{bd.pixels.data(), bd.area};
    const DrawPoint end{s.next.size(), 0};
    std::uint32_t* pixels = s.frame->pixels();
    const PixelsOf frame{pixels, screen};
    if (!keyed) {
        for (const DrawArea& a : areas) DrawSpan(s.next, r, a.rect, a.start, end, !covered);
    } else {
        // Each changed rectangle: its kept parts are restored and drawn from the key; the rest is
        // drawn whole (keeping what lies below the key), or from an opaque cover over it.
        std::vector<RectInt> restore, fresh;
        for (const RectInt& area : dirty) {
            std::vector<RectInt> rest{area};
            for (const RectInt& v : bd.valid) {
                const RectInt in = RectInt::Intersect(v, area);
                if (in.Empty()) continue;
                restore.push_back(in);
                rest = SubtractAll(std::move(rest), v);
            }
            fresh.insert(fresh.end(), rest.begin(), rest.end());
        }
        // The largest cover drawn at or after the key hides what it paints over.
        const Cover* hidden = nullptr;
        for (std::size_t p = 0; p < s.next.size(); ++p)
            for (const auto& [index, cover] : s.next[p].covers)
                if (DrawPoint{p, index} >= bd.key && (!hidden || cover.radius > hidden->radius)) hidden = &cover;
        for (const RectInt& a : restore) {
            CopyRectAround(backdrop, frame, a, hidden);
            DrawSpan(s.next, r, a, bd.key, end, !covered);
        }
        auto keep = [&](const RectInt& a) {
            DrawSpan(s.next, r, a, DrawPoint{}, bd.key, !covered);
            CopyRect(frame, backdrop, a);
            bd.valid = SubtractAll(std::move(bd.valid), a);
            if (bd.valid.size() >= 64) bd.valid.clear();
            bd.valid.push_back(a);
            DrawSpan(s.next, r, a, bd.key, end, !covered);
        };
        for (const RectInt& f : fresh) {
            for (const RectInt& away : SubtractAll({f}, keyBounds)) {
                std::vector<DrawArea> parts;
                SplitByCover(s.next, away, parts);
                for (const DrawArea& a : parts) DrawSpan(s.next, r, a.rect, a.start, end, !covered);
            }
            const RectInt in = RectInt::Intersect(f, keyBounds);
            if (in.Empty()) continue;
            // A large part is kept whole once (the wheel's first turned frame); the small ones
            // that change below the key every frame (a bobbing marker) are mostly under the
            // cover, which needs nothing kept.
            if (Area(in) >= 128 * 128) {
                keep(in);
                continue;
            }
            std::vector<DrawArea> parts;
            SplitByCover(s.next, in, parts);
            for (const DrawArea& a : parts) {
                if (a.start != DrawPoint{}) DrawSpan(s.next, r, a.rect, a.start, end, !covered);
                else keep(a.rect);
            }
        }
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
    // Without a display there is no window to close, so the answer is true.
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
    // Sized like the frame, whatever the window scale.
    auto t = std::make_unique<Texture>(s.frame->width(), s.frame->height());
    if (!s.display->ReadBack(*t)) return nullptr;
    return t;
}
