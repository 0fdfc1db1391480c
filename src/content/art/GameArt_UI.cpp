// Interface art: stars, coins, buttons, panels, bars, icons, boosters, map markers, backgrounds.
#include "content/art/ArtStyle.h"
#include "content/art/GameArt.h"
#include "platform/render/Color.h"

#include <cmath>
#include <functional>

namespace {

// Samples f over a w x h canvas as a signed distance in pixels: below 0 is inside, 0 is the edge.
// The glyphs below rely on this: std::min joins shapes, std::max keeps their overlap, std::max
// with a negated shape cuts it out, and subtracting a number grows and rounds the shape.
template <class F>
Field Shape(int w, int h, F&& f) { return Field::Make(w, h, std::forward<F>(f)); }

// Traces a heart curve as a 60-point polygon around (cx, cy), scaled by k. The curve's y points
// up, so it is subtracted. It runs from about 12 down to -17, and adding 2.5 centres it. With k =
// 1.6 the half width is 16 * 1.6 = 25.6 px, which fits a 64 px icon.
std::vector<Vec2> Heart(float cx, float cy, float k) {
    std::vector<Vec2> p;
    for (int i = 0; i < 60; ++i) {
        float t = 2 * Mathf::PI * i / 60;
        // The exponent is a whole number, so std::pow accepts negative sines and keeps their sign;
        // that gives the left half of the heart.
        float hx = 16 * std::pow(std::sin(t), 3.0f);
        float hy = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        p.push_back({cx + hx * k, cy - (hy + 2.5f) * k});
    }
    return p;
}

// Filled in during static initialisation, so the generators that read it must not be called from
// another source file's static initialiser, where it could still be zero.
const Palette kGold = ArtStyle::Make(0xFFCC2A, 0xFFF4A8, 0xE08600, 0x8E4E00);

int Star() {
    int n = 0;
    for (int empty = 0; empty < 2; ++empty) {
        ArtCanvas c(96, 96);
        // Both stars use the same field and canvas size, so a screen can swap the empty one for
        // the gold one without the shape moving.
        Field star = Shape(96, 96, [](float x, float y) { return Sdf::Polygon(x, y, Sdf::Star(48, 51, 44, 20, 5)) - 3; });
        Palette p = empty ? ArtStyle::Make(0x8A8EB8, 0xB8BCDC, 0x5A5E88, 0x34385A) : kGold;
        ArtStyle::Body(c, star, p);
        ArtStyle::Register(empty ? "UI/star_empty" : "UI/star", c);
        ++n;
    }
    return n;
}

int Coin() {
    ArtCanvas c(64, 64);
    ArtStyle::Body(c, Shape(64, 64, [](float x, float y) { return Sdf::Circle(x, y, 32, 32, 27); }), kGold);
    Field inner = Shape(64, 64, [](float x, float y) { return std::fabs(Sdf::Circle(x, y, 32, 32, 20)) - 1.2f; });
    c.Fill(inner, WithAlpha(kGold.dark, 0.6f));
    Field star = Shape(64, 64, [](float x, float y) { return Sdf::Polygon(x, y, Sdf::Star(32, 33, 12, 5.5f, 5)) - 1; });
    // The dark copy, 1 px lower, has to go first; the light star then covers all but a thin lower
    // edge, which makes it look raised.
    c.Fill(star.Shift(0, 1), WithAlpha(kGold.dark, 0.7f));
    c.Fill(star, kGold.light);
    ArtStyle::Register("UI/coin", c);
    return 1;
}

// A 3D candy button: a darker lip under a glossy top. Nine-sliced with 40 px borders.
int Button(const std::string& colour, const Palette& p) {
    ArtCanvas c(96, 96);
    Field top = Shape(96, 96, [](float x, float y) { return Sdf::Box(x, y, 48, 44, 43, 38, 26); });
    ArtStyle::BodyOptions lip;
    lip.highlight = lip.sparkle = false;
    // The lip uses the dark tone as both base and light, so it stays darker than the face but
    // keeps the same outline colour.
    Palette lp{p.dark, p.dark, Shade::Darken(p.dark, 0.2f), p.outline};
    // The lip is the face moved 6 px down. The face covers y 6 to 82 and the lip 12 to 88, so
    // painting the lip first leaves a 6 px rim showing underneath.
    ArtStyle::Body(c, top.Shift(0, 6), lp, lip);
    ArtStyle::BodyOptions face;
    // The lip has already cast the shadow; a second one from the face would darken the lip.
    face.shadowAlpha = 0;
    face.sparkle = false;
    ArtStyle::Body(c, top, p, face);
    // The rounded corners end 5 + 26 = 31 px from the canvas side, inside the 40 px border, so
    // they are not stretched. That leaves 96 - 80 = 16 px in the middle to stretch.
    ArtStyle::RegisterSliced("UI/button_" + colour, c, 40);
    return 1;
}

int Panels() {
    int n = 0;
    {
        ArtCanvas c(128, 128);
        Field f = Shape(128, 128, [](float x, float y) { return Sdf::Box(x, y, 64, 62, 58, 56, 34); });
        c.Shadow(f, 5, 8, 0.35f);
        // The widest shape is filled first and each later one covers its inside, which leaves a 3
        // px purple band and a 2 px pale band around the panel.
        c.Fill(f.Offset(5), ColorHex(0x9A5AD8));
        c.Fill(f.Offset(2), ColorHex(0xE2C4FF));
        // The callback also receives the distance to the edge. The vertical gradient is tinted
        // over the last 8 px before the edge, reaching half strength at the edge itself.
        c.Fill(f, [](float, float y, float d) {
            Color col = Shade::Mix(ColorHex(0xFFFDF8), ColorHex(0xFFEBD6), y / 128.0f);
            return Shade::Mix(col, ColorHex(0xF5D2B0), Shade::Smooth(-8, 0, d) * 0.5f);
        });
        // The corners reach 6 + 34 = 40 px in, so a border of 52 keeps them whole and leaves 24 px
        // to stretch.
        ArtStyle::RegisterSliced("UI/panel", c, 52);
        ++n;
    }
    {
        ArtCanvas c(96, 96);
        Field f = Shape(96, 96, [](float x, float y) { return Sdf::Box(x, y, 48, 48, 44, 44, 22); });
        c.Fill(f.Offset(1.5f), WithAlpha(ColorHex(0xB890E0), 0.7f));
        c.Fill(f, [](float, float y, float) { return Shade::Mix(ColorHex(0xF0E4FF), ColorHex(0xE4D4FA), y / 96.0f); });
        ArtStyle::RegisterSliced("UI/panel_inner", c, 36);
        ++n;
    }
    {
        ArtCanvas c(96, 96);
        Field f = Shape(96, 96, [](float x, float y) { return Sdf::Box(x, y, 48, 48, 46, 46, 24); });
        c.Fill(f, [](float, float y, float) { return Shade::Mix(ColorHex(0x5A2A9A), ColorHex(0x3A1470), y / 96.0f); });
        c.Fill(Shape(96, 96, [](float x, float y) { return std::fabs(Sdf::Box(x, y, 48, 48, 44, 44, 22)) - 1.2f; }),
               Color(1, 1, 1, 0.25f));
        ArtStyle::RegisterSliced("UI/topbar", c, 36);
        ++n;
    }
    {
        // Ribbon for popup titles, sliced on its long sides.
        ArtCanvas c(160, 72);
        Palette p = ArtStyle::Make(0xFF5E9A, 0xFFB6D2, 0xC8246A, 0x7A0A3C);
        // Both tails have a notch cut into their outer end, at x = 16 and x = 144. They reach y =
        // 62 while the band painted over them ends at 54, so they appear to hang behind it.
        Field tails = Shape(160, 72, [](float x, float y) {
            std::vector<Vec2> l = {{4, 22}, {40, 22}, {40, 62}, {4, 62}, {16, 42}};
            std::vector<Vec2> r = {{156, 22}, {120, 22}, {120, 62}, {156, 62}, {144, 42}};
            return std::min(Sdf::Polygon(x, y, l), Sdf::Polygon(x, y, r)) - 2;
        });
        ArtStyle::BodyOptions o;
        o.highlight = o.sparkle = false;
        Palette dp{p.dark, p.base, Shade::Darken(p.dark, 0.2f), p.outline};
        ArtStyle::Body(c, tails, dp, o);
        ArtStyle::BodyOptions face;
        face.sparkle = false;
        ArtStyle::Body(c, Shape(160, 72, [](float x, float y) { return Sdf::Box(x, y, 80, 32, 58, 22, 8); }), p, face);
        auto s = ArtStyle::Register("UI/ribbon", c);
        // The borders are set by hand because RegisterSliced takes a single value for all sides.
        // The tails and the band's ends lie within the outer 64 px, so only the 32 px in the
        // middle stretch with the title.
        s->borderLeft = s->borderRight = 64;
        s->borderTop = s->borderBottom = 0.5f;
        ++n;
    }
    for (int fill = 0; fill < 2; ++fill) {
        ArtCanvas c(64, 28);
        // Track and fill share this field, so the fill lies exactly over the track at equal size.
        // The round ends finish at 3 + 10 = 13 px, which is the slice border used below.
        Field f = Shape(64, 28, [](float x, float y) { return Sdf::Box(x, y, 32, 14, 29, 10, 10); });
        if (fill) {
            ArtStyle::BodyOptions o;
            o.shadowAlpha = 0;
            o.sparkle = false;
            o.outline = 1.5f;
            ArtStyle::Body(c, f, ArtStyle::Make(0x5ED63A, 0xC8FF8A, 0x2A9A1A, 0x125A0A), o);
        } else {
            c.Fill(f.Offset(2), ColorHex(0x3A1A60, 0.9f));
            c.Fill(f, ColorHex(0x24104A, 0.85f));
        }
        ArtStyle::RegisterSliced(fill ? "UI/progress_fill" : "UI/progress_bg", c, 13);
        ++n;
    }
    {
        ArtCanvas w(4, 4);
        // A constant negative distance puts each pixel inside the shape, so the square is solid
        // right up to its edges.
        w.Fill(Shape(4, 4, [](float, float) { return -10.0f; }), Color::white());
        ArtStyle::Register("UI/white", w);
        ArtCanvas circle(64, 64);
        circle.Fill(Shape(64, 64, [](float x, float y) { return Sdf::Circle(x, y, 32, 32, 30); }), Color::white());
        ArtStyle::Register("UI/circle", circle);
        ArtCanvas glow(96, 96);
        glow.Fill(Shape(96, 96, [](float x, float y) { return Sdf::Circle(x, y, 48, 48, 10); }), Color(1, 1, 0.85f, 0.9f), 60);
        ArtStyle::Register("UI/glow", glow);
        n += 3;
    }
    return n;
}

// White glyphs on a soft dark shadow, 64 px, for placing on buttons.
int Icon(const std::string& name, const std::function<float(float, float)>& glyph) {
    ArtCanvas c(64, 64);
    Field f = Shape(64, 64, glyph);
    // The shadow is the glyph grown by 1 px and moved 2 px down. It must be filled before the
    // glyph, which would otherwise be darkened by it.
    c.Fill(f.Shift(0, 2).Offset(1), Color(0.1f, 0.05f, 0.25f, 0.45f), 2.5f);
    c.Fill(f, [](float, float y, float) { return Shade::Mix(Color::white(), ColorHex(0xE6E0F4), y / 64.0f); });
    ArtStyle::Register("Icons/" + name, c);
    return 1;
}

// Ends at x = 34 after rounding, so the right side of the icon stays free for the sound waves or
// the cross.
float Speaker(float x, float y) {
    std::vector<Vec2> cone = {{10, 24}, {20, 24}, {32, 12}, {32, 52}, {20, 40}, {10, 40}};
    return Sdf::Polygon(x, y, cone) - 2;
}
// The stems run down to the centres of the two heads (29 + 17 = 46 and 25 + 17 = 42) and the
// slanted beam covers their upper ends, so the parts join without gaps.
float Note(float x, float y) {
    float d = std::min(Sdf::Ellipse(x, y, 20, 46, 8, 6), Sdf::Ellipse(x, y, 44, 42, 8, 6));
    d = std::min(d, Sdf::Box(x, y, 26.5f, 29, 2.2f, 17));
    d = std::min(d, Sdf::Box(x, y, 50.5f, 25, 2.2f, 17));
    return std::min(d, Sdf::Polygon(x, y, {{24, 12}, {53, 8}, {53, 16}, {24, 20}}));
}
// r is the reach from the centre along each axis and w is half the stroke: centre 32 with r = 15
// runs from (17, 17) to (47, 47).
float Cross(float x, float y, float cx, float cy, float r, float w) {
    return std::min(Sdf::Capsule(x, y, cx - r, cy - r, cx + r, cy + r, w), Sdf::Capsule(x, y, cx + r, cy - r, cx - r, cy + r, w));
}

int Icons() {
    int n = 0;
    n += Icon("close", [](float x, float y) { return Cross(x, y, 32, 32, 15, 5.5f); });
    n += Icon("settings", [](float x, float y) {
        // cos(8a) passes the threshold eight times per turn, and there the outer radius is 25
        // instead of 19, which makes eight teeth. The term 8 - r then cuts a hole of radius 8.
        float a = std::atan2(y - 32, x - 32), r = std::hypot(x - 32, y - 32);
        float teeth = std::cos(a * 8) > 0.2f ? 25.0f : 19.0f;
        return std::max(r - teeth, 8 - r);
    });
    n += Icon("sound_on", [](float x, float y) {
        float waves = std::min(std::fabs(Sdf::Circle(x, y, 30, 32, 12)) - 2.2f, std::fabs(Sdf::Circle(x, y, 30, 32, 21)) - 2.2f);
        // Keeps only the part of the two rings right of x = 36 and within 45 degrees above or
        // below the speaker's axis, so full circles become sound waves.
        waves = std::max(waves, std::max(36 - x, std::fabs(y - 32) - (x - 30) * 1.0f));
        return std::min(Speaker(x, y), waves);
    });
    n += Icon("sound_off", [](float x, float y) { return std::min(Speaker(x, y), Cross(x, y, 47, 32, 8, 3)); });
    n += Icon("music_on", Note);
    n += Icon("music_off", [](float x, float y) {
        // A band of half width 6 is first cut out of the note, then a stroke of half width 3 is
        // laid in it. The 3 px gap on each side keeps the stroke readable, as both are white.
        return std::min(std::max(Note(x, y), -(Sdf::Capsule(x, y, 10, 10, 54, 54, 6))), Sdf::Capsule(x, y, 10, 10, 54, 54, 3));
    });
    n += Icon("pause", [](float x, float y) { return std::min(Sdf::Box(x, y, 23, 32, 6, 18, 3), Sdf::Box(x, y, 41, 32, 6, 18, 3)); });
    n += Icon("play", [](float x, float y) { return Sdf::Polygon(x, y, {{20, 12}, {50, 32}, {20, 52}}) - 3; });
    n += Icon("home", [](float x, float y) {
        float roof = Sdf::Polygon(x, y, {{32, 8}, {58, 32}, {6, 32}}) - 1.5f;
        float house = Sdf::Box(x, y, 32, 42, 16, 14, 2);
        // The door reaches y = 57, just past the wall's lower edge at 56, so the cut is open at
        // the bottom and leaves no sill.
        return std::max(std::min(roof, house), -Sdf::Box(x, y, 32, 48, 5, 9, 1));
    });
    n += Icon("lock", [](float x, float y) {
        // The ring is cut off below y = 30 and the body starts at 29, so the two overlap by 1 px
        // and join.
        float shackle = std::max(std::fabs(Sdf::Circle(x, y, 32, 26, 12)) - 3.5f, y - 30);
        float body = Sdf::Box(x, y, 32, 42, 17, 13, 4);
        return std::max(std::min(shackle, body), -Sdf::Circle(x, y, 32, 41, 3.5f));
    });
    n += Icon("heart", [](float x, float y) { return Sdf::Polygon(x, y, Heart(32, 33, 1.6f)) - 1; });
    n += Icon("hint", [](float x, float y) {
        float bulb = Sdf::Circle(x, y, 32, 26, 15);
        float base = Sdf::Box(x, y, 32, 46, 8, 7, 2);
        return std::min(bulb, base);
    });
    n += Icon("plus", [](float x, float y) { return std::min(Sdf::Box(x, y, 32, 32, 18, 5.5f, 3), Sdf::Box(x, y, 32, 32, 5.5f, 18, 3)); });
    n += Icon("back", [](float x, float y) {
        return std::min(Sdf::Polygon(x, y, {{8, 32}, {30, 12}, {30, 52}}) - 2, Sdf::Box(x, y, 40, 32, 16, 7, 3));
    });
    n += Icon("replay", [](float x, float y) {
        float ring = std::fabs(Sdf::Circle(x, y, 32, 34, 16)) - 4.5f;
        // Removes the lower left quarter, where x < 32 and y > 30. The arrowhead added next sits
        // on the top of the ring, at 34 - 16 = 18, pointing right.
        ring = std::max(ring, -(std::max(x - 32, 30 - y)));
        return std::min(ring, Sdf::Polygon(x, y, {{30, 8}, {44, 18}, {30, 28}}) - 1.5f);
    });
    n += Icon("friends", [](float x, float y) {
        // Cutting the ellipse at y = 50 gives the shoulders a flat base. The second figure is a
        // little smaller and set to the right.
        float a = std::min(Sdf::Circle(x, y, 24, 22, 9), std::max(Sdf::Ellipse(x, y, 24, 48, 15, 14), y - 50));
        float b = std::min(Sdf::Circle(x, y, 43, 24, 8), std::max(Sdf::Ellipse(x, y, 43, 48, 13, 13), y - 50));
        return std::min(a, b);
    });
    n += Icon("trophy", [](float x, float y) {
        float cup = std::max(Sdf::Ellipse(x, y, 32, 14, 17, 24), y - 36 > 0 ? y - 36 : 14 - y - 100);
        cup = std::max(Sdf::Ellipse(x, y, 32, 16, 17, 22), 12 - y);
        float handles = std::min(std::fabs(Sdf::Circle(x, y, 16, 22, 7)) - 2.2f, std::fabs(Sdf::Circle(x, y, 48, 22, 7)) - 2.2f);
        float stem = std::min(Sdf::Box(x, y, 32, 42, 4, 6), Sdf::Box(x, y, 32, 52, 13, 4, 2));
        return std::min({cup, handles, stem});
    });
    n += Icon("gift", [](float x, float y) {
        float box = std::min(Sdf::Box(x, y, 32, 40, 20, 14, 2), Sdf::Box(x, y, 32, 23, 23, 5, 2));
        // The slot, 5 px wide and taller than the gift, stands for the ribbon. It is cut before
        // the bow is joined on, so it does not split the bow.
        box = std::max(box, -Sdf::Box(x, y, 32, 36, 2.5f, 30));
        float bow = std::min(Sdf::Ellipse(x, y, 24, 13, 8, 5), Sdf::Ellipse(x, y, 40, 13, 8, 5));
        return std::min(box, bow);
    });
    n += Icon("video", [](float x, float y) {
        return std::min(Sdf::Box(x, y, 26, 32, 18, 14, 4), Sdf::Polygon(x, y, {{44, 32}, {58, 20}, {58, 44}}) - 1);
    });
    n += Icon("info", [](float x, float y) {
        float ring = std::fabs(Sdf::Circle(x, y, 32, 32, 24)) - 3.5f;
        return std::min({ring, Sdf::Circle(x, y, 32, 20, 4), Sdf::Box(x, y, 32, 39, 3.5f, 10, 1.5f)});
    });
    return n;
}

int Boosters() {
    int n = 0;
    // Gives each booster a fresh 96 px canvas, so nothing painted for one shows up in the next,
    // and counts it.
    auto put = [&](const std::string& name, const std::function<void(ArtCanvas&)>& draw) {
        ArtCanvas c(96, 96);
        draw(c);
        ArtStyle::Register("Boosters/" + name, c);
        ++n;
    };
    auto disc = [](ArtCanvas& c, const Palette& p) {
        ArtStyle::Body(c, Shape(96, 96, [](float x, float y) { return Sdf::Circle(x, y, 48, 48, 40); }), p);
    };
    auto arrows = [](ArtCanvas& c, bool vertical) {
        Field f = Shape(96, 96, [=](float x, float y) {
            // Swapping the axes turns the horizontal arrow upright around the same centre: for the
            // vertical one, pixel (48, 16) is tested as (16, 48), the tip of the first arrowhead.
            float a = vertical ? y : x, b = vertical ? x : y;
            float shaft = Sdf::Box(a, b, 48, 48, 16, 4);
            float h1 = Sdf::Polygon(a, b, {{16, 48}, {32, 34}, {32, 62}}) - 1;
            float h2 = Sdf::Polygon(a, b, {{80, 48}, {64, 34}, {64, 62}}) - 1;
            return std::min({shaft, h1, h2});
        });
        c.Fill(f.Shift(0, 2), Color(0, 0, 0.2f, 0.35f), 2);
        c.Fill(f, Color::white());
    };
    put("single", [](ArtCanvas& c) {
        ArtStyle::Body(c, Shape(96, 96, [](float x, float y) { return Sdf::Capsule(x, y, 48, 52, 48, 88, 4.5f); }),
                       ArtStyle::Make(0xFFFFFF, 0xFFFFFF, 0xC0C0D0, 0x60607A));
        Field pop = Shape(96, 96, [](float x, float y) { return Sdf::Circle(x, y, 48, 36, 28); });
        // Painted after the stick, whose upper end at y = 52 lies under the candy's lower edge at
        // 36 + 28 = 64.
        ArtStyle::Body(c, pop, ArtStyle::Candy(2));
        Field swirl = Shape(96, 96, [](float x, float y) {
            float a = std::atan2(y - 36, x - 48), r = std::hypot(x - 48, y - 36);
            // Mixing angle into radius bends rings into a spiral. The angle can lower the value by
            // about 14, so 100 * PI is added to keep fmod's input, and thus its result, from going
            // negative. Of each 13 px, 5 are filled, and the intersection holds the swirl 3 px
            // inside the edge.
            float s = std::fmod(r - a * 4.5f + 100 * Mathf::PI, 13.0f);
            return std::fabs(s - 6.5f) - 2.5f;
        }).Intersect(pop.Offset(-3));
        c.Fill(swirl, Color(1, 1, 1, 0.85f));
    });
    put("row", [&](ArtCanvas& c) { disc(c, ArtStyle::Candy(1)); arrows(c, false); });
    put("column", [&](ArtCanvas& c) { disc(c, ArtStyle::Candy(4)); arrows(c, true); });
    put("rainbow", [](ArtCanvas& c) {
        ArtStyle::Body(c, Shape(96, 96, [](float x, float y) { return Sdf::Circle(x, y, 48, 48, 38); }),
                       ArtStyle::Make(0x6E3B1C, 0xA8683A, 0x3A1808, 0x240E04));
        for (int i = 0; i < 6; ++i) {
            // Six dots stand 60 degrees apart, one for each candy colour 1 to 6. Neighbours are 22
            // px apart with a radius of 7, so they do not touch.
            float a = i * Mathf::PI / 3;
            float x0 = 48 + std::cos(a) * 22, y0 = 48 + std::sin(a) * 22;
            c.Fill(Shape(96, 96, [=](float x, float y) { return Sdf::Circle(x, y, x0, y0, 7); }), ArtStyle::Candy(i + 1).light);
        }
    });
    put("oven", [&](ArtCanvas& c) {
        disc(c, ArtStyle::Candy(3));
        Field f = Shape(96, 96, [](float x, float y) {
            float ring = std::fabs(Sdf::Circle(x, y, 48, 48, 22)) - 4.5f;
            // Opens gaps at the top and bottom of the ring for the arrowheads. The heads are
            // joined after the cut, otherwise it would remove part of them too.
            ring = std::max(ring, -std::min(Sdf::Box(x, y, 48, 26, 6, 8), Sdf::Box(x, y, 48, 70, 6, 8)));
            float h1 = Sdf::Polygon(x, y, {{44, 16}, {60, 26}, {44, 36}});
            float h2 = Sdf::Polygon(x, y, {{52, 60}, {36, 70}, {52, 80}});
            return std::min({ring, h1, h2});
        });
        c.Fill(f.Shift(0, 2), Color(0, 0, 0.2f, 0.35f), 2);
        c.Fill(f, Color::white());
    });
    put("five_moves", [&](ArtCanvas& c) {
        disc(c, ArtStyle::Candy(2));
        // "+5" in segments.
        Field f = Shape(96, 96, [](float x, float y) {
            float plus = std::min(Sdf::Box(x, y, 30, 48, 11, 3.5f, 1.5f), Sdf::Box(x, y, 30, 48, 3.5f, 11, 1.5f));
            // The 5 is a top bar, a short upright and a ring for the bowl. Above y = 50 only the
            // ring's part right of x = 50 is kept, so the corner under the bar stays open.
            float five = std::min({Sdf::Box(x, y, 60, 28, 12, 3.5f, 1.5f), Sdf::Box(x, y, 51.5f, 37, 3.5f, 9, 1.5f),
                                   std::max(std::fabs(Sdf::Circle(x, y, 59, 55, 12)) - 3.5f, -(x - 50 + (y - 55) * 0.0f) + (y < 50 ? 0 : -100))});
            return std::min(plus, five);
        });
        c.Fill(f.Shift(0, 2), Color(0, 0, 0.2f, 0.35f), 2);
        c.Fill(f, Color::white());
    });
    put("bomb", [](ArtCanvas& c) {
        Palette p = ArtStyle::Candy(5);
        Palette paper{Shade::Lighten(p.base, 0.25f), Shade::Lighten(p.light, 0.4f), p.base, p.outline};
        // The twisted wrapper ends reach in to x = 30 and 66. The ball painted afterwards spans 21
        // to 75 and hides where they stop.
        Field ends = Shape(96, 96, [](float x, float y) {
            return std::min(Sdf::Polygon(x, y, {{4, 31}, {30, 44}, {30, 52}, {4, 65}}), Sdf::Polygon(x, y, {{92, 31}, {66, 44}, {66, 52}, {92, 65}})) - 3;
        });
        ArtStyle::Body(c, ends, paper);
        ArtStyle::Body(c, Shape(96, 96, [](float x, float y) { return Sdf::Circle(x, y, 48, 48, 27); }), p);
    });
    return n;
}

int MapArt() {
    int n = 0;
    struct Level { const char* name; Palette p; };
    const Level levels[3] = {{"Map/level_open", ArtStyle::Make(0xFF6FA8, 0xFFC4DC, 0xD0306E, 0x7A0E3A)},
                             {"Map/level_locked", ArtStyle::Make(0xA0A4C0, 0xD4D6E8, 0x6E7290, 0x3A3E58)},
                             {"Map/level_current", kGold}};
    for (const auto& l : levels) {
        ArtCanvas c(96, 96);
        Field lip = Shape(96, 96, [](float x, float y) { return Sdf::Circle(x, y, 48, 52, 38); });
        ArtStyle::BodyOptions o;
        o.highlight = o.sparkle = false;
        // Same build as the buttons: a darker disc centred at y = 52 goes first and the face at y
        // = 46 covers it, leaving a 6 px lip. The face casts no shadow of its own.
        ArtStyle::Body(c, lip, Palette{l.p.dark, l.p.dark, Shade::Darken(l.p.dark, 0.25f), l.p.outline}, o);
        ArtStyle::BodyOptions face;
        face.shadowAlpha = 0;
        ArtStyle::Body(c, Shape(96, 96, [](float x, float y) { return Sdf::Circle(x, y, 48, 46, 38); }), l.p, face);
        ArtStyle::Register(l.name, c);
        ++n;
    }
    {
        ArtCanvas c(96, 128);
        Field pin = Shape(96, 128, [](float x, float y) {
            return std::min(Sdf::Circle(x, y, 48, 44, 34), Sdf::Polygon(x, y, {{22, 62}, {74, 62}, {48, 120}}) - 2);
        });
        ArtStyle::Body(c, pin, ArtStyle::Candy(5));
        c.Fill(Shape(96, 128, [](float x, float y) { return Sdf::Circle(x, y, 48, 44, 24); }), Color::white());
        // The pin's rounded tip ends near y = 122, about 6 px above the canvas bottom, and 0.05 *
        // 128 = 6.4 px. The pivot thus sits at the tip, so the marker points at its position.
        ArtStyle::Register("Map/marker", c, 100, 0.5f, 0.05f);
        ++n;
    }
    {
        ArtCanvas c(32, 32);
        ArtStyle::BodyOptions o;
        o.sparkle = false;
        // Outline and shadow are reduced from their defaults because the dot has a radius of just
        // 9 px on a 32 px canvas.
        o.outline = 1.5f;
        o.shadowDrop = 1.5f;
        o.shadowBlur = 3;
        ArtStyle::Body(c, Shape(32, 32, [](float x, float y) { return Sdf::Circle(x, y, 16, 15, 9); }),
                       ArtStyle::Make(0xFFFFFF, 0xFFFFFF, 0xE0D4F0, 0x9A7AC8), o);
        ArtStyle::Register("Map/path_dot", c);
        ++n;
    }
    return n;
}

// Soft sky gradients with bokeh circles and rolling candy hills, drawn small and scaled up.
int Background(const std::string& name, std::uint32_t top, std::uint32_t bottom, std::uint32_t hill, std::uint32_t seed) {
    // At 25 px per unit this covers 7.2 x 12.8 units, the same area as 720 x 1280 px at 100 px per
    // unit, with a sixteenth of the pixels.
    const int W = 180, H = 320;
    ArtCanvas c(W, H);
    Field all = Shape(W, H, [](float, float) { return -100.0f; });
    c.Fill(all, [&](float, float y, float) { return Shade::Mix(ColorHex(top), ColorHex(bottom), y / H); });
    for (int i = 0; i < 14; ++i) {
        // A small pseudo-random sequence. Unsigned overflow wraps by definition, so a given seed
        // repeats the same picture. The shift skips the low bits, which repeat quickly in this
        // kind of generator. Adding or removing a step changes the later circles and also the
        // phase of the hills.
        seed = seed * 1664525u + 1013904223u;
        float x = static_cast<float>((seed >> 8) % W);
        seed = seed * 1664525u + 1013904223u;
        // H * 2 / 3 is 213, so circle centres stay in the upper two thirds, above the hills.
        float y = static_cast<float>((seed >> 8) % (H * 2 / 3));
        seed = seed * 1664525u + 1013904223u;
        float r = 6 + static_cast<float>((seed >> 8) % 22);
        c.Fill(Shape(W, H, [=](float px, float py) { return Sdf::Circle(px, py, x, y, r); }), Color(1, 1, 1, 0.10f + 0.08f * (i % 3)), 3);
    }
    // The far hills are lighter and start around y = 250; the nearer layer, around y = 282, is
    // painted over them.
    for (int layer = 0; layer < 2; ++layer) {
        float base = H * (0.78f + layer * 0.1f);
        float amp = 10 - layer * 3.0f, freq = 0.035f + layer * 0.02f, phase = seed % 100 / 10.0f + layer;
        Color col = layer == 0 ? Shade::Lighten(ColorHex(hill), 0.3f) : ColorHex(hill);
        // The value turns negative below the wave line, so everything from the line down to the
        // bottom edge is filled.
        c.Fill(Shape(W, H, [=](float x, float y) { return (base + std::sin(x * freq + phase) * amp) - y; }), col, 1.5f);
    }
    ArtStyle::Register(name, c, 25);
    return 1;
}

}  // namespace

