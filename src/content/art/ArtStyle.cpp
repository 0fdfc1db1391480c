/*
 * Paints the shared candy look and hands finished canvases to the sprite cache. Body measures the
 * shape with Bounds, then layers shadow, outline, shaded fill, gloss and sparkle, each placed or
 * scaled from those bounds. Register turns the canvas into a named texture and sprite, and
 * RegisterSliced adds equal borders on all four sides.
 */
#include "content/art/ArtStyle.h"

#include "platform/render/Color.h"
#include "platform/render/Sprites.h"

namespace ArtStyle {

Palette Make(std::uint32_t base, std::uint32_t light, std::uint32_t dark, std::uint32_t outline) {
    return Palette{ColorHex(base), ColorHex(light), ColorHex(dark), ColorHex(outline)};
}

// Numbers outside 1 to 6 get a neutral grey palette.
Palette Candy(int colour) {
    switch (colour) {
        case 1: return Make(0x2F8CFF, 0xA8DAFF, 0x1450C8, 0x0B2E80);
        case 2: return Make(0x3CCB3C, 0xC0F78E, 0x13892E, 0x0A5020);
        case 3: return Make(0xFF8C1E, 0xFFD58A, 0xD24E00, 0x8A3000);
        case 4: return Make(0xA64DEB, 0xE6B4FF, 0x6420A8, 0x3E0E70);
        case 5: return Make(0xF2364C, 0xFFA8B2, 0xA80C26, 0x700818);
        case 6: return Make(0xFFD21E, 0xFFF8B0, 0xDC9600, 0x8E5A00);
        default: return Make(0xD8DCE8, 0xFFFFFF, 0x9AA2B8, 0x5A6278);
    }
}

// Counts pixels whose centre is strictly inside. The last column and row are inclusive, hence the
// + 1: columns 4 to 91 give a width of 88. An empty shape gives a zero rectangle, which makes Body
// paint nothing.
Rect Bounds(const Field& f) {
    int x0 = f.width(), y0 = f.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < f.height(); ++y)
        for (int x = 0; x < f.width(); ++x)
            if (f.at(x, y) < 0) {
                x0 = std::min(x0, x); x1 = std::max(x1, x);
                y0 = std::min(y0, y); y1 = std::max(y1, y);
            }
    if (x1 < 0) return Rect(0, 0, 0, 0);
    return Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                static_cast<float>(y1 - y0 + 1));
}

void Body(ArtCanvas& c, const Field& shape, const Palette& p, const BodyOptions& o) {
    Rect b = Bounds(shape);
    if (b.width <= 0) return;
    // The shadow is cast by the outlined shape, so it also shows around the outline. Later layers
    // cover earlier ones, so this order matters.
    if (o.shadowAlpha > 0) c.Shadow(shape.Offset(o.outline), o.shadowDrop, o.shadowBlur, o.shadowAlpha);
    if (o.outline > 0) c.Fill(shape.Offset(o.outline), p.outline);
    const float top = b.y, h = std::max(1.0f, b.height);
    c.Fill(shape, [&](float, float y, float d) {
        float t = (y - top) / h;
        // The upper half runs from light to base, the lower half from base towards dark. At the
        // bottom, t = 1 gives 0.5 * 1.6 = 0.8, so the fill stops short of full dark.
        Color col = t < 0.5f ? Shade::Mix(p.light, p.base, t * 2.0f) : Shade::Mix(p.base, p.dark, (t - 0.5f) * 1.6f);
        // Darker rim gives the body its roundness.
        float rim = Shade::Smooth(-std::min(14.0f, h * 0.18f), 0.0f, d);
        // For a body 96 px high the rim band is 14 px wide: 7 px inside the edge rim is 0.5, a
        // 27.5% mix of dark, rising to 55% at the edge.
        return Shade::Mix(col, p.dark, rim * 0.55f);
    });
    if (o.highlight) {
        float cx = b.x + b.width * 0.40f, cy = b.y + b.height * 0.27f;
        float rx = b.width * 0.27f, ry = b.height * 0.14f;
        // Cutting the ellipse with a shrunken copy of the shape keeps the gloss at least 2 px
        // clear of the edge.
        Field gloss = Field::Make(c.width(), c.height(), [&](float x, float y) { return Sdf::Ellipse(x, y, cx, cy, rx, ry); })
                          .Intersect(shape.Offset(-std::max(2.0f, b.width * 0.05f)));
        c.Fill(gloss, [&](float, float y, float) {
            float t = std::clamp((y - (cy - ry)) / (2 * ry), 0.0f, 1.0f);
            // White fades from 0.85 opacity at the top of the gloss to 0.15 at its bottom.
            return Color(1, 1, 1, 0.85f - 0.7f * t);
        }, 1.5f);
    }
    if (o.sparkle) {
        float sx = b.x + b.width * 0.22f, sy = b.y + b.height * 0.24f, r = std::max(1.5f, b.width * 0.045f);
        // Kept inside the body, so pointed shapes do not get a dot beside them.
        c.Fill(Field::Make(c.width(), c.height(), [&](float x, float y) { return Sdf::Circle(x, y, sx, sy, r); })
                   .Intersect(shape.Offset(-1.5f)),
               Color(1, 1, 1, 0.95f));
    }
}

std::shared_ptr<Sprite> Register(const std::string& name, const ArtCanvas& c, float ppu, float pivotX, float pivotY) {
    auto tex = c.ToTexture();
    tex->name = name;
    auto s = Sprite::Create(tex, ppu, pivotX, pivotY);
    s->name = name;
    Sprites::Register(name, s);
    return s;
}

std::shared_ptr<Sprite> RegisterSliced(const std::string& name, const ArtCanvas& c, float border, float ppu) {
    auto s = Register(name, c, ppu);
    s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = border;
    return s;
}

}  // namespace ArtStyle
