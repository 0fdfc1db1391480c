// Integer rectangles in pixels. Screen pixels have their origin at the top-left, y down.
#pragma once

#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;

    constexpr RectInt() = default;
    constexpr RectInt(int x_, int y_, int w_, int h_) : x(x_), y(y_), width(w_), height(h_) {}

    constexpr int xMax() const { return x + width; }
    constexpr int yMax() const { return y + height; }
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    constexpr bool operator==(const RectInt&) const = default;

    static constexpr RectInt Intersect(const RectInt& a, const RectInt& b) {
        int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        int x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        return RectInt(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    }
    // The pixels a float rectangle covers, edges rounded to the nearest pixel boundary.
    static RectInt Round(const Rect& r) {
        int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
        int x1 = static_cast<int>(std::lround(r.x + r.width)), y1 = static_cast<int>(std::lround(r.y + r.height));
        return RectInt(x0, y0, x1 - x0, y1 - y0);
    }
};
