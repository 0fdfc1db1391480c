// The shared look of the generated art: candy palettes and the glossy "candy" body that pieces,
// stars, buttons and icons are painted with (soft shadow, dark outline, shaded body, highlight).
#pragma once

#include "content/art/ArtCanvas.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <string>

struct Palette {
    Color base, light, dark, outline;
};

namespace ArtStyle {

Palette Candy(int colour);  // 1 blue .. 6 yellow
Palette Make(std::uint32_t base, std::uint32_t light, std::uint32_t dark, std::uint32_t outline);

struct BodyOptions {
    float outline = 2.5f;
    float shadowDrop = 3;
    float shadowBlur = 6;
    float shadowAlpha = 0.35f;
    bool highlight = true;
    bool sparkle = true;
};

// Paints `shape` as a glossy candy. The highlight sits in the upper-left of the shape's bounds.
void Body(ArtCanvas& c, const Field& shape, const Palette& p, const BodyOptions& o = BodyOptions());
// Bounds of the inside of a field (pixels).
Rect Bounds(const Field& f);

// Registers a canvas as a sprite (pivot at the centre unless given).
std::shared_ptr<Sprite> Register(const std::string& name, const ArtCanvas& c, float pixelsPerUnit = 100,
                                 float pivotX = 0.5f, float pivotY = 0.5f);
std::shared_ptr<Sprite> RegisterSliced(const std::string& name, const ArtCanvas& c, float border,
                                       float pixelsPerUnit = 100);

}  // namespace ArtStyle
