// Clips the elements below it to its rectangle (scroll view viewports), for drawing and presses.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Rect.h"

class RectMask2D : public Component {
public:
    // Screen pixels covered by the rectangle (its bounding box when rotated).
    RectInt ScreenClip(const Affine2D& worldToScreen) const;
};