namespace GameArt {

int GenerateInterface() {
    // C++ does not fix the order in which these calls run. That does no harm here, since they
    // register different names and none reads another's sprites.
    int n = Star() + Coin() + Panels() + Icons() + Boosters() + MapArt();
    n += Button("green", ArtStyle::Make(0x52CC3A, 0xBEF58A, 0x2A8E1A, 0x125008));
    n += Button("blue", ArtStyle::Candy(1));
    n += Button("red", ArtStyle::Candy(5));
    n += Button("orange", ArtStyle::Candy(3));
    n += Button("purple", ArtStyle::Candy(4));
    n += Button("yellow", ArtStyle::Candy(6));
    n += Button("grey", ArtStyle::Make(0xB8BCCC, 0xE4E6EE, 0x8A8EA0, 0x50546A));
    n += Background("Backgrounds/home", 0x7A4CE0, 0xFF9ACB, 0xFFD6EA, 11);
    // Each row holds top sky, bottom sky and hill colour, in the order Background takes them.
    static const std::uint32_t play[5][3] = {{0x4A6CE8, 0xA6D8FF, 0x9AE07A}, {0x8A4AD8, 0xF7A6E0, 0xFFD0EC},
                                             {0x2EA6C8, 0xB4F0E8, 0x8AD8A0}, {0xE86A8A, 0xFFD2A6, 0xFFE6B8},
                                             {0x5A48C0, 0xC0A8F8, 0xE0D0FF}};
    // The number is both the name's suffix, from 0, and part of the seed, so each scene gets its
    // own arrangement of circles. The map worlds below use seeds from 200, but their names count
    // from 1.
    for (int i = 0; i < 5; ++i)
        n += Background("Backgrounds/play_" + std::to_string(i), play[i][0], play[i][1], play[i][2], 100 + i);
    static const std::uint32_t worlds[8][3] = {{0x58B8F0, 0xC8F0FF, 0x7AD860}, {0xF07AA8, 0xFFD8E8, 0xFFB0D0},
                                               {0xF0A040, 0xFFE8B0, 0xE8C070}, {0x8A5AE0, 0xE0C8FF, 0xB898F0},
                                               {0x40C0A0, 0xC8FFE8, 0x60D8A8}, {0xE05A5A, 0xFFC8B0, 0xF0A080},
                                               {0x4A60C8, 0xA8C0FF, 0x7890E8}, {0xD0A020, 0xFFF0A0, 0xF0D060}};
    for (int w = 0; w < 8; ++w)
        n += Background("Backgrounds/map_" + std::to_string(w + 1), worlds[w][0], worlds[w][1], worlds[w][2], 200 + w);
    return n;
}

}  // namespace GameArt
