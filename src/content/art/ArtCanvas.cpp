/*
 * Implements the distance-field operations, the polygon shapes and the pixel store behind the art.
 * Fields are combined value by value into new fields, and Blend lays colour over premultiplied
 * float pixels, which ToTexture finally packs into bytes.
 */
#include "content/art/ArtCanvas.h"

// Lowering every distance by r moves the zero line outwards: with r = 5, a point 3 px outside
// becomes -2, which is inside.
Field Field::Offset(float r) const {
    Field o = *this;
    for (float& v : o.d_) v -= r;
    return o;
}

// Cells with no source take the nearest edge value, because at() clamps, so a shape touching the
// border is stretched there.
Field Field::Shift(int dx, int dy) const {
    Field o(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) o.ref(x, y) = at(x - dx, y - dy);
    return o;
}

// Both fields must have the same size, since b is indexed by this field's length; the same holds
// for Intersect and Subtract.
Field Field::Union(const Field& b) const {
    Field o = *this;
    for (std::size_t i = 0; i < o.d_.size(); ++i) o.d_[i] = std::min(o.d_[i], b.d_[i]);
    return o;
}

Field Field::Intersect(const Field& b) const {
    Field o = *this;
    for (std::size_t i = 0; i < o.d_.size(); ++i) o.d_[i] = std::max(o.d_[i], b.d_[i]);
    return o;
}

Field Field::Subtract(const Field& b) const {
    Field o = *this;
    for (std::size_t i = 0; i < o.d_.size(); ++i) o.d_[i] = std::max(o.d_[i], -b.d_[i]);
    return o;
}

namespace Sdf {

// Keeps the smallest squared distance to an edge and takes one root at the end. The sign starts
// positive (outside) and flips at each edge crossing counted on one side of the point.
float Polygon(float x, float y, const std::vector<Vec2>& v) {
    const std::size_t n = v.size();
    if (n < 3) return 1e6f;
    float d = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
    float s = 1.0f;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        float wx = x - v[i].x, wy = y - v[i].y;
        // The lower limit on the divisor keeps a zero-length edge, from repeated points, from
        // dividing by zero.
        float t = std::clamp((wx * ex + wy * ey) / std::max(1e-9f, ex * ex + ey * ey), 0.0f, 1.0f);
        float bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

std::vector<Vec2> RegularPolygon(float cx, float cy, float r, int sides, float rotationDeg) {
    std::vector<Vec2> p;
    for (int i = 0; i < sides; ++i) {
        // With y down, -90 degrees points up, which puts the first corner at the top.
        float a = (rotationDeg - 90.0f + 360.0f * i / sides) * Mathf::Deg2Rad;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

std::vector<Vec2> Star(float cx, float cy, float outer, float inner, int points) {
    std::vector<Vec2> p;
    for (int i = 0; i < points * 2; ++i) {
        float a = (-90.0f + 180.0f * i / points) * Mathf::Deg2Rad;
        float r = (i % 2 == 0) ? outer : inner;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

}  // namespace Sdf

ArtCanvas::ArtCanvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h * 4, 0.0f) {}

void ArtCanvas::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    float* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
    float inv = 1 - a;
    p[0] = c.r * a + p[0] * inv;
    p[1] = c.g * a + p[1] * inv;
    p[2] = c.b * a + p[2] * inv;
    p[3] = a + p[3] * inv;
}

std::shared_ptr<Texture> ArtCanvas::ToTexture() const {
    auto t = std::make_shared<Texture>(w_, h_);
    for (int y = 0; y < h_; ++y) {
        std::uint32_t* row = t->row(y);
        for (int x = 0; x < w_; ++x) {
            const float* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
            std::uint32_t a = Pixel::ToByte(p[3]);
            // Colour is premultiplied, so no channel may exceed alpha; the cap holds that after
            // rounding to bytes.
            auto ch = [&](float v) { return std::min(a, Pixel::ToByte(v)); };
            row[x] = Pixel::Pack(ch(p[0]), ch(p[1]), ch(p[2]), a);
        }
    }
    t->Changed();
    return t;
}
