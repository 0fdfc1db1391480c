// A sprite: a region of a texture with a pivot and a scale (pixels per world unit).
#pragma once

#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

#include <memory>
#include <string>

struct Sprite {
    std::shared_ptr<Texture> texture;
    RectInt rect;               // texture pixels, origin top-left
    float pivotX = 0.5f;        // 0 = left edge, 1 = right edge
    float pivotY = 0.5f;        // 0 = bottom edge, 1 = top edge
    float pixelsPerUnit = 100;
    // Nine-slice borders in texture pixels; all 0 = not sliced.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    std::string name;

    float width() const { return rect.width / pixelsPerUnit; }   // world units
    float height() const { return rect.height / pixelsPerUnit; }
    bool sliced() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }

    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100,
                                          float pivotX = 0.5f, float pivotY = 0.5f);
};
