/*
 * Derives a rectangle from its parent's rectangle, and ties the Transform's local x and y to an
 * anchor reference point plus the anchored position. Sizes are not stored: rect() works them out
 * on each call, going up through the parents until a root size is found. The reference last used
 * is cached, and Refresh moves the Transform by however much that reference has changed since.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"

RectTransform::Placement RectTransform::Place(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                                              Vec2 sizeDelta, Vec2 anchoredPosition) {
    Vec2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vec2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    // sizeDelta adds to the span between the anchors. In a parent from 0 to 200 with anchors 0.25
    // and 0.75, sizeDelta 20 and a centred pivot, the span is 50 to 150, the size 120 and the
    // reference 100.
    Vec2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
    Vec2 ref{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    return Placement{ref + anchoredPosition, size};
}

RectTransform* RectTransform::parentRect() const {
    GameObject* go = gameObject();
    if (!go || !go->parent()) return nullptr;
    return go->parent()->GetComponent<RectTransform>();
}

Rect RectTransform::ParentRect() const {
    if (RectTransform* p = parentRect()) return p->rect();
    return Rect{};
}

Vec2 RectTransform::AnchorReference() const {
    Rect p = ParentRect();
    Vec2 lo{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    Vec2 hi{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    return Vec2{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
}

Rect RectTransform::rect() const {
    Vec2 s;
    if (hasRootSize_) {
        s = rootSize_;
    } else {
        Rect p = ParentRect();
        s = Vec2{(anchorMax.x - anchorMin.x) * p.width + sizeDelta.x, (anchorMax.y - anchorMin.y) * p.height + sizeDelta.y};
    }
    return Rect{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchoredPosition() const {
    const Transform* t = transform();
    if (!t) return {};
    // The local position was written against the cached reference. Until Refresh has run after a
    // parent resize, a fresh reference would give a wrong anchored position.
    Vec2 ref = referenceValid_ ? cachedReference_ : AnchorReference();
    return t->localPosition.xy() - ref;
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    Transform* t = transform();
    if (!t) return;
    // Uses the anchors and pivot as they are now, so change those before calling this.
    cachedReference_ = AnchorReference();
    referenceValid_ = true;
    t->localPosition.x = cachedReference_.x + value.x;
    t->localPosition.y = cachedReference_.y + value.y;
}

void RectTransform::Refresh() {
    Transform* t = transform();
    if (!t || hasRootSize_) return;
    Vec2 ref = AnchorReference();
    if (!referenceValid_) {
        // First placement: the Transform's position was authored as an anchored position.
        cachedReference_ = ref;
        referenceValid_ = true;
        return;
    }
    if (ref == cachedReference_) return;
    // Shifting, not rewriting, keeps moves made directly on the Transform. If a right-anchored
    // child's parent, pivot centred, grows from 200 to 300 wide, the reference goes from 100 to
    // 150 and local x rises by 50.
    Vec2 shift = ref - cachedReference_;
    t->localPosition.x += shift.x;
    t->localPosition.y += shift.y;
    cachedReference_ = ref;
}

Vec2 RectTransform::offsetMin() const {
    Rect r = rect();
    Vec2 ap = anchoredPosition();
    Rect p = ParentRect();
    // Distance from the lower-left anchor to the reference point. Stretched over a 200 wide parent
    // with sizeDelta -20 and a centred pivot, r.x is -90 and this is 100, giving an offset of 10.
    Vec2 anchorLo{(anchorMax.x - anchorMin.x) * p.width * pivot.x, (anchorMax.y - anchorMin.y) * p.height * pivot.y};
    // Lower-left corner in parent units minus the lower-left anchor.
    return Vec2{ap.x + r.x + anchorLo.x, ap.y + r.y + anchorLo.y};
}

Vec2 RectTransform::offsetMax() const {
    Rect r = rect();
    Vec2 ap = anchoredPosition();
    Rect p = ParentRect();
    Vec2 anchorHi{(anchorMax.x - anchorMin.x) * p.width * (1 - pivot.x),
                  (anchorMax.y - anchorMin.y) * p.height * (1 - pivot.y)};
    return Vec2{ap.x + r.xMax() - anchorHi.x, ap.y + r.yMax() - anchorHi.y};
}

void RectTransform::SetOffsetMin(Vec2 value) {
    Vec2 delta = value - offsetMin();
    sizeDelta -= delta;
    // Moves the pivot by just enough to keep the upper-right corner still: with a centred pivot,
    // raising the left offset by 10 takes 10 off the width and moves the position by 5.
    SetAnchoredPosition(anchoredPosition() + Vec2{delta.x * (1 - pivot.x), delta.y * (1 - pivot.y)});
}

void RectTransform::SetOffsetMax(Vec2 value) {
    Vec2 delta = value - offsetMax();
    sizeDelta += delta;
    // The mirror case: here the lower-left corner stays where it is.
    SetAnchoredPosition(anchoredPosition() + Vec2{delta.x * pivot.x, delta.y * pivot.y});
}

// Solves rect() for sizeDelta. The anchored position is left alone, so the rectangle grows or
// shrinks around its pivot.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    Rect p = ParentRect();
    if (axis == Axis::Horizontal)
        sizeDelta.x = value - (anchorMax.x - anchorMin.x) * p.width;
    else
        sizeDelta.y = value - (anchorMax.y - anchorMin.y) * p.height;
}

void RectTransform::StretchToParent() {
    anchorMin = Vec2{0, 0};
    anchorMax = Vec2{1, 1};
    sizeDelta = Vec2{0, 0};
    SetAnchoredPosition(Vec2{0, 0});
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    const Transform* t = transform();
    std::array<Vec3, 4> out{Vec3{r.x, r.y, 0}, Vec3{r.x, r.yMax(), 0}, Vec3{r.xMax(), r.yMax(), 0},
                            Vec3{r.xMax(), r.y, 0}};
    if (!t) return out;
    for (Vec3& v : out) v = t->TransformPoint(v);
    return out;
}
