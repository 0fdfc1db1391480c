// Pixels and colour helpers for the renderer, on top of the engine's straight-alpha Color.
#pragma once

#include "platform/core/Math.h"

#include <algorithm>
#include <cstdint>

// 0xRRGGBB, the way the art picks its colours.
constexpr Color ColorHex(std::uint32_t rgb, float a = 1.0f) {
    return Color(((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a);
}
constexpr Color WithAlpha(Color c, float a) { return Color(c.r, c.g, c.b, a); }
constexpr Color Multiply(Color x, Color y) { return Color(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a); }

// Pixels in memory: bytes R, G, B, A (little-endian word A<<24 | B<<16 | G<<8 | R), alpha premultiplied.
namespace Pixel {

constexpr std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}
constexpr std::uint32_t R(std::uint32_t p) { return p & 0xff; }
constexpr std::uint32_t G(std::uint32_t p) { return (p >> 8) & 0xff; }
constexpr std::uint32_t B(std::uint32_t p) { return (p >> 16) & 0xff; }
constexpr std::uint32_t A(std::uint32_t p) { return p >> 24; }

inline std::uint32_t ToByte(float v) {
    return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Straight colour -> premultiplied pixel.
inline std::uint32_t FromColor(const Color& c) {
    float a = std::clamp(c.a, 0.0f, 1.0f);
    return Pack(ToByte(c.r * a), ToByte(c.g * a), ToByte(c.b * a), ToByte(a));
}

// Premultiplied pixel -> straight colour.
inline Color ToColor(std::uint32_t p) {
    std::uint32_t a = A(p);
    if (a == 0) return Color(0, 0, 0, 0);
    float inv = 1.0f / a;
    return Color(R(p) * inv, G(p) * inv, B(p) * inv, a / 255.0f);
}

}  // namespace Pixel
