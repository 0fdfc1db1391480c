// The board's floor and layers: tiles, the cell mask, tile borders, waffles, cage, collection box.
#include "content/art/ArtStyle.h"
#include "content/art/GameArt.h"
#include "platform/render/Color.h"

#include <cmath>

namespace {

constexpr int S = GameArt::kPieceSize;
// 48, used both as the centre coordinate and as the half size of a shape that fills the cell.
constexpr float C = S / 2.0f;

template <class F>
Field Shape(F&& f) { return Field::Make(S, S, std::forward<F>(f)); }

// The box reaches the canvas edge exactly. An edge pixel's centre lies 0.5 px inside, which gives
// full coverage, so the tile is opaque to its border. Returns 1 so callers can add up sprite
// counts.
int Tile(const std::string& name, Color top, Color bottom) {
    ArtCanvas c(S, S);
    Field all = Shape([](float x, float y) { return Sdf::Box(x, y, C, C, C, C); });
    c.Fill(all, [&](float, float y, float) { return Shade::Mix(top, bottom, y / S); });
    // A faint inner line keeps neighbouring tiles readable.
    c.Fill(Shape([](float x, float y) { return std::fabs(Sdf::Box(x, y, C, C, C - 2, C - 2, 4)) - 0.8f; }),
           Color(1, 1, 1, 0.25f));
    ArtStyle::Register(name, c, GameArt::kPixelsPerUnit);
    return 1;
}

// A frame bar on one side of a floor cell: 124 x 14 px (1.24 x 0.14 units) centred 0.55 units
// from the cell. Along the bar, `s` runs left to right (top, bottom) or top to bottom (left,
// right); across it, `t` is 0 at the outer edge. Straight ends stop at the cell edge so
// neighbouring bars butt without a seam; corner ends wrap round the outer corner.
enum class End { Bevel, Straight, Corner };

// Builds the bar once in side-neutral (s, t) coordinates and maps the pixels of each side onto
// them, so the four sides share one shape and one colouring.
int Border(const std::string& side, const std::string& name, End start, End finish) {
    const int L = 124, T = 14;
    const bool horizontal = side == "Top" || side == "Bottom";
    ArtCanvas c(horizontal ? L : T, horizontal ? T : L);
    auto bar = [&](float s, float t) {
        // The 96 px cell spans s = 14 to 110, with 14 px of overhang at each end. Only a corner
        // end uses its overhang fully.
        float s0 = start == End::Corner ? 0.0f : 14.0f;
        float s1 = finish == End::Corner ? static_cast<float>(L) : 110.0f;
        // The largest of the four edge distances is negative only when the point is within all of
        // them, which makes a rectangle.
        float d = std::max({s0 - s, s - s1, -t, t - T});
        const float r = 12;
        // Rounds the outer corner with a 12 px radius: at s = 2, t = 2 the distance to the arc's
        // centre is about 14.1, so the point is 2.1 px outside.
        if (start == End::Corner && s < r && t < r) d = std::max(d, std::hypot(r - s, r - t) - r);
        if (finish == End::Corner && s > L - r && t < r) d = std::max(d, std::hypot(s - (L - r), r - t) - r);
        // Inner corners get a small round cap where two bars meet.
        if (start == End::Bevel) d = std::min(d, std::hypot(s - 14, t - T * 0.5f) - T * 0.5f);
        // The cap is a circle of radius 7 centred on the cell's edge, so it reaches 7 px into the
        // overhang, to s = 117.
        if (finish == End::Bevel) d = std::min(d, std::hypot(s - 110, t - T * 0.5f) - T * 0.5f);
        return d;
    };
    // Flips the bottom and right sides so that t counts inwards from the outer edge everywhere; on
    // the bottom bar, y = 13.5 becomes t = 0.5.
    auto toBar = [&](float x, float y, float& s, float& t) {
        if (side == "Top") { s = x; t = y; }
        else if (side == "Bottom") { s = x; t = T - y; }
        else if (side == "Left") { s = y; t = x; }
        else { s = y; t = T - x; }
    };
    Field f = Field::Make(c.width(), c.height(), [&](float x, float y) {
        float s, t;
        toBar(x, y, s, t);
        return bar(s, t);
    });
    // Dark rim outside, a lilac body, a light lip along the tiles.
    const Color outer = ColorHex(0x4A2E9A), body = ColorHex(0xB89CF2), lip = ColorHex(0xFFFFFF);
    // Three bands across the 14 px thickness, meeting at t = 4 and t = 10 with equal colours, so
    // no step shows between them.
    c.Fill(f, [&](float x, float y, float) {
        float s, t;
        toBar(x, y, s, t);
        if (t < 4) return Shade::Mix(outer, body, t / 4);
        if (t < 10) return Shade::Mix(body, Shade::Lighten(body, 0.35f), (t - 4) / 6);
        return Shade::Mix(Shade::Lighten(body, 0.35f), lip, (t - 10) / 4);
    });
    ArtStyle::Register("TileLayer/" + side + "/" + name, c, GameArt::kPixelsPerUnit);
    return 1;
}

// Registers each pairing of start and finish for each side: 4 * 3 * 3 = 36 sprites. Names are
// joined from the table, so a top bar with a bevel start and a corner finish is
// "top_left_bevel_right_corner", and one straight at both ends is "top_top_top".
int Borders() {
    int n = 0;
    struct SideNames {
        const char* side;
        const char* prefix;
        const char* start[3];   // bevel, straight, corner
        const char* finish[3];
    };
    const SideNames sides[4] = {
        {"Top", "top_", {"left_bevel_", "top_", "left_corner_"}, {"right_bevel", "top", "right_corner"}},
        {"Bottom", "bottom_", {"left_bevel_", "bottom_", "left_corner_"}, {"right_bevel", "bottom", "right_corner"}},
        {"Left", "left_", {"top_bevel_", "left_", "top_corner_"}, {"bottom_bevel", "left", "bottom_corner"}},
        {"Right", "right_", {"top_bevel_", "right_", "top_corner_"}, {"bottom_bevel", "right", "bottom_corner"}},
    };
    // Must stay in the order of the name columns, because a and b index both; otherwise shapes
    // would be registered under the wrong names.
    const End ends[3] = {End::Bevel, End::Straight, End::Corner};
    for (const auto& sn : sides)
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b)
                n += Border(sn.side, std::string(sn.prefix) + sn.start[a] + sn.finish[b], ends[a], ends[b]);
    return n;
}

