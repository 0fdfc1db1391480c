// Drawing surface for the generated art. Shapes are signed distance fields (pixels, negative
// inside) sampled once per pixel; coverage comes from the distance, so edges are anti-aliased
// without supersampling, and outlines, bevels and soft shadows are offsets of the same field.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

#include <cmath>
#include <memory>
#include <vector>

// A distance field on the canvas grid (pixel centres, y down).
class Field {
public:
    Field() = default;
    Field(int w, int h, float value = 1e6f) : w_(w), h_(h), d_(static_cast<std::size_t>(w) * h, value) {}
    template <class F>
    static Field Make(int w, int h, F&& f) {
        Field r(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) r.d_[static_cast<std::size_t>(y) * w + x] = f(x + 0.5f, y + 0.5f);
        return r;
    }
    int width() const { return w_; }
    int height() const { return h_; }
    float at(int x, int y) const {
        x = std::clamp(x, 0, w_ - 1);
        y = std::clamp(y, 0, h_ - 1);
        return d_[static_cast<std::size_t>(y) * w_ + x];
    }
    float& ref(int x, int y) { return d_[static_cast<std::size_t>(y) * w_ + x]; }

    Field Offset(float r) const;               // grow (r > 0) or shrink the shape
    Field Shift(int dx, int dy) const;         // move the shape
    Field Union(const Field& o) const;
    Field Intersect(const Field& o) const;
    Field Subtract(const Field& o) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<float> d_;
};

namespace Sdf {
inline float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
inline float Box(float x, float y, float cx, float cy, float hw, float hh, float r = 0) {
    float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
inline float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    float nx = (x - cx) / rx, ny = (y - cy) / ry;
    return (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx, ry);
}
inline float Capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
    float px = x - ax, py = y - ay, vx = bx - ax, vy = by - ay;
    float t = std::clamp((px * vx + py * vy) / std::max(1e-6f, vx * vx + vy * vy), 0.0f, 1.0f);
    return std::hypot(px - vx * t, py - vy * t) - r;
}
// Exact distance to a closed polygon.
float Polygon(float x, float y, const std::vector<Vec2>& pts);
// Regular polygon and star outlines as point lists (y down, first point at the top).
std::vector<Vec2> RegularPolygon(float cx, float cy, float r, int sides, float rotationDeg = 0);
std::vector<Vec2> Star(float cx, float cy, float outer, float inner, int points);
}  // namespace Sdf

class ArtCanvas {
public:
    ArtCanvas(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }

    // Paints colour `paint(x, y, d)` where the field covers; `feather` widens the edge (soft shadows).
    template <class P>
    void Fill(const Field& f, P&& paint, float feather = 1.0f, float opacity = 1.0f) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                float d = f.at(x, y);
                float cov = std::clamp(0.5f - d / feather, 0.0f, 1.0f) * opacity;
                if (cov <= 0) continue;
                Blend(x, y, paint(x + 0.5f, y + 0.5f, d), cov);
            }
    }
    void Fill(const Field& f, Color c, float feather = 1.0f, float opacity = 1.0f) {
        Fill(f, [c](float, float, float) { return c; }, feather, opacity);
    }
    void Shadow(const Field& f, float dy, float blur, float alpha) {
        Fill(f.Shift(0, static_cast<int>(dy)), Color(0.1f, 0.05f, 0.2f, alpha), blur);
    }
    void Blend(int x, int y, Color c, float coverage);

    std::shared_ptr<Texture> ToTexture() const;

private:
    int w_, h_;
    std::vector<float> px_;  // premultiplied rgba
};

// Colour helpers for the art.
namespace Shade {
inline Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
inline Color Lighten(Color c, float t) { return Mix(c, Color(1, 1, 1, c.a), t); }
inline Color Darken(Color c, float t) { return Mix(c, Color(0, 0, 0, c.a), t); }
inline float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
}  // namespace Shade
