/*
 * Turns a screen size into canvas pixels per canvas unit, either as a fixed factor or by following
 * a reference resolution.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

float CanvasScaler::ScaleWithScreenSize(float pixelWidth, float pixelHeight, Vec2 reference, float match) {
    // A degenerate screen or reference keeps one unit per pixel instead of dividing by zero.
    if (pixelWidth <= 0 || pixelHeight <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    match = Mathf::Clamp01(match);
    // With the default 720x1280 reference, a 1440x1280 screen gives logs 1 and 0; match 0.5 blends
    // them to 0.5, a factor of about 1.41.
    float logWidth = std::log2(pixelWidth / reference.x);
    float logHeight = std::log2(pixelHeight / reference.y);
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match));
}

float CanvasScaler::ComputeScaleFactor(float pixelWidth, float pixelHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    return ScaleWithScreenSize(pixelWidth, pixelHeight, referenceResolution, matchWidthOrHeight);
}
