// Pieces: the six cookies and their breakers, rainbow, marshmallow, gingerbread, chocolate,
// rock candy, collectibles and the target icons.
#include "content/art/ArtStyle.h"
#include "content/art/GameArt.h"
#include "platform/render/Color.h"

#include <cmath>
#include <functional>

namespace {

// Draws the board-piece sprites procedurally and registers them by name. GeneratePieces loops over
// the colours and items and hands each drawing routine to Put, which gives it a fresh S by S
// canvas, runs it and registers the result. The routines describe shapes as signed distance
// fields, negative inside, combine them and paint them back to front, so later fills cover earlier
// ones. They share no mutable state, and the scattered details start from fixed seeds, so each run
// repeats the same pictures. Coordinates are pixels with y growing downward.
constexpr int S = GameArt::kPieceSize;
// Centre of the canvas on both axes. Many routines below mix C with plain numbers that are
// symmetric about 48, such as the gingerbread arms running from 22 to 74, so those drawings stay
// centred only while kPieceSize is 96.
constexpr float C = S / 2.0f;

// f takes pixel x and y and returns a signed distance, below zero inside. Because of that sign,
// min joins two shapes, max keeps their overlap, and max with a negated distance cuts one out of
// the other.
template <class F>
Field Shape(F&& f) { return Field::Make(S, S, std::forward<F>(f)); }

// Subtracting round pushes the outline outward by that many pixels and softens the corners; a
// negative round shrinks the polygon, which RockCandy uses. pts is captured by reference, so
// Field::Make has to finish calling the lambda before Poly returns.
Field Poly(std::vector<Vec2> pts, float round = 0) {
    return Shape([&](float x, float y) { return Sdf::Polygon(x, y, pts) - round; });
}

// Traces the heart curve in 72 steps. hy runs from -17 at the bottom tip to about 12 at the lobes,
// so adding 2.5 centres the heart on cy, and subtracting the result turns it upright on a y-down
// canvas. The half width is 16 * k: a k of 2.35 gives 37.6 pixels.
std::vector<Vec2> HeartPoints(float cx, float cy, float k) {
    std::vector<Vec2> p;
    for (int i = 0; i < 72; ++i) {
        float t = 2 * Mathf::PI * i / 72;
        // The exponent is a whole number, so pow is defined for the negative sines of the second
        // half turn and keeps their sign; that is what draws the left lobe.
        float hx = 16 * std::pow(std::sin(t), 3.0f);
        float hy = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        p.push_back({cx + hx * k, cy - (hy + 2.5f) * k});
    }
    return p;
}

// Each colour has its own silhouette, so colour-blind players can still read the board.
Field CookieShape(int colour, float scale = 1.0f) {
    // Base radius in pixels, which the cases trim with their own factor and rounding. At scale 1
    // the square has a half side of 38 * 0.88, about 33.4, and the circle uses the full 38.
    float r = 38 * scale;
    switch (colour) {
        case 1: return Shape([=](float x, float y) { return Sdf::Circle(x, y, C, C, r); });
        case 2: return Shape([=](float x, float y) { return Sdf::Box(x, y, C, C, r * 0.88f, r * 0.88f, r * 0.32f); });
        case 3: return Poly(Sdf::RegularPolygon(C, C, r * 0.98f, 6, 30), 3 * scale);
        case 4: return Poly(Sdf::RegularPolygon(C, C, r * 1.02f, 4, 0), 4 * scale);
        case 5: return Poly(HeartPoints(C, C + 1, 2.35f * scale), 1.5f * scale);
        // Colour 6 lands here, and so does a value outside 1 to 6. The centre drops by 2 * scale
        // because a five-pointed star with a point at the top reaches further above its centre
        // than below it.
        default: return Poly(Sdf::Star(C, C + 2 * scale, r * 1.08f, r * 0.58f, 5), 3.5f * scale);
    }
}

void Cookie(ArtCanvas& c, int colour, float scale = 1.0f) {
    ArtStyle::Body(c, CookieShape(colour, scale), ArtStyle::Candy(colour));
}

// inside must be the silhouette of the body already painted, since the stripes are clipped to it.
// With vertical set, x is compared with the stripe centres, giving upright lines; otherwise y is
// used and the lines run across.
void Stripes(ArtCanvas& c, const Field& inside, bool vertical, const Palette& p) {
    Field bands = Shape([=](float x, float y) {
        float a = vertical ? x : y;
        float b = vertical ? y : x;
        (void)b;
        float d = 1e6f;
        // Takes the nearest of three bands whose centres lie 15 pixels apart, each reaching 3.2
        // pixels either side. With C at 48 the middle band covers 44.8 to 51.2.
        for (float o : {-15.0f, 0.0f, 15.0f}) d = std::min(d, std::fabs(a - (C + o)) - 3.2f);
        return d;
    });
    // Pulls the clip edge 5 pixels inside the body so its rim and outline stay visible. The dark
    // copy, grown by 1.5, goes down first and shows as a thin edge around the white; in the other
    // order it would tint the white.
    Field clipped = bands.Intersect(inside.Offset(-5));
    c.Fill(clipped.Offset(1.5f), WithAlpha(p.dark, 0.45f));
    c.Fill(clipped, Color(1, 1, 1, 0.95f));
}

void CrossStripes(ArtCanvas& c, const Field& inside, const Palette& p) {
    // Two diagonal strokes make the X. They extend 28 pixels from the centre on each axis, and the
    // clip below trims whatever sticks out of a narrower silhouette.
    Field bands = Shape([](float x, float y) {
        return std::min(Sdf::Capsule(x, y, C - 28, C - 28, C + 28, C + 28, 3.6f),
                        Sdf::Capsule(x, y, C + 28, C - 28, C - 28, C + 28, 3.6f));
    });
    Field clipped = bands.Intersect(inside.Offset(-5));
    c.Fill(clipped.Offset(1.5f), WithAlpha(p.dark, 0.45f));
    c.Fill(clipped, Color(1, 1, 1, 0.95f));
}

// The bomb breaker is the cookie wrapped in a candy paper with twisted ends.
void Wrapped(ArtCanvas& c, int colour) {
    Palette p = ArtStyle::Candy(colour);
    // The paper takes lightened tones of the cookie and uses the cookie's own base colour as its
    // dark tone, so the wrapper reads as a paler shade of the same candy.
    Palette paper{Shade::Lighten(p.base, 0.25f), Shade::Lighten(p.light, 0.4f), p.base, p.outline};
    // Each end is wide at the canvas edge and narrows to 8 pixels at C - 18 or C + 18. The ball
    // painted afterwards has radius 27, so it overlaps the narrow parts by at least 9 pixels and
    // leaves no gap.
    Field ends = Poly({{4, C - 17}, {C - 18, C - 4}, {C - 18, C + 4}, {4, C + 17}}, 3)
                     .Union(Poly({{S - 4.0f, C - 17}, {C + 18, C - 4}, {C + 18, C + 4}, {S - 4.0f, C + 17}}, 3));
    ArtStyle::BodyOptions o;
    o.sparkle = false;
    ArtStyle::Body(c, ends, paper, o);
    Field ball = Shape([](float x, float y) { return Sdf::Circle(x, y, C, C, 27); });
    ArtStyle::Body(c, ball, p);
    Field ring = Shape([](float x, float y) { return std::fabs(Sdf::Circle(x, y, C, C, 18)) - 2.0f; })
                     .Intersect(ball.Offset(-3));
    c.Fill(ring, Color(1, 1, 1, 0.55f));
}

// Steps a linear congruential generator held by the caller. Unsigned arithmetic wraps modulo 2^32
// by definition, so the sequence is the same on each platform. The low 8 bits are dropped because
// they repeat with short periods in such a generator.
std::uint32_t Lcg(std::uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}

void Rainbow(ArtCanvas& c) {
    Field ball = Shape([](float x, float y) { return Sdf::Circle(x, y, C, C, 38); });
    ArtStyle::Body(c, ball, ArtStyle::Make(0x6E3B1C, 0xA8683A, 0x3A1808, 0x240E04));
    std::uint32_t seed = 7;
    for (int i = 0; i < 26; ++i) {
        // a is an angle from 0 to 6.282 and r a distance from 6 to 29.99. Adding the half length
        // 4.5, the radius 2.3 and the 0.8 edge gives at most 37.6, so sprinkles stay inside the
        // ball of radius 38. Reordering the Lcg calls changes the whole pattern.
        float a = (Lcg(seed) % 6283) / 1000.0f, r = 6 + (Lcg(seed) % 2400) / 100.0f;
        float x = C + std::cos(a) * r, y = C + std::sin(a) * r;
        float ang = (Lcg(seed) % 6283) / 1000.0f;
        float dx = std::cos(ang) * 4.5f, dy = std::sin(ang) * 4.5f;
        // Cycles through the six cookie palettes: i = 0 gives 1, i = 5 gives 6, and i = 6 starts
        // again at 1.
        Palette p = ArtStyle::Candy(1 + i % 6);
        Field sprinkle = Shape([=](float px, float py) { return Sdf::Capsule(px, py, x - dx, y - dy, x + dx, y + dy, 2.3f); });
        c.Fill(sprinkle.Offset(0.8f), WithAlpha(p.outline, 0.6f));
        c.Fill(sprinkle, p.light);
    }
    // Painted after the sprinkles so that the translucent highlight lies over them as well as the
    // ball.
    Field gloss = Shape([](float x, float y) { return Sdf::Ellipse(x, y, C - 10, C - 19, 17, 9); });
    c.Fill(gloss, Color(1, 1, 1, 0.35f), 3);
}

void Marshmallow(ArtCanvas& c) {
    Field body = Shape([](float x, float y) { return Sdf::Box(x, y, C, C + 1, 35, 33, 17); });
    ArtStyle::Body(c, body, ArtStyle::Make(0xFFE6F0, 0xFFFFFF, 0xF2A9C8, 0xC26890));
    // A ring cut down to an arc: (C + 2) - x is negative to the right of C + 2, so the
    // intersection keeps that side of the ring.
    Field swirl = Shape([](float x, float y) { return std::fabs(Sdf::Circle(x, y, C + 4, C + 6, 13)) - 2.2f; })
                      .Intersect(Shape([](float x, float y) { return (C + 2) - x; }));
    c.Fill(swirl, Color::FromBytes(245, 150, 190, 200));
}

void Gingerbread(ArtCanvas& c, int colour) {
    // Head, torso, arms and two legs are merged with min into one field, so Body outlines the
    // figure as a whole instead of drawing seams at the joints.
    Field man = Shape([](float x, float y) {
        float d = Sdf::Circle(x, y, C, 25, 15);
        d = std::min(d, Sdf::Box(x, y, C, 55, 15, 17, 9));
        d = std::min(d, Sdf::Capsule(x, y, 22, 47, 74, 47, 8));
        d = std::min(d, Sdf::Capsule(x, y, C - 7, 62, C - 17, 82, 8.5f));
        d = std::min(d, Sdf::Capsule(x, y, C + 7, 62, C + 17, 82, 8.5f));
        return d;
    });
    ArtStyle::BodyOptions o;
    o.sparkle = false;
    ArtStyle::Body(c, man, ArtStyle::Make(0xCF7F3E, 0xF0B070, 0x8E4C1C, 0x5E2E0E), o);
    // Icing.
    Color icing(1, 1, 1, 0.95f);
    // The smile is a thin ring around the face with everything above y = 28 cut away, since 28 - y
    // is positive there.
    c.Fill(Shape([](float x, float y) {
        float d = std::fabs(Sdf::Circle(x, y, C, 24, 8)) - 1.4f;
        return std::max(d, 28.0f - y);
    }), icing);
    for (float ex : {C - 5, C + 5})
        c.Fill(Shape([=](float x, float y) { return Sdf::Circle(x, y, ex, 21, 2.3f); }), ColorHex(0x3A1A08));
    // Each sleeve gets two short strokes that meet at (ax + 3, 47) and form a chevron. They span y
    // 41 to 53, inside the arm, which covers 39 to 55.
    for (float ax : {26.0f, 70.0f})
        c.Fill(Shape([=](float x, float y) {
            return std::min(Sdf::Capsule(x, y, ax - 3, 41, ax + 3, 47, 1.3f), Sdf::Capsule(x, y, ax + 3, 47, ax - 3, 53, 1.3f));
        }), icing);
    // Colour 0 means no particular colour and gives white buttons; it is what the generic target
    // icon passes.
    Palette b = colour > 0 ? ArtStyle::Candy(colour) : ArtStyle::Make(0xFFFFFF, 0xFFFFFF, 0xD0D0E0, 0x8A6A50);
    for (float by : {48.0f, 60.0f}) {
        Field btn = Shape([=](float x, float y) { return Sdf::Circle(x, y, C, by, 4.2f); });
        ArtStyle::BodyOptions bo;
        // The buttons have a radius of only 4.2 pixels, so they use a thinner outline, and their
        // shadow is off because they lie on the body.
        bo.outline = 1.2f;
        bo.shadowAlpha = 0;
        bo.sparkle = false;
        ArtStyle::Body(c, btn, b, bo);
    }
}

void Chocolate(ArtCanvas& c, int layers) {
    Palette p = ArtStyle::Make(0x7E4A28, 0xA86C40, 0x4A2410, 0x2A1206);
    // Raises the top slab by half the height of the stack so the block stays centred. With 6
    // layers, lift is 9 and the lowest layer is shifted down 18, putting the two at C - 9 and C +
    // 9. layers must be at least 1.
    const float lift = (layers - 1) * 1.8f;
    Field slab = Shape([=](float x, float y) { return Sdf::Box(x, y, C, C - lift, 36, 33, 8); });
    // Lower layers peek out below the top slab: more layers, thicker block.
    for (int i = layers - 1; i >= 1; --i) {
        Palette lp = p;
        // Deeper layers are darker: i = 1 darkens the base by 0.15 and i = 5 by 0.35, which keeps
        // neighbouring edges apart.
        lp.base = Shade::Darken(p.base, 0.1f + 0.05f * i);
        lp.light = Shade::Darken(p.light, 0.15f + 0.05f * i);
        ArtStyle::BodyOptions o;
        o.highlight = o.sparkle = false;
        // The first layer painted is the lowest, and it alone casts the shadow; otherwise each
        // layer would darken the one beneath it.
        o.shadowAlpha = i == layers - 1 ? 0.35f : 0;
        // The shift is rounded to whole pixels, so the visible steps vary slightly: 4, 7, 11, 14
        // and 18 for i from 1 to 5.
        ArtStyle::Body(c, slab.Shift(0, static_cast<int>(std::lround(i * 3.6f))), lp, o);
    }
    ArtStyle::BodyOptions top;
    top.sparkle = false;
    // With a single layer the loop above does not run, so the top slab has to cast the shadow
    // itself.
    top.shadowAlpha = layers == 1 ? 0.35f : 0;
    ArtStyle::Body(c, slab, p, top);
    for (float ox : {-17.0f, 17.0f})
        for (float oy : {-15.0f, 15.0f}) {
            // Four segments centred 17 and 15 pixels from the slab's centre. Their half sizes of
            // 13 and 11.5 leave grooves of 8 and 7 pixels, and their outer edges at 30 and 26.5
            // stay inside the slab's 36 by 33.
            Field seg = Shape([=](float x, float y) { return Sdf::Box(x, y, C + ox, C - lift + oy, 13, 11.5f, 4); });
            c.Fill(seg.Offset(1.2f), WithAlpha(p.outline, 0.7f));
            c.Fill(seg, [&](float, float y, float d) {
                // t goes from 0 at the segment's top edge to 1 at its bottom, 23 pixels being
                // twice the half height. It includes lift, so the shading follows the slab. The
                // next line then darkens the last 3 pixels before the edge by up to 40 percent.
                float t = std::clamp((y - (C - lift + oy - 11.5f)) / 23.0f, 0.0f, 1.0f);
                return Shade::Mix(Shade::Mix(p.light, p.base, t), p.dark, Shade::Smooth(-3, 0, d) * 0.4f);
            });
        }
}

void RockCandy(ArtCanvas& c, int colour) {
    Palette p = colour > 0 ? ArtStyle::Candy(colour) : ArtStyle::Make(0xBFEFFF, 0xF4FDFF, 0x6EB6D8, 0x2E6A8A);
    // outer and inner must keep the same corner count and rotation, because the facets below pair
    // their points by index. The inner one sits 3 pixels higher, making the lower facets taller
    // than the upper ones.
    auto outer = Sdf::RegularPolygon(C, C, 40, 8, 22.5f);
    auto inner = Sdf::RegularPolygon(C, C - 3, 20, 8, 22.5f);
    ArtStyle::BodyOptions o;
    o.highlight = o.sparkle = false;
    ArtStyle::Body(c, Poly(outer, 1), p, o);
    for (int i = 0; i < 8; ++i) {
        // Wraps around so that the last facet, i = 7, closes the ring back to point 0.
        int j = (i + 1) % 8;
        std::vector<Vec2> facet = {outer[i], outer[j], inner[j], inner[i]};
        float mid = (i + 0.5f) / 8.0f * 2 * Mathf::PI - Mathf::PI / 2;
        // Light comes from the upper left.
        float lit = 0.5f + 0.5f * (-(std::cos(mid) * 0.6f) - std::sin(mid) * 0.8f);
        // Shrinking each facet by 0.6 leaves a narrow line of the body colour between neighbours.
        c.Fill(Poly(facet, -0.6f), WithAlpha(Shade::Mix(p.dark, p.light, lit), 0.75f));
    }
    c.Fill(Poly(inner), [&](float, float y, float) {
        // The gradient starts at C - 23, the top of the inner polygon's circle (C - 3 - 20), and
        // runs over its 40 pixel diameter.
        return Shade::Mix(p.light, p.base, std::clamp((y - (C - 23)) / 40.0f, 0.0f, 1.0f));
    });
    c.Fill(Poly({{C - 12, C - 14}, {C - 2, C - 18}, {C - 8, C - 6}}, 0.5f), Color(1, 1, 1, 0.8f));
}

// Twenty collectibles, each a small glossy object.
void Collectible(ArtCanvas& c, int n) {
    using ArtStyle::Body;
    using ArtStyle::Candy;
    using ArtStyle::Make;
    auto circle = [](float cx, float cy, float r) { return Shape([=](float x, float y) { return Sdf::Circle(x, y, cx, cy, r); }); };
    auto capsule = [](float ax, float ay, float bx, float by, float r) {
        return Shape([=](float x, float y) { return Sdf::Capsule(x, y, ax, ay, bx, by, r); });
    };
    const Palette leaf = Make(0x46C046, 0xB8F08A, 0x1E7A2A, 0x0E4A18);
    const Palette gold = Make(0xFFC828, 0xFFF2A0, 0xD08A00, 0x7E4E00);
    const Palette brown = Make(0x9A5A2A, 0xC88A50, 0x5E3010, 0x3A1A06);
    ArtStyle::BodyOptions noSpark;
    noSpark.sparkle = false;
    // Within each case the parts are painted back to front, for example stems before the fruit
    // that covers their ends.
    switch (n) {
        case 1:  // cherries
            Body(c, capsule(34, 60, 50, 20, 2.5f).Union(capsule(64, 58, 50, 20, 2.5f)), leaf, noSpark);
            Body(c, circle(33, 64, 17), Candy(5));
            Body(c, circle(65, 62, 17), Candy(5));
            break;
        case 2:  // apple
            Body(c, circle(38, 56, 26).Union(circle(58, 56, 26)), Candy(5));
            Body(c, Shape([](float x, float y) { return Sdf::Ellipse(x, y, 58, 20, 11, 6); }), leaf, noSpark);
            break;
        case 3:  // strawberry
            Body(c, Poly({{18, 34}, {78, 34}, {C, 86}}, 10), Candy(5));
            for (auto [sx, sy] : std::vector<std::pair<float, float>>{{36, 44}, {54, 42}, {46, 56}, {60, 56}, {40, 62}, {50, 70}})
                c.Fill(circle(sx, sy, 1.8f), ColorHex(0xFFF0A0));
            Body(c, Poly(Sdf::Star(C, 26, 18, 7, 5), 1.5f), leaf, noSpark);
            break;
        case 4:  // lemon
            Body(c, Shape([](float x, float y) { return Sdf::Ellipse(x, y, C, C, 36, 26); }).Union(capsule(12, C, 84, C, 6)), Candy(6));
            break;
        case 5:  // grapes
            for (auto [gx, gy] : std::vector<std::pair<float, float>>{{34, 34}, {C, 34}, {62, 34}, {40, 52}, {56, 52}, {C, 70}})
                Body(c, circle(gx, gy, 12), Candy(4));
            Body(c, capsule(C, 12, C + 6, 22, 3), brown, noSpark);
            break;
        case 6:  // watermelon slice
            // 30 - y cuts off everything above y = 30, leaving a half disc. The flesh uses the
            // same cut with radius 32 instead of 40, so 8 pixels of rind remain around the curve.
            Body(c, Shape([](float x, float y) { return std::max(Sdf::Circle(x, y, C, 30, 40), 30 - y); }), leaf, noSpark);
            Body(c, Shape([](float x, float y) { return std::max(Sdf::Circle(x, y, C, 30, 32), 30 - y); }), Candy(5));
            for (float sx : {32.0f, 48.0f, 64.0f}) c.Fill(circle(sx, 44 + (sx == 48 ? 8 : 0), 3), ColorHex(0x2A1206));
            break;
        case 7:  // banana
            // A crescent: one disc with a second cut out of it. The centres are about 16.1 pixels
            // apart, so the thickest part is 38 + 16.1 - 34, roughly 20 pixels, at the lower
            // right.
            Body(c, Shape([](float x, float y) { return std::max(Sdf::Circle(x, y, 52, 36, 38), -Sdf::Circle(x, y, 44, 22, 34)); }), Candy(6));
            break;
        case 8:  // pear
            Body(c, circle(C, 62, 25).Union(circle(C, 34, 15)), Make(0xB6D83A, 0xF0FF9A, 0x6E9A10, 0x3E5A06));
            Body(c, capsule(C, 8, C + 4, 20, 2.5f), brown, noSpark);
            break;
        case 9:  // acorn
            Body(c, Shape([](float x, float y) { return Sdf::Ellipse(x, y, C, 56, 24, 30); }), Make(0xD2924A, 0xF6C486, 0x8A5420, 0x5A3010));
            Body(c, Shape([](float x, float y) { return std::max(Sdf::Ellipse(x, y, C, 36, 32, 18), y - 40); }), brown, noSpark);
            break;
        case 10:  // mushroom
            Body(c, Shape([](float x, float y) { return Sdf::Box(x, y, C, 64, 12, 20, 8); }), Make(0xFFF4E0, 0xFFFFFF, 0xD8C4A0, 0x8A7050), noSpark);
            Body(c, Shape([](float x, float y) { return std::max(Sdf::Ellipse(x, y, C, 46, 40, 34), y - 48); }), Candy(5));
            for (auto [dx, dy] : std::vector<std::pair<float, float>>{{34, 32}, {58, 26}, {66, 40}, {44, 42}})
                c.Fill(circle(dx, dy, 5), Color(1, 1, 1, 0.95f));
            break;
        case 11:  // key
            Body(c, Shape([](float x, float y) {
                float ring = std::fabs(Sdf::Circle(x, y, 30, C, 16)) - 6;
                float shaft = Sdf::Box(x, y, 60, C, 24, 5, 2);
                float teeth = std::min(Sdf::Box(x, y, 74, C + 10, 4, 7, 1), Sdf::Box(x, y, 62, C + 9, 3.5f, 6, 1));
                return std::min(ring, std::min(shaft, teeth));
            }), gold);
            break;
        case 12:  // crown
            Body(c, Poly({{14, 74}, {14, 32}, {32, 50}, {C, 22}, {64, 50}, {82, 32}, {82, 74}}, 3), gold);
            for (auto [gx, col] : std::vector<std::pair<float, int>>{{30, 5}, {C, 1}, {66, 2}})
                Body(c, circle(gx, 64, 5), Candy(col), noSpark);
            break;
        case 13:  // gem
            Body(c, Poly({{24, 30}, {72, 30}, {86, 44}, {C, 84}, {10, 44}}, 2), Make(0x4AD8F0, 0xD0FAFF, 0x1A88B8, 0x0A4A70));
            c.Fill(Poly({{24, 30}, {72, 30}, {62, 44}, {34, 44}}), Color(1, 1, 1, 0.35f));
            break;
        case 14:  // bell
            Body(c, Shape([](float x, float y) {
                // The half width grows with y, so the sides flare: 24 at y = 40 and 32 at y = 72,
                // which meets the rim box's half width of 32.
                float dome = std::min(Sdf::Circle(x, y, C, 38, 22), Sdf::Box(x, y, C, 56, 24 + (y - 40) * 0.25f, 16, 4));
                return std::min(dome, Sdf::Box(x, y, C, 72, 32, 5, 4));
            }), gold);
            Body(c, circle(C, 82, 6), gold, noSpark);
            break;
        case 15:  // heart
            Body(c, Poly(HeartPoints(C, C + 1, 2.3f), 1.5f), Make(0xFF5FA2, 0xFFC2DE, 0xC8206A, 0x7E0A40));
            break;
        case 16:  // star
            Body(c, Poly(Sdf::Star(C, C + 3, 42, 19, 5), 3), gold);
            break;
        case 17:  // clover
            Body(c, capsule(C, C, C + 12, 86, 3), leaf, noSpark);
            Body(c, circle(C, 30, 15).Union(circle(30, C, 15)).Union(circle(66, C, 15)).Union(circle(C, 62, 13)), leaf);
            break;
        case 18:  // flower
            for (int i = 0; i < 5; ++i) {
                // Starts straight up and steps 72 degrees. Petal centres are 22 pixels out and
                // about 26 apart, so discs of radius 15 overlap, and the centre disc of radius 13
                // hides where they meet.
                float a = -Mathf::PI / 2 + i * 2 * Mathf::PI / 5;
                Body(c, circle(C + std::cos(a) * 22, C + std::sin(a) * 22, 15), Make(0xFF8AC8, 0xFFD6EE, 0xD84A98, 0x8A1A5A), noSpark);
            }
            Body(c, circle(C, C, 13), gold);
            break;
        case 19: {  // doughnut
            Field ring = Shape([](float x, float y) { return std::fabs(Sdf::Circle(x, y, C, C, 26)) - 14; });
            Body(c, ring, brown, noSpark);
            Field icing = Shape([](float x, float y) {
                // Seven waves around the ring. The factor must be a whole number, or the edge
                // would break where atan2 jumps from pi to -pi. The icing's half width varies from
                // 7.5 to 12.5, within the dough's 14.
                float wob = std::sin(std::atan2(y - C, x - C) * 7) * 2.5f;
                return std::fabs(Sdf::Circle(x, y, C, C - 2, 26)) - 10 - wob;
            });
            Body(c, icing, Make(0xFF7EB8, 0xFFCCE4, 0xD8488A, 0x8A1A50));
            std::uint32_t seed = 3;
            for (int i = 0; i < 12; ++i) {
                float a = i * 2 * Mathf::PI / 12 + 0.2f;
                float r = 22 + (Lcg(seed) % 800) / 100.0f;
                float x = C + std::cos(a) * r, y = C - 2 + std::sin(a) * r;
                float ang = (Lcg(seed) % 628) / 100.0f;
                c.Fill(capsule(x - std::cos(ang) * 3, y - std::sin(ang) * 3, x + std::cos(ang) * 3, y + std::sin(ang) * 3, 1.6f),
                       Candy(1 + i % 6).light);
            }
            break;
        }
        // Drawn for 20 and for a number without its own case. The braces on case 19 are needed
        // because a jump to this label may not skip over the initialised variables declared there.
        default: {  // lollipop
            Body(c, capsule(C, 50, C, 90, 4), Make(0xFFFFFF, 0xFFFFFF, 0xC8C8D8, 0x70708A), noSpark);
            Field pop = circle(C, 38, 30);
            Body(c, pop, Candy(5));
            Field swirl = Shape([](float x, float y) {
                float a = std::atan2(y - 38, x - C), r = std::hypot(x - C, y - 38);
                // Adding a * 4.5 to the radius test turns rings into a spiral. fmod keeps the sign
                // of its argument, so 100 * PI is added to hold it positive. One turn shifts the
                // pattern by about 28.3, close to two periods of 14, so the arms nearly meet at
                // the seam.
                float s = std::fmod(r - a * 4.5f + 100 * Mathf::PI, 14.0f);
                return std::fabs(s - 7) - 2.8f;
            }).Intersect(pop.Offset(-3));
            c.Fill(swirl, Color(1, 1, 1, 0.85f));
            break;
        }
    }
}

// Target icons: the breaker families without a colour.
void GenericBreaker(ArtCanvas& c, int kind) {
    Palette p = ArtStyle::Make(0xC8CEE6, 0xFFFFFF, 0x7C84A8, 0x3A4060);
    Field ball = Shape([](float x, float y) { return Sdf::Circle(x, y, C, C, 37); });
    // kind 1 gives the striped ball and 2 the wrapped one; any other value falls through to the
    // crossed ball at the end.
    if (kind == 1) {
        ArtStyle::Body(c, ball, p);
        Stripes(c, ball, true, p);
        return;
    }
    if (kind == 2) {
        Palette paper = ArtStyle::Make(0xE8ECFA, 0xFFFFFF, 0xA8B0CC, 0x3A4060);
        Field ends = Poly({{4, C - 17}, {C - 18, C - 4}, {C - 18, C + 4}, {4, C + 17}}, 3)
                         .Union(Poly({{S - 4.0f, C - 17}, {C + 18, C - 4}, {C + 18, C + 4}, {S - 4.0f, C + 17}}, 3));
        ArtStyle::Body(c, ends, paper);
        ArtStyle::Body(c, Shape([](float x, float y) { return Sdf::Circle(x, y, C, C, 27); }), p);
        return;
    }
    ArtStyle::Body(c, ball, p);
    CrossStripes(c, ball, p);
}

// Runs draw before returning, so callers may pass lambdas that capture loop variables by
// reference. The constant 1 lets GeneratePieces add up its count.
int Put(const std::string& name, const std::function<void(ArtCanvas&)>& draw) {
    ArtCanvas c(S, S);
    draw(c);
    ArtStyle::Register(name, c, GameArt::kPixelsPerUnit);
    return 1;
}

}  // namespace