// layers must be 1 to 3, as it indexes the colour table directly. More layers give a darker plate.
int Waffle(int layers) {
    ArtCanvas c(S, S);
    static const std::uint32_t base[3] = {0xF6C46E, 0xE6A14A, 0xC97E2E};
    Color b = ColorHex(base[layers - 1]);
    Palette p{b, Shade::Lighten(b, 0.45f), Shade::Darken(b, 0.3f), Shade::Darken(b, 0.6f)};
    Field plate = Shape([](float x, float y) { return Sdf::Box(x, y, C, C, 44, 44, 10); });
    ArtStyle::BodyOptions o;
    o.highlight = o.sparkle = false;
    o.shadowDrop = 2;
    o.shadowBlur = 4;
    // Gives outlines of 2, 2.5 and 3 px for one, two and three layers.
    o.outline = 1.5f + layers * 0.5f;
    ArtStyle::Body(c, plate, p, o);
    // Nine pockets centred at 21, 48 and 75 px on each axis. Each is 19 px wide, which leaves 8 px
    // of plate between neighbours.
    for (int gy = -1; gy <= 1; ++gy)
        for (int gx = -1; gx <= 1; ++gx) {
            Field pocket = Shape([=](float x, float y) { return Sdf::Box(x, y, C + gx * 27.0f, C + gy * 27.0f, 9.5f, 9.5f, 3); });
            // The light, slightly larger copy goes down first, so only a thin bright lip of it
            // remains around the pocket.
            c.Fill(pocket.Offset(1.2f), WithAlpha(Shade::Lighten(b, 0.5f), 0.8f));
            c.Fill(pocket, [&](float, float y, float) {
                // Runs from 0 at the pocket's top edge to 1 at its bottom; the darker top makes it
                // look sunken.
                float t = std::clamp((y - (C + gy * 27.0f - 9.5f)) / 19.0f, 0.0f, 1.0f);
                return Shade::Mix(Shade::Darken(b, 0.35f), Shade::Darken(b, 0.12f), t);
            });
        }
    ArtStyle::Register("Items/waffle_" + std::to_string(layers), c, GameArt::kPixelsPerUnit);
    return 1;
}

