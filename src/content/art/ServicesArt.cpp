// Art of the rate, update and promotion screens: the placeholder screenshot and app icon shown
// until (or instead of) a downloaded picture, and the menu icons of the title screen.
#include "content/art/ArtStyle.h"
#include "content/art/GameArt.h"
#include "platform/render/Color.h"

#include <cmath>
#include <functional>

namespace {

template <class F>
Field Shape(int w, int h, F&& f) { return Field::Make(w, h, std::forward<F>(f)); }

// A rounded card with a sky-to-candy gradient and a glossy star: the picture of an app we could
// not download.
int DefaultScreenshot() {
    ArtCanvas c(360, 240);
    Field card = Shape(360, 240, [](float x, float y) { return Sdf::Box(x, y, 180, 120, 176, 116, 22); });
    c.Fill(card, [](float, float y, float) { return Shade::Mix(ColorHex(0x7FD3FF), ColorHex(0xF59AD6), y / 240.0f); });
    for (int i = 0; i < 3; ++i) {
        float cx = 70.0f + 110.0f * i, cy = 190;
        Field candy = Shape(360, 240, [cx, cy](float x, float y) { return Sdf::Circle(x, y, cx, cy, 26); });
        ArtStyle::Body(c, candy, ArtStyle::Make(i == 1 ? 0x59C8F0 : 0xFF7BB0, 0xFFFFFF, 0x9A3C78, 0x5A2050));
    }
    Field star = Shape(360, 240, [](float x, float y) { return Sdf::Polygon(x, y, Sdf::Star(180, 92, 62, 28, 5)) - 3; });
    ArtStyle::Body(c, star, ArtStyle::Make(0xFFCC2A, 0xFFF4A8, 0xE08600, 0x8E4E00));
    ArtStyle::Register("Promo/default", c);
    return 1;
}

int DefaultIcon() {
    ArtCanvas c(128, 128);
    Field tile = Shape(128, 128, [](float x, float y) { return Sdf::Box(x, y, 64, 64, 58, 58, 26); });
    ArtStyle::Body(c, tile, ArtStyle::Make(0x8A62E8, 0xC9B4FF, 0x5436A8, 0x2E1A6A));
    Field star = Shape(128, 128, [](float x, float y) { return Sdf::Polygon(x, y, Sdf::Star(64, 68, 34, 15, 5)) - 2; });
    ArtStyle::Body(c, star, ArtStyle::Make(0xFFCC2A, 0xFFF4A8, 0xE08600, 0x8E4E00));
    ArtStyle::Register("Promo/icon_default", c);
    return 1;
}

// White glyphs on a soft shadow, like the other button icons.
int MenuIcon(const std::string& name, const std::function<float(float, float)>& glyph) {
    ArtCanvas c(64, 64);
    Field f = Shape(64, 64, glyph);
    c.Fill(f.Shift(0, 2).Offset(1), Color(0.1f, 0.05f, 0.25f, 0.45f), 2.5f);
    c.Fill(f, Color::white());
    ArtStyle::Register("Icons/" + name, c);
    return 1;
}

}  // namespace

namespace GameArt {

int GenerateServices() {
    int n = DefaultScreenshot() + DefaultIcon();
    n += MenuIcon("more_games", [](float x, float y) {
        float d = 1e6f;
        for (int i = 0; i < 4; ++i) d = std::min(d, Sdf::Box(x, y, 20.0f + 24 * (i % 2), 20.0f + 24 * (i / 2), 9, 9, 3));
        return d;
    });
    n += MenuIcon("rate", [](float x, float y) { return Sdf::Polygon(x, y, Sdf::Star(32, 34, 26, 11, 5)) - 1.5f; });
    n += MenuIcon("update", [](float x, float y) {
        float head = Sdf::Polygon(x, y, {{32, 8}, {54, 32}, {10, 32}}) - 2;
        return std::min(head, Sdf::Box(x, y, 32, 42, 8, 14, 2));
    });
    n += MenuIcon("power", [](float x, float y) {
        float ring = std::fabs(Sdf::Circle(x, y, 32, 35, 19)) - 4.5f;
        float gap = Sdf::Box(x, y, 32, 14, 10, 14);
        return std::min(std::max(ring, -gap), Sdf::Box(x, y, 32, 20, 4.5f, 14, 2.5f));
    });
    return n;
}

}  // namespace GameArt
