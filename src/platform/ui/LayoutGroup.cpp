/*
 * Arrange measures the active children, then walks a cursor along the run axis and writes each
 * child's anchors, size and position. Preferred adds up the same children without moving them, and
 * PreferredSize asks a nested group for its own Preferred, so sizes travel up through nested
 * layouts. Axis 0 is x and axis 1 is y throughout.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace {

float& Axis(Vec2& v, int i) { return i == 0 ? v.x : v.y; }

std::vector<RectTransform*> LayoutChildren(const GameObject* go) {
    std::vector<RectTransform*> out;
    for (GameObject* child : go->children())
        if (child->activeInHierarchy())
            if (RectTransform* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

}  // namespace

float LayoutGroup::PreferredSize(RectTransform* child, int axis) {
    if (LayoutGroup* g = child->GetComponent<LayoutGroup>(); g && g->enabled())
        return axis == 0 ? g->preferredWidth() : g->preferredHeight();
    // Stays at -1 when no enabled graphic exists, which keeps "nothing to ask" apart from a
    // graphic that prefers size 0; only the former falls back to the rectangle.
    float best = -1;
    for (Graphic* gr : child->gameObject()->GetComponents<Graphic>()) {
        if (!gr->enabled()) continue;
        best = std::max(best, axis == 0 ? gr->preferredWidth() : gr->preferredHeight());
    }
    if (best >= 0) return best;
    Rect r = child->rect();
    return axis == 0 ? r.width : r.height;
}

float LayoutGroup::ChildSize(RectTransform* child, int axis, float inner) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // Expanding works only across the run and only together with control. In a row with both width
    // flags set, children still get their preferred width.
    if (axis != runAxis() && control && expand) return inner;
    if (control) return PreferredSize(child, axis);
    Rect r = child->rect();
    return axis == 0 ? r.width : r.height;
}

float LayoutGroup::Preferred(int axis) const {
    if (!gameObject()) return 0;
    auto children = LayoutChildren(gameObject());
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float total = 0;
    for (RectTransform* c : children) {
        bool control = axis == 0 ? childControlWidth : childControlHeight;
        Rect r = c->rect();
        float s = control ? PreferredSize(c, axis) : (axis == 0 ? r.width : r.height);
        // Sizes add up along the run; across it the largest child decides. A column of heights 20,
        // 30 and 40 with spacing 5 and padding 10 at top and bottom prefers 90 + 10 + 20 = 120.
        total = axis == runAxis() ? total + s : std::max(total, s);
    }
    // size() is unsigned, so without the check an empty list would wrap round to a huge number of
    // gaps.
    if (axis == runAxis() && children.size() > 1) total += spacing * (children.size() - 1);
    return pad + total;
}

void LayoutGroup::Arrange() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    auto children = LayoutChildren(gameObject());
    Rect r = self->rect();
    const int run = runAxis(), across = 1 - run;
    Vec2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};

    std::vector<Vec2> sizes;
    float runLength = 0;
    for (RectTransform* c : children) {
        Vec2 s{ChildSize(c, 0, inner.x), ChildSize(c, 1, inner.y)};
        sizes.push_back(s);
        runLength += Axis(s, run);
    }
    if (children.size() > 1) runLength += spacing * (children.size() - 1);

    // The value is read as row * 3 + column: 5 gives alignX 1 and alignY 0.5, right edge and
    // middle.
    int a = static_cast<int>(childAlignment);
    // 0 = start (left / top), 0.5 = middle, 1 = end (right / bottom).
    float alignX = (a % 3) * 0.5f, alignY = (a / 3) * 0.5f;
    float alignRun = run == 0 ? alignX : alignY;
    float alignAcross = across == 0 ? alignX : alignY;
    // Children longer than the rectangle leave no slack, so they begin at the start edge and
    // overflow the end whatever the alignment.
    float slack = std::max(0.0f, Axis(inner, run) - runLength);
    float cursor = slack * alignRun;

    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        Vec2 s = sizes[i];
        // Offsets from the top-left corner of the inner rectangle, x right, y down.
        Vec2 at;
        Axis(at, run) = cursor;
        Axis(at, across) = (Axis(inner, across) - Axis(s, across)) * alignAcross;
        cursor += Axis(s, run) + spacing;

        // Both anchors on the parent's top-left corner make sizeDelta the actual size. They must
        // be set before SetAnchoredPosition, which works out its reference from them.
        c->anchorMin = Vec2{0, 1};
        c->anchorMax = Vec2{0, 1};
        c->sizeDelta = s;
        float left = padding.left + at.x, top = padding.top + at.y;
        // Moves from the child's top-left corner to its pivot and flips y to point up: a 100 x 40
        // child at left 10, top 10 with a centred pivot lands at (60, -30).
        c->SetAnchoredPosition(Vec2{left + c->pivot.x * s.x, -(top + (1 - c->pivot.y) * s.y)});
    }
}