int Cage() {
    ArtCanvas c(S, S);
    Palette metal = ArtStyle::Make(0xB8C2D4, 0xF4F8FF, 0x6E7A92, 0x343C50);
    // Taking the maximum with the negated inner box cuts a hole, leaving a ring 44 - 37 = 7 px
    // wide.
    Field frame = Shape([](float x, float y) {
        float outer = Sdf::Box(x, y, C, C, 44, 44, 10);
        return std::max(outer, -Sdf::Box(x, y, C, C, 37, 37, 5));
    });
    // Two upright and two level bars, centred at 34 and 62 px. Their ends at 8 and 88 px lie
    // within the ring, so no gap shows where they join it.
    Field bars = Shape([](float x, float y) {
        float d = 1e6f;
        for (float o : {-14.0f, 14.0f}) {
            d = std::min(d, Sdf::Box(x, y, C + o, C, 3, 40));
            d = std::min(d, Sdf::Box(x, y, C, C + o, 40, 3));
        }
        return d;
    });
    ArtStyle::BodyOptions o;
    o.highlight = o.sparkle = false;
    o.outline = 1.8f;
    // Painting bars and frame as one shape gives them a single outline and shadow, with no dark
    // lines across the joints.
    ArtStyle::Body(c, bars.Union(frame), metal, o);
    // A round stud on each of the four bar crossings, painted after the bars and without a shadow
    // of its own.
    for (float bx : {C - 14, C + 14})
        for (float by : {C - 14, C + 14}) {
            ArtStyle::BodyOptions bo;
            bo.shadowAlpha = 0;
            bo.outline = 1.2f;
            bo.sparkle = false;
            ArtStyle::Body(c, Shape([=](float x, float y) { return Sdf::Circle(x, y, bx, by, 5); }), metal, bo);
        }
    ArtStyle::Register("Items/cage_1", c, GameArt::kPixelsPerUnit);
    return 1;
}

int CollectionBox() {
    ArtCanvas c(S, S);
    Field box = Shape([](float x, float y) {
        // Narrows the box downwards: the half width is about 33.3 px at its top (y = 36) and 28 px
        // at its bottom (y = 80).
        float w = 34 - (y - 30) * 0.12f;
        return Sdf::Box(x, y, C, 58, w, 22, 8);
    });
    ArtStyle::Body(c, box, ArtStyle::Make(0xFF8FB8, 0xFFD2E4, 0xD0487E, 0x7E1446));
    Field arrow = Shape([](float x, float y) {
        std::vector<Vec2> head = {{C - 14, 52}, {C + 14, 52}, {C, 70}};
        // The shaft ends at y = 54, 2 px below the top of the head, so the two merge. Taking 1.5
        // off the head's distance enlarges it and rounds its corners.
        return std::min(Sdf::Polygon(x, y, head) - 1.5f, Sdf::Box(x, y, C, 44, 5, 10, 2));
    });
    c.Fill(arrow, Color(1, 1, 1, 0.95f));
    ArtStyle::Register("Items/collectible_box", c, GameArt::kPixelsPerUnit);
    return 1;
}

}  // namespace

namespace GameArt {

// Returns the number of sprites registered: 4 tiles, 36 borders, 3 waffles, the cage and the box,
// 45 in all.
int GenerateBoard() {
    int n = 0;
    // Opaque tiles: the floor is the largest area drawn every frame, and opaque rows are copies.
    n += Tile("TileLayer/LightTile", Color::FromBytes(238, 242, 255), Color::FromBytes(224, 230, 252));
    n += Tile("TileLayer/DarkTile", Color::FromBytes(204, 212, 246), Color::FromBytes(190, 200, 240));
    {
        // Registered without painting, so it stays fully transparent, as a new canvas starts with
        // zero alpha.
        ArtCanvas none(S, S);
        ArtStyle::Register("TileLayer/NoneTile", none, kPixelsPerUnit);
        ArtCanvas mask(S, S);
        mask.Fill(Shape([](float x, float y) { return Sdf::Box(x, y, C, C, C, C); }), Color::white());
        ArtStyle::Register("TileLayer/Mask", mask, kPixelsPerUnit);
        n += 2;
    }
    n += Borders();
    for (int k = 1; k <= 3; ++k) n += Waffle(k);
    n += Cage();
    n += CollectionBox();
    return n;
}

}  // namespace GameArt
