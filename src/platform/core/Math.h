// Small value types shared by the engine and the game: vectors, colour, rectangle, a 2D affine
// transform, and the few scalar helpers game code expects next to them.
#pragma once

#include <algorithm>
#include <cmath>

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Division by zero is not caught and gives infinities or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of each component, without tolerance; Mathf::Approximately is the tolerant
    // one for scalars.
    constexpr bool operator==(const Vec2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; enough for comparing lengths, as long as the limit is squared too.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // (3, 4) has length 5 and becomes (0.6, 0.8). Lengths up to 1e-6 give the zero vector, so
    // callers never get NaN from a zero vector but can't count on length 1.
    Vec2 normalized() const { float m = magnitude(); return m > 1e-6f ? *this / m : Vec2{}; }

    static constexpr Vec2 zero() { return {0, 0}; }
    static constexpr Vec2 one() { return {1, 1}; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // t is not clamped, unlike in Mathf::Lerp: from 0 to 10 with t = 1.5 gives 15.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed wherever a Vec3 is expected, with z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // The same zero-vector rule as for Vec2.
    Vec3 normalized() const { float m = magnitude(); return m > 1e-6f ? *this / m : Vec3{}; }

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// Colour with components in 0..1.
struct Color {
    // The default is opaque white, which leaves a colour unchanged when multiplied by it.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // Alpha is blended on its own, without premultiplying the other components, and t is not
    // clamped.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // From 0..255 components, as art tools give them.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        // The float divisor avoids integer division, which would turn 128 into 0 instead of about
        // 0.502. Values outside 0..255 are not clamped.
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

// Axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vec2 size() const { return {width, height}; }
    // All four edges count as inside, so a point on the shared edge of two neighbours is in both.
    // A negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool Overlaps(const Rect& o) const {
        // Touching is enough: 0..10 and 10..20 overlap.
        return o.x <= xMax() && o.xMax() >= x && o.y <= yMax() && o.yMax() >= y;
    }
};

// 2D affine map p' = M p + t with M = [a c; b d] (columns), used for world placement in the plane.
struct Affine2D {
    // The default is the identity map.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, for directions and offsets rather than points.
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr Affine2D operator*(const Affine2D& o) const {  // this after o
        // The order matters. Moving by 5 after scaling by 2 takes x = 1 to 7; scaling after moving
        // takes it to 12.
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    constexpr bool operator==(const Affine2D&) const = default;
    // A degenerate map (zero scale) inverts to the identity rather than to infinities.
    Affine2D Inverse() const {
        float det = Determinant();
        // The limit is on the determinant, the product of both scales when there is no shear. A
        // scale of 0.001 on both axes gives 1e-6 and still inverts.
        if (std::fabs(det) < 1e-12f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation is undone through the inverted matrix. For scale 2 and tx = 6, ia is 0.5
        // and the new tx is -3, so 10 goes back to 2.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    static Affine2D TRS(Vec2 t, float degrees, Vec2 s) {
        // Most objects are not turned; skip the trigonometry for them.
        float cs = 1, sn = 0;
        if (degrees != 0) {
            float r = degrees * 3.14159265358979f / 180.f;
            cs = std::cos(r);
            sn = std::sin(r);
        }
        // Scales first, then turns, then moves. With t = (5, 0), 90 degrees and s = (2, 1), the
        // point (1, 0) becomes (2, 0), then (0, 2), then (5, 2). Positive angles turn the x axis
        // towards the y axis.
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
// Expects lo <= hi. A NaN fails both comparisons and is returned as it is.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
// t is limited to 0..1, so the result stays between a and b apart from rounding; LerpUnclamped
// goes beyond them.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance grows with the larger value but never falls below 1e-6. Around 1000 a difference
// of about 0.001 passes, while near zero 1e-7 and 2e-7 count as equal.
inline bool Approximately(float a, float b) { return std::fabs(a - b) <= 1e-6f * std::max({1.f, std::fabs(a), std::fabs(b)}); }
}  // namespace Mathf
