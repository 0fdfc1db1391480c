/*
 * Places a root canvas over its screen or camera rectangle, lays out its tree, and walks that tree
 * to draw it and to find what a pointer hits. Placement and layout belong to the root: a nested
 * canvas forwards UpdateLayout to it and takes camera, display and sorting layer from it.
 * UpdateLayout compares the tree's structure stamp and the values gathered by CollectWatched with
 * those of the last pass, and returns early when both match. Raycast and CollectDraws share Walk,
 * so presses and drawing agree on clipping and order.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingLayer.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawContext.h"

#include <cstring>

Canvas::Canvas() { BindSettings(); }

Canvas::Canvas(const Canvas& other)
    : Component(other),
      Renderable(other),
      renderMode(other.renderMode),
      worldCamera(other.worldCamera),
      planeDistance(other.planeDistance),
      sortingLayerName(other.sortingLayerName),
      sortingOrder(other.sortingOrder),
      targetDisplay(other.targetDisplay),
      overrideSorting(other.overrideSorting),
      scaleFactor_(other.scaleFactor_) {
    // Copying a CanvasSetting takes its value but not its owner, so the copy must bind its own.
    // The watch list is not copied either: it points at the source tree's components, and the copy
    // starts with watching_ false, so its first layout runs in full.
    BindSettings();
}

void Canvas::BindSettings() {
    renderMode.owner_ = this;
    worldCamera.owner_ = this;
}

void Canvas::SettingChanged() {
    // Before the canvas has a game object there is nothing to place; Awake does it then.
    if (gameObject() && isRootCanvas()) PlaceRoot();
}

// Defined here because CanvasSetting.h only forward-declares Canvas; a T used from other sources
// needs an explicit instantiation below, or it fails to link.
template <class T>
void CanvasSetting<T>::Changed() {
    if (owner_) owner_->SettingChanged();
}
template class CanvasSetting<RenderMode>;
template class CanvasSetting<Ref<Camera>>;

bool Canvas::isRootCanvas() const {
    GameObject* go = gameObject();
    if (!go || !go->parent()) return true;
    return go->parent()->GetComponentInParent<Canvas>() == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // The walk goes on to the top instead of stopping at the first canvas, so the outermost one
    // wins; with none above, the result is this canvas, never null.
    for (GameObject* p = gameObject() ? gameObject()->parent() : nullptr; p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

bool Canvas::shown() const {
    const Canvas* root = rootCanvas();
    return isActiveAndEnabled() && root->isActiveAndEnabled() && root->targetDisplay == 0;
}

// Null means the canvas acts as an overlay: overlay mode, or a camera that is missing, disabled or
// inactive. Placement, projection and the choice of render pass all follow this one answer.
Camera* Canvas::effectiveCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    Camera* cam = root->worldCamera.value().get();
    return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

Rect Canvas::pixelRect() const {
    if (Camera* cam = effectiveCamera()) return cam->pixelRect();
    return Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Screen pixels run down from the top-left corner, as the renderer and the pointer count them;
// an overlay canvas's world is screen pixels with y up.
Affine2D Canvas::worldToScreen() const {
    if (Camera* cam = effectiveCamera()) return cam->WorldToScreenMatrix();
    // Flips y: on a screen 1280 pixels high, world y 1000 lands on row 280.
    return Affine2D{1, 0, 0, -1, 0, static_cast<float>(Screen::height())};
}

std::vector<Canvas*> Canvas::AllCanvases() {
    std::vector<Canvas*> out;
    for (Renderable* r : Renderable::All()) {
        Canvas* c = dynamic_cast<Canvas*>(r);
        if (c && c->alive() && c->gameObject() && !c->gameObject()->isTemplate()) out.push_back(c);
    }
    return out;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    // Placed at once, so elements built under it right away see its real size.
    if (isRootCanvas()) PlaceRoot();
}

void Canvas::OnEnable() { EventSystem::EnsureHook(); }

void Canvas::LateUpdate() {
    if (!drawsItself()) return;
    UpdateLayout();
    lateLayoutFrame_ = Time::frameCount();
}

void Canvas::PlaceRoot() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect px = pixelRect();
    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    scaleFactor_ = scaler && scaler->enabled() ? scaler->ComputeScaleFactor(px.width, px.height) : 1.0f;
    // Guards the divisions below against a zero or negative factor. With a factor of 1.5, a 1080
    // by 1920 rectangle gives a root of 720 by 1280 units.
    if (scaleFactor_ <= 0) scaleFactor_ = 1;
    rt->pivot = Vec2{0.5f, 0.5f};
    rt->SetRootSize(Vec2{px.width / scaleFactor_, px.height / scaleFactor_});
    Transform* t = transform();
    t->localEulerAngles = Vec3{};
    if (Camera* cam = effectiveCamera()) {
        // An orthographic camera shows twice its orthographicSize over its height: size 5 on 1000
        // pixels is 0.01 world units per pixel, so a scale factor of 1.5 gives a local scale of
        // 0.015.
        float unitsPerPixel = px.height > 0 ? 2 * cam->orthographicSize / px.height : 1.0f;
        float s = scaleFactor_ * unitsPerPixel;
        Vec3 c = cam->transform()->position();
        t->localScale = Vec3{s, s, 1};
        t->SetPosition(Vec3{c.x, c.y, c.z + planeDistance});
    } else {
        t->localScale = Vec3{scaleFactor_, scaleFactor_, 1};
        t->SetPosition(Vec3{px.x + px.width / 2, px.y + px.height / 2, 0});
    }
}

// Sizes first, children before parents, so a fitted list knows its rows.
void Canvas::FitTree(GameObject* go) {
    for (GameObject* child : go->children())
        if (child->activeInHierarchy()) FitTree(child);
    for (ContentSizeFitter* f : go->GetComponents<ContentSizeFitter>())
        if (f->enabled()) f->Fit();
}

// Then positions, parents before children.
void Canvas::LayoutTree(GameObject* go) {
    for (LayoutGroup* g : go->GetComponents<LayoutGroup>())
        if (g->enabled()) g->Arrange();
    for (GameObject* child : go->children()) {
        if (!child->activeInHierarchy()) continue;
        if (RectTransform* rt = child->GetComponent<RectTransform>()) rt->Refresh();
        LayoutTree(child);
    }
}

// What the layout reads of a subtree, in the order the layout visits it. Positions matter only
// where a list places its children (a move there is undone by the next layout); elsewhere the
// layout keeps positions as they are, so a tween moving an element costs no layout. Preferred
// sizes matter where a fitter or a list reads them.
void Canvas::WatchTree(GameObject* go, bool placedByGroup) {
    bool group = false, fitted = false;
    for (LayoutGroup* g : go->GetComponents<LayoutGroup>())
        if (g->enabled()) {
            watch_.push_back(Watch{Watch::Kind::Group, g});
            group = true;
        }
    for (ContentSizeFitter* f : go->GetComponents<ContentSizeFitter>())
        if (f->enabled()) {
            watch_.push_back(Watch{Watch::Kind::Fitter, f});
            fitted = true;
        }
    if (RectTransform* rt = go->GetComponent<RectTransform>()) {
        watch_.push_back(Watch{Watch::Kind::Rect, rt});
        if (placedByGroup) watch_.push_back(Watch{Watch::Kind::Position, rt});
        if (placedByGroup || fitted)
            for (Graphic* g : go->GetComponents<Graphic>())
                if (g->enabled()) watch_.push_back(Watch{Watch::Kind::Preferred, g});
    }
    // The group flag goes only to direct children, as those are what a group places; grandchildren
    // under a plain child keep their positions unwatched.
    for (GameObject* child : go->children())
        if (child->activeInHierarchy()) WatchTree(child, group);
}

// Values are appended in watch-list order with no tags, so two snapshots compare only if taken
// from the same list. The targets are raw pointers, so UpdateLayout must check the structure stamp
// or rebuild the list before coming here.
void Canvas::CollectWatched(std::vector<float>& out) const {
    out.clear();
    out.push_back(scaleFactor_);
    for (const Watch& w : watch_) {
        switch (w.kind) {
            case Watch::Kind::Rect:
                static_cast<const RectTransform*>(w.target)->AppendLayoutInputs(out);
                break;
            case Watch::Kind::Position: {
                Vec3 p = w.target->transform()->localPosition;
                out.insert(out.end(), {p.x, p.y});
                break;
            }
            case Watch::Kind::Preferred: {
                auto* g = static_cast<const Graphic*>(w.target);
                out.insert(out.end(), {g->preferredWidth(), g->preferredHeight()});
                break;
            }
            case Watch::Kind::Group: {
                auto* g = static_cast<const LayoutGroup*>(w.target);
                // The four switches are packed into one float as bits: controlling width and
                // expanding height gives 1 + 8 = 9. A new layout field on the group has to be
                // appended here, or changing it triggers no layout.
                out.insert(out.end(), {g->padding.left, g->padding.right, g->padding.top, g->padding.bottom, g->spacing,
                                       static_cast<float>(g->childAlignment),
                                       static_cast<float>(g->childControlWidth | g->childControlHeight << 1 |
                                                          g->childForceExpandWidth << 2 | g->childForceExpandHeight << 3)});
                break;
            }
            case Watch::Kind::Fitter: {
                auto* f = static_cast<const ContentSizeFitter*>(w.target);
                out.insert(out.end(), {static_cast<float>(f->horizontalFit), static_cast<float>(f->verticalFit)});
                break;
            }
        }
    }
}

namespace {
// Bit for bit, so a value that stays NaN still counts as unchanged.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}
}  // namespace

void Canvas::UpdateLayout() {
    Canvas* root = rootCanvas();
    if (root != this) {
        root->UpdateLayout();
        return;
    }
    // The root is placed even when layout is then skipped, so a resized screen or moved camera is
    // followed; a new scale factor reaches the comparison through CollectWatched.
    PlaceRoot();
    GameObject* go = gameObject();
    if (!go) return;
    // Objects and components coming, going, moving or switching on and off change what the
    // layout visits; then it runs and the watch list is made again.
    const std::uint64_t stamp = go->structureStamp();
    const bool reshaped = !watching_ || stamp != watchedStamp_;
    if (!reshaped) {
        CollectWatched(scratch_);
        if (!settling_ && SameBits(scratch_, watched_)) return;
    }
    FitTree(go);
    LayoutTree(go);
    ++layoutPasses_;
    ++layoutPassesEverywhere_;
    if (reshaped) {
        watch_.clear();
        WatchTree(go, false);
        watchedStamp_ = stamp;
        watching_ = true;
    }
    CollectWatched(watched_);
    // A fitted size can feed back into a rectangle laid out before it in the same pass, so a pass
    // that changed anything is followed by one more, until a pass changes nothing.
    settling_ = reshaped || !SameBits(watched_, scratch_);
}

template <class Visit>
void Canvas::Walk(GameObject* go, bool clipped, RectInt clip, const Affine2D& toScreen, Visit& visit) {
    if (!go->activeInHierarchy()) return;
    // The start object is exempt, since an overriding canvas begins its walk on itself and would
    // otherwise visit nothing. Further down, such a canvas is left out with its subtree because it
    // draws and raycasts on its own.
    if (go != gameObject()) {
        Canvas* nested = go->GetComponent<Canvas>();
        if (nested && nested->enabled() && nested->overrideSorting) return;
    }
    if (RectMask2D* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled()) {
        // The clip is passed by value, so a mask narrows its own object and descendants but not
        // its siblings. A walk starts unclipped, so masks above an overriding nested canvas do not
        // reach it.
        RectInt own = mask->ScreenClip(toScreen);
        clip = clipped ? RectInt::Intersect(clip, own) : own;
        clipped = true;
    }
    visit(go, clipped, clip);
    for (GameObject* child : go->children()) Walk(child, clipped, clip, toScreen, visit);
}

// Fields compare in declaration order, so an overlay beats a camera canvas whatever their layers;
// a nested canvas that does not override takes the root's order.
Canvas::Priority Canvas::priority() const {
    Priority p{};
    Camera* cam = effectiveCamera();
    p.pass = cam ? 0 : 1;
    p.cameraDepth = cam ? cam->depth : 0;
    p.layer = SortingLayer::Index(rootCanvas()->sortingLayerName);
    p.order = drawsItself() ? sortingOrder : rootCanvas()->sortingOrder;
    p.sequence = renderSequence();
    return p;
}

void Canvas::Raycast(Vec2 screenPoint, std::vector<Hit>& out) {
    if (!drawsItself() || !shown()) return;
    UpdateLayout();
    Affine2D toScreen = worldToScreen();
    std::vector<Hit> mine;
    int order = 0;
    auto visit = [&](GameObject* go, bool clipped, const RectInt& clip) {
        for (Graphic* g : go->GetComponents<Graphic>()) {
            // Counted before the filters, so the index is the position among all visited graphics,
            // disabled ones included.
            int index = order++;
            if (!g->enabled() || !g->raycastTarget) continue;
            if (clipped && !clip.Contains(static_cast<int>(screenPoint.x), static_cast<int>(screenPoint.y))) continue;
            if (g->Raycast(screenPoint, toScreen)) mine.push_back(Hit{g, index});
        }
    };
    Walk(gameObject(), false, RectInt{}, toScreen, visit);
    // Walk yields draw order, so the hits are added in reverse: indices 2, 5, 7 go out as 7, 5, 2.
    out.insert(out.end(), mine.rbegin(), mine.rend());
}

void Canvas::CollectDraws(RenderPass& pass) {
    if (!drawsItself() || !shown() || !gameObject()) return;
    Camera* cam = effectiveCamera();
    // An overlay canvas draws only in a pass without a camera, a camera canvas only in its own
    // camera's pass; otherwise it would be drawn again in other passes.
    if ((cam == nullptr) != (pass.camera == nullptr)) return;
    if (cam && (pass.camera != cam || pass.Culls(gameObject()->layer))) return;
    // Between late update and drawing only destruction happens: the late layout still holds.
    if (lateLayoutFrame_ != Time::frameCount()) UpdateLayout();
    UIDrawContext ctx;
    ctx.pass = &pass;
    ctx.key.layer = SortingLayer::Index(rootCanvas()->sortingLayerName);
    ctx.key.order = sortingOrder;
    ctx.key.depth = cam ? rootCanvas()->planeDistance : 0;
    ctx.key.sequence = renderSequence();
    ctx.worldToScreen = worldToScreen();
    // Elements wholly off screen or outside their mask are not drawn at all (a long map list).
    const RectInt screen(0, 0, Screen::width(), Screen::height());
    // One context serves the whole walk, so both clip fields are rewritten for each object, or a
    // mask's clip would leak to the next sibling.
    auto visit = [&](GameObject* go, bool clipped, const RectInt& clip) {
        ctx.clipped = clipped;
        ctx.clip = clip;
        RectInt visible = clipped ? RectInt::Intersect(clip, screen) : screen;
        for (Graphic* g : go->GetComponents<Graphic>())
            if (g->enabled() && g->MayShowIn(visible, ctx.worldToScreen)) g->Draw(ctx);
    };
    Walk(gameObject(), false, RectInt{}, ctx.worldToScreen, visit);
}
