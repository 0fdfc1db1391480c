// The device screen: its size in pixels, dpi and safe area (the part not covered by a notch).
// Screen pixels have their origin at the top-left, y down, as the pointer's positions do.
#pragma once

#include "platform/core/Math.h"

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static Rect safeArea() { return safeArea_; }

    // Set by the render system at start; tests set them to try other phones. Resetting the size
    // also resets the safe area to the full screen.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi) { dpi_ = dpi; }
    static void SetSafeArea(Rect area) { safeArea_ = area; }

private:
    static inline int width_ = 720;
    static inline int height_ = 1280;
    static inline float dpi_ = 320;
    static inline Rect safeArea_{0, 0, 720, 1280};
};
