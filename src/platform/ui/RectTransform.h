// The rectangle of a UI object inside its parent's rectangle: anchors, pivot, size and anchored
// position. It sits beside the object's Transform and writes the object's local x and y, so
// tweens and code that move a UI object through its Transform keep working; its anchored
// position is always read back from the Transform.
//
// Units are the parent's local units (canvas units below a canvas). The local rectangle is
// centred on the pivot: x = -pivot.x * width.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <array>
#include <vector>

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    // Pivot relative to the anchor reference point.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 value);

    // The rectangle in this object's local units, around the pivot.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }

    Vec2 offsetMin() const;  // lower-left corner relative to the lower-left anchor
    Vec2 offsetMax() const;  // upper-right corner relative to the upper-right anchor
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretches to the parent's rectangle with no margin.
    void StretchToParent();

    // World corners: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> GetWorldCorners() const;

    RectTransform* parentRect() const;

    // Places the Transform from anchors and anchored position against the parent's current
    // rectangle, keeping the anchored position when the parent changed size.
    void Refresh();

    // The layout of one rectangle in its parent, without any object: the pivot's position in the
    // parent's local units and the size.
    struct Placement {
        Vec2 localPosition;
        Vec2 size;
    };
    static Placement Place(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta,
                           Vec2 anchoredPosition);

    // The rectangle of a root (a canvas sets it to the screen in canvas units).
    void SetRootSize(Vec2 value) { rootSize_ = value; hasRootSize_ = true; }

    // Appends every value the canvas layout reads from this rectangle, so a canvas can tell
    // whether laying it out again would change anything.
    // Inline: a canvas reads this for each of its rectangles every frame.
    void AppendLayoutInputs(std::vector<float>& out) const {
        const std::size_t n = out.size();
        out.resize(n + 14);
        float* p = out.data() + n;
        p[0] = anchorMin.x, p[1] = anchorMin.y, p[2] = anchorMax.x, p[3] = anchorMax.y;
        p[4] = pivot.x, p[5] = pivot.y, p[6] = sizeDelta.x, p[7] = sizeDelta.y;
        p[8] = rootSize_.x, p[9] = rootSize_.y, p[10] = hasRootSize_ ? 1.0f : 0.0f;
        p[11] = cachedReference_.x, p[12] = cachedReference_.y, p[13] = referenceValid_ ? 1.0f : 0.0f;
    }

private:
    Rect ParentRect() const;
    Vec2 AnchorReference() const;  // in the parent's local units
    Vec2 cachedReference_{};
    bool referenceValid_ = false;
    Vec2 rootSize_{};
    bool hasRootSize_ = false;
};
