// Art of the friends and ranking screens: the three place medals and the frames that mark the
// selected one of three tabs.
#include "content/art/ArtStyle.h"
#include "content/art/GameArt.h"
#include "platform/render/Color.h"

#include <string>

namespace {

template <class F>
Field Shape(int w, int h, F&& f) { return Field::Make(w, h, std::forward<F>(f)); }

// A disc on two ribbon tails with a star: gold, silver and bronze for places 1 to 3.
int Medals() {
    const Palette metals[3] = {
        ArtStyle::Make(0xFFCC2A, 0xFFF4A8, 0xE08600, 0x8E4E00),
        ArtStyle::Make(0xC9D1DE, 0xF4F7FB, 0x8D97A8, 0x4E5666),
        ArtStyle::Make(0xD98A4E, 0xF6C49A, 0xA5582A, 0x5E2E12),
    };
    for (int place = 1; place <= 3; ++place) {
        ArtCanvas c(72, 72);
        Field tails = Shape(72, 72, [](float x, float y) {
            return std::min(Sdf::Polygon(x, y, {{22, 40}, {32, 40}, {26, 70}, {16, 64}}),
                            Sdf::Polygon(x, y, {{40, 40}, {50, 40}, {56, 64}, {46, 70}})) - 1;
        });
        c.Fill(tails, ColorHex(place == 1 ? 0xE8394F : place == 2 ? 0x3C7BE0 : 0x2FA35A));
        Field disc = Shape(72, 72, [](float x, float y) { return Sdf::Circle(x, y, 36, 30, 25); });
        ArtStyle::Body(c, disc, metals[place - 1]);
        Field star = Shape(72, 72, [](float x, float y) { return Sdf::Polygon(x, y, Sdf::Star(36, 31, 13, 6, 5)) - 1; });
        c.Fill(star, WithAlpha(metals[place - 1].light, 0.95f));
        ArtStyle::Register("Social/medal_" + std::to_string(place), c);
    }
    return 3;
}

// A light strip behind a row of three tabs, with the selected third raised in cream.
int TabFrames() {
    for (int tab = 0; tab < 3; ++tab) {
        ArtCanvas c(600, 80);
        Field strip = Shape(600, 80, [](float x, float y) { return Sdf::Box(x, y, 300, 44, 296, 34, 18); });
        c.Fill(strip, ColorHex(0xC9B6E8));
        const float cx = 100.0f + 200.0f * tab;
        Field raised = Shape(600, 80, [cx](float x, float y) { return Sdf::Box(x, y, cx, 40, 96, 38, 20); });
        c.Shadow(raised, 3, 3, 0.35f);
        c.Fill(raised, ColorHex(0xFFF6DA));
        ArtStyle::Register("Social/tab_" + std::to_string(tab), c);
    }
    return 3;
}

}  // namespace

namespace GameArt {

int GenerateSocial() { return Medals() + TabFrames(); }

}  // namespace GameArt
