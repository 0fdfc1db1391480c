// How big a canvas unit is on the screen. "Scale with screen size" keeps a reference resolution:
// the canvas follows the screen's width (match 0), its height (match 1) or a blend in between,
// blended in log space so that halfway between is the geometric mean.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0;  // 0 = width, 1 = height
    float scaleFactor = 1;         // constant pixel size mode
    float referencePixelsPerUnit = 100;

    // Canvas pixels per canvas unit on a screen (or camera rectangle) of that size.
    float ComputeScaleFactor(float pixelWidth, float pixelHeight) const;
    static float ScaleWithScreenSize(float pixelWidth, float pixelHeight, Vec2 reference, float match);
};
