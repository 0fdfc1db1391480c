// One thing to draw, in screen pixels (origin top-left, y down, like the pointer). World sprites, UI images and
// text all become draw commands; the software rasteriser executes them into the frame.
#pragma once

#include "platform/render/Color.h"
#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

#include <cmath>

// A draw command's transform maps quad space (0..1 x 0..1, (0,0) = top-left of the picture, v
// down) to screen pixels.
inline Affine2D QuadToRect(const Rect& r) { return Affine2D{r.width, 0, 0, r.height, r.x, r.y}; }
inline bool IsAxisAligned(const Affine2D& m) { return std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f; }

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct DrawCommand {
    enum class Kind {
        Picture,    // texture region through `transform`, tinted by `color`
        Solid,      // `color` over the quad of `transform`
        MaskWrite,  // marks the mask buffer where the picture's alpha exceeds `alphaCutoff`
    };
    Kind kind = Kind::Picture;
    const Texture* texture = nullptr;
    RectInt source;  // texture pixels, origin top-left; empty = the whole texture
    Affine2D transform;
    Color color = Color::white();
    MaskInteraction mask = MaskInteraction::None;

    // Nine-slice: borders of the source in texture pixels (left, bottom, right, top) and how many
    // screen pixels one border pixel takes. Only used for unrotated pictures.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    float borderScale = 1;
    bool sliced = false;

    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;

    bool clipped = false;
    RectInt clip;  // screen pixels

    // Nearest-texel sampling whatever the texture's filter: for a turned picture in fast motion
    // (a spinning wheel), where filtering cannot be seen and costs the most.
    bool nearest = false;

    float alphaCutoff = 0.2f;
    // Mask buffer bits: a mask write sets them, a masked picture tests them. Masks without a
    // sorting range use bit 1; the render queue gives ranged masks their own bits.
    std::uint8_t maskBits = 1;

    bool operator==(const DrawCommand&) const = default;

    static DrawCommand Picture(const Texture* t, const Rect& screen, Color tint = Color::white()) {
        DrawCommand c;
        c.texture = t;
        c.transform = QuadToRect(screen);
        c.color = tint;
        return c;
    }
    static DrawCommand Solid(const Rect& screen, Color color) {
        DrawCommand c;
        c.kind = Kind::Solid;
        c.transform = QuadToRect(screen);
        c.color = color;
        return c;
    }
};
