/*
 * Common behaviour of canvas elements: the fading opacity, the final colour and the mapping from a
 * local rectangle to the screen. Culling sends the corners of the unit square through
 * QuadToScreen, while hit-testing sends the screen point back through its inverse.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    fadeUnscaled_ = ignoreTimeScale;
    fade_.CrossFade(alpha, duration);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

Color Graphic::drawColor() const {
    return Color(color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * fade_.value);
}

void Graphic::Update() { fade_.Advance(fadeUnscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime()); }

// Maps the unit square onto the rectangle. For a local rectangle at 0,0 sized 100x50, (0,0) goes
// to local (0,50), the top-left, and (1,1) to (100,0).
Affine2D Graphic::QuadToScreen(const Rect& local, const Affine2D& worldToScreen) const {
    const Transform* t = transform();
    Affine2D toWorld = t ? t->LocalToWorld() : Affine2D{};
    // Quad space starts at the picture's top-left corner and runs down; local y runs up.
    return worldToScreen * toWorld * Affine2D{local.width, 0, 0, -local.height, local.x, local.y + local.height};
}

bool Graphic::MayShowIn(const RectInt& visible, const Affine2D& worldToScreen) const {
    RectTransform* rt = rectTransform();
    if (!rt) return true;
    Rect r = rt->rect();
    Affine2D q = QuadToScreen(r, worldToScreen);
    // Bounding box of the four transformed corners, so rotated or flipped elements work too; a
    // rotated one may be kept when only its box overlaps.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 uv : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
        Vec2 p = q.Apply(uv);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // A few pixels of slack for shadows and outlines drawn just outside.
    const float slack = 8;
    return x1 + slack >= visible.x && x0 - slack <= visible.xMax() && y1 + slack >= visible.y &&
           y0 - slack <= visible.yMax();
}

bool Graphic::Raycast(Vec2 screenPoint, const Affine2D& worldToScreen) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return false;
    Affine2D quad = QuadToScreen(r, worldToScreen);
    // A scale of zero flattens the quad, which then has no inverse and cannot be hit.
    if (std::fabs(quad.Determinant()) < 1e-12f) return false;
    Vec2 uv = quad.Inverse().Apply(screenPoint);
    return uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1;
}
