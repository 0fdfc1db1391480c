// Screen points and UI rectangles, through the canvas the rectangle belongs to.
#pragma once

#include "platform/core/Math.h"

class RectTransform;

class RectTransformUtility {
public:
    // The screen point in the rectangle's local units; false when the rectangle has no canvas
    // or its placement cannot be inverted.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screenPoint, Vec2& local);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screenPoint);
    // World to screen pixels for the canvas the object sits on (identity without one).
    static Affine2D WorldToScreenFor(const RectTransform* rect);
};
