/*
 * Projects the mask's four world corners to the screen and rounds their bounding box to whole
 * pixels.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

RectInt RectMask2D::ScreenClip(const Affine2D& worldToScreen) const {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return RectInt{};
    // The limits start inside out, so the first corner replaces all four of them.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vec3& c : rt->GetWorldCorners()) {
        Vec2 s = worldToScreen.Apply(c.xy());
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return RectInt::Round(Rect{x0, y0, x1 - x0, y1 - y0});
}
