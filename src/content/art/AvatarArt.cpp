/*
 * Paints the numbered avatar portraits from a table of looks and hands them out by name. Generate
 * walks the table and Draw layers one picture from back to front: backdrop, head, bow or sprout,
 * cheeks, eyes, mouth. Shapes are signed distances, negative inside, so std::min joins two shapes,
 * std::max keeps their overlap and a minus sign turns one into a cutter. AvatarSprites does no
 * drawing of its own; it asks the sprite cache for the names, so table order, number and list
 * position have to stay in step.
 */
#include "content/art/AvatarArt.h"

#include <cmath>

#include "content/art/ArtStyle.h"
#include "platform/render/Sprites.h"

namespace AvatarArt {

namespace {

enum class Head { Round, Tall, Wide, Bear, Cat, Bunny, Bow, Sprout };
enum class Face { Smile, Grin, Wink, Surprise, Tongue, Sleepy };

// One row of the table below. The table is sized by kCount: an extra row does not compile, but a
// missing one is silently zero-filled and gives a black, round, smiling face.
struct Look {
    std::uint32_t skin, backdrop;
    Head head;
    Face face;
};

// Each avatar differs from its neighbours in colour, head and face.
const Look kLooks[kCount] = {
    {0xFF8FB1, 0xFFE3EC, Head::Round, Face::Smile},   {0x6EC6FF, 0xDDF2FF, Head::Bear, Face::Grin},
    {0xFFD54F, 0xFFF6D5, Head::Cat, Face::Wink},      {0x81C784, 0xE3F5E4, Head::Bunny, Face::Surprise},
    {0xBA68C8, 0xF3E0F7, Head::Tall, Face::Tongue},   {0xFF8A65, 0xFFE6DD, Head::Wide, Face::Sleepy},
    {0x4DB6AC, 0xDCF3F0, Head::Bow, Face::Smile},     {0xF06292, 0xFCE0EB, Head::Sprout, Face::Grin},
    {0x9575CD, 0xEAE2F8, Head::Cat, Face::Surprise},  {0xAED581, 0xF0F8E3, Head::Bear, Face::Tongue},
    {0xFFB74D, 0xFFEFD8, Head::Bunny, Face::Wink},    {0x64B5F6, 0xDDEEFD, Head::Round, Face::Grin},
    {0xE57373, 0xFBE0E0, Head::Sprout, Face::Sleepy}, {0x4FC3F7, 0xDBF3FD, Head::Tall, Face::Smile},
    {0xDCE775, 0xF6F9DC, Head::Wide, Face::Surprise}, {0xA1887F, 0xEFE6E3, Head::Bear, Face::Smile},
    {0xFF80AB, 0xFFE1EC, Head::Bow, Face::Wink},      {0x7986CB, 0xE3E6F6, Head::Bunny, Face::Grin},
    {0x4DD0E1, 0xDAF6F9, Head::Cat, Face::Tongue},    {0xFFF176, 0xFFFBDD, Head::Round, Face::Surprise},
};

Color Darker(Color c, float k) { return Color{c.r * k, c.g * k, c.b * k, c.a}; }
Color Lighter(Color c, float k) { return Color{c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

// Derives the four candy tones from one skin colour, so a look needs a single value: 78%
// brightness for the shaded side and 45% for the outline.
Palette SkinPalette(std::uint32_t hex) {
    Color base = ColorHex(hex);
    return Palette{base, Lighter(base, 0.45f), Darker(base, 0.78f), Darker(base, 0.45f)};
}

template <class F>
Field Shape(F&& f) {
    return Field::Make(kSize, kSize, std::forward<F>(f));
}

// Builds the head's silhouette with y growing downwards. Ears are joined to the face before
// painting, so Body gives the whole head one outline with no seam. Bow and Sprout fall through to
// the plain circle; Draw adds their extras as separate bodies.
Field HeadShape(Head head) {
    const float cx = 64, cy = 70;
    auto face = [&](float x, float y) {
        switch (head) {
        case Head::Tall: return Sdf::Ellipse(x, y, cx, cy, 38, 46);
        case Head::Wide: return Sdf::Ellipse(x, y, cx, cy + 4, 50, 40);
        default: return Sdf::Circle(x, y, cx, cy, 44);
        }
    };
    Field f = Shape(face);
    switch (head) {
    case Head::Bear:
        f = f.Union(Shape([](float x, float y) {
            return std::min(Sdf::Circle(x, y, 30, 32, 15), Sdf::Circle(x, y, 98, 32, 15));
        }));
        break;
    case Head::Cat:
        f = f.Union(Shape([](float x, float y) {
            // Subtracting 2 from the distance grows the ears by 2 px and rounds their sharp tips.
            return std::min(Sdf::Polygon(x, y, {{26, 44}, {30, 8}, {56, 32}}), Sdf::Polygon(x, y, {{102, 44}, {98, 8}, {72, 32}})) - 2;
        }));
        break;
    case Head::Bunny:
        f = f.Union(Shape([](float x, float y) {
            return std::min(Sdf::Ellipse(x, y, 44, 20, 10, 22), Sdf::Ellipse(x, y, 84, 20, 10, 22));
        }));
        break;
    default: break;
    }
    return f;
}

void Eye(ArtCanvas& c, float x, float y, Face face, bool left) {
    Color ink = ColorHex(0x3A2346);
    // Sleepy closes both eyes and Wink only the one passed with left = false; a closed eye is a
    // short stroke 14 px between its end centres.
    if (face == Face::Sleepy || (face == Face::Wink && !left)) {
        c.Fill(Shape([=](float px, float py) { return Sdf::Capsule(px, py, x - 7, y, x + 7, y, 2.6f); }), ink);
        return;
    }
    float r = face == Face::Surprise ? 8.0f : 6.5f;
    c.Fill(Shape([=](float px, float py) { return Sdf::Circle(px, py, x, y, r); }), ink);
    // The glint scales with the eye, 8 * 0.35 = 2.8 px when surprised, and sits up and to the left
    // like the highlight on the head.
    c.Fill(Shape([=](float px, float py) { return Sdf::Circle(px, py, x - 2, y - 2.5f, r * 0.35f); }), Color::white());
}

void Mouth(ArtCanvas& c, Face face) {
    Color ink = ColorHex(0x3A2346);
    const float cx = 64, cy = 88;
    switch (face) {
    case Face::Surprise:
        c.Fill(Shape([=](float x, float y) { return Sdf::Ellipse(x, y, cx, cy + 2, 7, 9); }), ink);
        break;
    case Face::Grin: {
        Field open = Shape([=](float x, float y) {
            // The circle spans y 66 to 98 and the box cuts away 66 to 82, which leaves the lower
            // half as an open mouth. The teeth below are intersected with that shape, so they
            // cannot stick out of it.
            return std::max(Sdf::Circle(x, y, cx, cy - 6, 16), -Sdf::Box(x, y, cx, cy - 14, 20, 8));
        });
        c.Fill(open, ink);
        c.Fill(open.Intersect(Shape([=](float x, float y) { return Sdf::Box(x, y, cx, cy - 3, 16, 3); })), Color::white());
        break;
    }
    case Face::Tongue:
        // Taking the absolute distance minus 2.4 turns the circle into a ring 4.8 px thick; the
        // second field keeps only the part below y = 84, which leaves a smile. The tongue is
        // filled afterwards and so lies over it.
        c.Fill(Shape([=](float x, float y) { return std::fabs(Sdf::Circle(x, y, cx, cy - 12, 14)) - 2.4f; })
                   .Intersect(Shape([=](float x, float y) { return -(y - (cy - 4)); })),
               ink);
        c.Fill(Shape([=](float x, float y) { return Sdf::Ellipse(x, y, cx + 3, cy + 5, 7, 8); }), ColorHex(0xE84A6A));
        break;
    case Face::Sleepy:
        c.Fill(Shape([=](float x, float y) { return Sdf::Circle(x, y, cx, cy, 4.5f); }), ink);
        break;
    // Smile and Wink share this mouth.
    default:
        c.Fill(Shape([=](float x, float y) { return std::fabs(Sdf::Circle(x, y, cx, cy - 12, 15)) - 2.6f; })
                   .Intersect(Shape([=](float x, float y) { return -(y - (cy - 4)); })),
               ink);
        break;
    }
}

ArtCanvas Draw(const Look& look) {
    ArtCanvas c(kSize, kSize);
    // A rounded tile of a lighter tint behind the face, so every avatar reads as a picture.
    c.Fill(Shape([](float x, float y) { return Sdf::Box(x, y, 64, 64, 62, 62, 22); }), ColorHex(look.backdrop));
    Palette skin = SkinPalette(look.skin);
    ArtStyle::BodyOptions o;
    o.sparkle = false;
    ArtStyle::Body(c, HeadShape(look.head), skin, o);
    if (look.head == Head::Bow) {
        Field bow = Shape([](float x, float y) {
            return std::min({Sdf::Polygon(x, y, {{64, 30}, {40, 16}, {40, 44}}), Sdf::Polygon(x, y, {{64, 30}, {88, 16}, {88, 44}}),
                             Sdf::Circle(x, y, 64, 30, 7)}) - 1;
        });
        // Of the two looks with a bow, the one with skin 0xFF80AB gets candy colour 2 and the
        // other colour 3. Changing that skin in the table therefore changes its bow too.
        ArtStyle::Body(c, bow, ArtStyle::Candy(look.skin == 0xFF80AB ? 2 : 3), o);
    }
    if (look.head == Head::Sprout) {
        ArtStyle::Body(c, Shape([](float x, float y) {
                           return std::min({Sdf::Ellipse(x, y, 54, 16, 12, 6), Sdf::Ellipse(x, y, 74, 16, 12, 6),
                                            Sdf::Box(x, y, 64, 26, 2, 8)});
                       }),
                       ArtStyle::Candy(4), o);
    }
    // Cheeks, eyes, mouth.
    Color blush = WithAlpha(ColorHex(0xFF5C8A), 0.35f);
    c.Fill(Shape([](float x, float y) { return std::min(Sdf::Ellipse(x, y, 38, 84, 8, 5), Sdf::Ellipse(x, y, 90, 84, 8, 5)); }),
           blush, 3.0f);
    Eye(c, 48, 66, look.face, true);
    Eye(c, 80, 66, look.face, false);
    Mouth(c, look.face);
    return c;
}

}  // namespace

std::string Name(int number) { return "Avatars/avatar_" + std::to_string(number); }

int Generate() {
    // Names count from 1 and table rows from 0, so row 0 becomes avatar_1.
    for (int i = 0; i < kCount; ++i) ArtStyle::Register(Name(i + 1), Draw(kLooks[i]));
    return kCount;
}

std::vector<std::shared_ptr<Sprite>> AvatarSprites() {
    std::vector<std::shared_ptr<Sprite>> out;
    for (const std::string& name : AvatarNames()) out.push_back(Sprites::Get(name));
    return out;
}

std::vector<std::string> AvatarNames() {
    std::vector<std::string> out;
    for (int i = 1; i <= kCount; ++i) out.push_back(Name(i));
    return out;
}

}  // namespace AvatarArt