namespace GameArt {

// Returns the number of sprites registered: 8 for each of 6 colours, 4 single items, 20
// collectibles and 3 target icons, 75 in total.
int GeneratePieces() {
    int n = 0;
    const auto& names = ColourNames();
    for (int k = 1; k <= 6; ++k) {
        // Colours are numbered from 1 but the name list from 0, so ColourNames must supply at
        // least six entries in the same order as the Candy palettes.
        const std::string base = "Cookies/" + names[k - 1];
        Palette p = ArtStyle::Candy(k);
        n += Put(base, [&](ArtCanvas& c) { Cookie(c, k); });
        // CookieShape is called with the same default scale that Cookie uses, so the stripe clip
        // matches the painted silhouette. Passing a scale to one means passing it to the other.
        n += Put(base + "_column_breaker", [&](ArtCanvas& c) { Cookie(c, k); Stripes(c, CookieShape(k), true, p); });
        n += Put(base + "_row_breaker", [&](ArtCanvas& c) { Cookie(c, k); Stripes(c, CookieShape(k), false, p); });
        n += Put(base + "_bomb_breaker", [&](ArtCanvas& c) { Wrapped(c, k); });
        n += Put(base + "_x_breaker", [&](ArtCanvas& c) { Cookie(c, k); CrossStripes(c, CookieShape(k), p); });
        n += Put("Items/gingerbread_" + std::to_string(k), [&](ArtCanvas& c) { Gingerbread(c, k); });
        n += Put("Items/rock_candy_" + std::to_string(k), [&](ArtCanvas& c) { RockCandy(c, k); });
        // Here k is the number of layers, not a colour, so chocolate_1 is a single slab and
        // chocolate_6 the thickest block.
        n += Put("Items/chocolate_" + std::to_string(k), [&](ArtCanvas& c) { Chocolate(c, k); });
    }
    n += Put("Cookies/rainbow", Rainbow);
    n += Put("Items/marshmallow", Marshmallow);
    n += Put("Items/gingerbread_generic", [](ArtCanvas& c) { Gingerbread(c, 0); });
    n += Put("Items/rock_candy_generic", [](ArtCanvas& c) { RockCandy(c, 0); });
    for (int i = 1; i <= 20; ++i) n += Put("Items/collectible_" + std::to_string(i), [&](ArtCanvas& c) { Collectible(c, i); });
    n += Put("Items/column_row_breaker", [](ArtCanvas& c) { GenericBreaker(c, 1); });
    n += Put("Items/generic_bomb_breaker", [](ArtCanvas& c) { GenericBreaker(c, 2); });
    n += Put("Items/generic_x_breaker", [](ArtCanvas& c) { GenericBreaker(c, 3); });
    return n;
}

}  // namespace GameArt
