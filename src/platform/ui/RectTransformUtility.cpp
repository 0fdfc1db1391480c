/*
 * Takes a screen point back into a rectangle's local units by inverting the
 * local-to-world-to-screen chain, and does the containment test there, so rotated and scaled
 * rectangles are hit by their true shape.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

Affine2D RectTransformUtility::WorldToScreenFor(const RectTransform* rect) {
    if (!rect) return Affine2D{};
    Canvas* c = rect->GetComponentInParent<Canvas>();
    return c ? c->worldToScreen() : Affine2D{};
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screenPoint, Vec2& local) {
    if (!rect || !rect->transform()) return false;
    Affine2D m = WorldToScreenFor(rect) * rect->transform()->LocalToWorld();
    // A zero scale flattens the rectangle and leaves nothing to invert; local is then not written.
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    local = m.Inverse().Apply(screenPoint);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screenPoint) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    return rect->rect().Contains(local);
}
