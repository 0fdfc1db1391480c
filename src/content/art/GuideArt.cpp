/*
 * Paints the guide and tutorial pictures from signed distance functions, which are negative inside
 * a shape. Each function becomes a Field, fields are filled onto a canvas from back to front, and
 * the finished canvas is registered under a name. Generate draws the level patterns first and the
 * tutorial pieces after them. Names builds its list with the same helper that Draw registers
 * under, so the two agree, but it draws nothing itself.
 */
#include "content/art/GuideArt.h"

#include "content/art/ArtStyle.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// The grid takes 5 * 70 = 350 by 3 * 70 = 210 pixels, which leaves margins of 35 and 45 inside the
// card picture.
constexpr int kW = 420, kH = 300;
constexpr int kCols = 5, kRows = 3;
constexpr float kCell = 70;

// One per level, in level order. A table row left out would still compile, as colour 0 with no lit
// cells.
struct Pattern {
    int colour;                              // 1 blue .. 6 yellow
    std::vector<std::pair<int, int>> cells;  // (column, row) of the lit pieces
};

// What each opening level teaches: three, a column, four, an L, five, a square, a pair to swap.
const Pattern kPatterns[GuideArt::kPictureCount] = {
    {5, {{1, 1}, {2, 1}, {3, 1}}},
    {1, {{2, 0}, {2, 1}, {2, 2}}},
    {2, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
    {4, {{1, 0}, {1, 1}, {1, 2}, {2, 2}, {3, 2}}},
    {6, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
    {3, {{1, 0}, {2, 0}, {1, 1}, {2, 1}}},
    {5, {{2, 1}, {3, 1}}},
};

std::string NameOf(int index) { return "Guide/level_" + std::to_string(index + 1); }

// The index is not checked and must be 0 to kPictureCount - 1.
void Draw(int index) {
    const Pattern& p = kPatterns[index];
    ArtCanvas c(kW, kH);
    Field card = Field::Make(kW, kH, [](float x, float y) { return Sdf::Box(x, y, kW / 2.0f, kH / 2.0f, kW / 2.0f - 8, kH / 2.0f - 8, 28); });
    c.Shadow(card, 4, 8, 0.35f);
    c.Fill(card, Color::FromBytes(255, 244, 250));
    // The absolute distance minus 3 turns the card's filled box into a 6 pixel band along its
    // edge. The box must match the card's, or the band leaves the edge.
    Field rim = Field::Make(kW, kH, [](float x, float y) {
        return std::fabs(Sdf::Box(x, y, kW / 2.0f, kH / 2.0f, kW / 2.0f - 8, kH / 2.0f - 8, 28)) - 3;
    });
    c.Fill(rim, Color::FromBytes(214, 120, 170));

    // Centre of the top left cell: 35 + 35 = 70 across and 45 + 35 = 80 down. Column 4 is then
    // centred at 350.
    float left = (kW - kCols * kCell) / 2 + kCell / 2, top = (kH - kRows * kCell) / 2 + kCell / 2;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col) {
            bool lit = false;
            for (auto [x, y] : p.cells) lit = lit || (x == col && y == row);
            float cx = left + col * kCell, cy = top + row * kCell;
            Field piece = Field::Make(kW, kH, [cx, cy](float x, float y) { return Sdf::Circle(x, y, cx, cy, kCell * 0.36f); });
            if (lit) {
                // Radius 33.6 against the piece's 25.2, and filled first, so only a ring shows
                // around the piece.
                Field glow = Field::Make(kW, kH, [cx, cy](float x, float y) { return Sdf::Circle(x, y, cx, cy, kCell * 0.48f); });
                c.Fill(glow, Color(1.0f, 0.92f, 0.4f, 0.8f), 8);
                ArtStyle::Body(c, piece, ArtStyle::Candy(p.colour));
            } else {
                c.Fill(piece, Color(0.72f, 0.66f, 0.78f, 0.55f));
            }
        }
    ArtStyle::Register(NameOf(index), c);
}

// The tutorial's pieces: the lit cell's square (a mask hole in the shade, one cell across at 100
// pixels a unit), its outline, the hand that taps and swipes, and the card's arrow.
int DrawTutorialArt() {
    const float cell = 96;
    {
        ArtCanvas c(96, 96);
        // Half size 48 - 2 = 46 keeps a 2 pixel clear margin around the square.
        Field sq = Field::Make(96, 96, [cell](float x, float y) { return Sdf::Box(x, y, 48, 48, cell / 2 - 2, cell / 2 - 2, 12); });
        c.Fill(sq, Color(1, 1, 1, 1));
        ArtStyle::Register(GuideArt::kSquare, c);
    }
    {
        ArtCanvas c(104, 104);
        Field rim = Field::Make(104, 104, [](float x, float y) { return std::fabs(Sdf::Box(x, y, 52, 52, 47, 47, 13)) - 3.5f; });
        c.Fill(rim, Color::FromBytes(255, 236, 120), 1.5f);
        ArtStyle::Register(GuideArt::kOutline, c);
    }
    {
        // A white glove pointing up; the fingertip is the picture's pivot, so it lands on the spot.
        constexpr int W = 96, H = 120;
        // The minimum of the distances is the union of the parts. The finger's capsule ends at y =
        // 14 - 11 = 3, just below the picture's top.
        auto glove = [](float x, float y) {
            float finger = Sdf::Capsule(x, y, 38, 14, 38, 62, 11);
            float palm = Sdf::Box(x, y, 52, 84, 28, 26, 14);
            float thumb = Sdf::Capsule(x, y, 26, 80, 12, 62, 9);
            float knuckles = std::min(Sdf::Capsule(x, y, 58, 50, 58, 64, 10), Sdf::Capsule(x, y, 76, 56, 76, 68, 9));
            return std::min({finger, palm, thumb, knuckles});
        };
        for (bool down : {false, true}) {
            // Mirrors top to bottom only, so the thumb stays on the same side in both hands.
            auto at = [down](float y) { return down ? H - y : y; };
            ArtCanvas c(W, H);
            Field shape = Field::Make(W, H, [glove, at](float x, float y) { return glove(x, at(y)); });
            c.Shadow(shape, 3, 5, 0.35f);
            // Grown by 3 pixels and filled before the white glove, which leaves a dark outline.
            Field edge = Field::Make(W, H, [glove, at](float x, float y) { return glove(x, at(y)) - 3; });
            c.Fill(edge, Color::FromBytes(70, 40, 90));
            c.Fill(shape, Color::FromBytes(255, 255, 255));
            Field cuff = Field::Make(W, H, [at](float x, float y) { return Sdf::Box(x, at(y), 52, 110, 26, 7, 4); });
            c.Fill(cuff, Color::FromBytes(235, 90, 140));
            // The pivot is a fraction counted from the bottom, while y in the shapes counts from
            // the top. It sits 4 pixels in from the fingertip's end: 1 - 4/120 for the hand
            // pointing up, 4/120 for the one pointing down. Moving the finger means changing these
            // too.
            ArtStyle::Register(down ? GuideArt::kHandDown : GuideArt::kHand, c, 100, 38.0f / W, down ? 4.0f / H : 1 - 4.0f / H);
        }
    }
    {
        constexpr int W = 64, H = 84;
        ArtCanvas c(W, H);
        // The shaft runs from y = 2 to 42 and overlaps the head, which starts at 40, so no seam
        // shows.
        Field arrow = Field::Make(W, H, [](float x, float y) {
            std::vector<Vec2> head = {{4, 40}, {60, 40}, {32, 80}};
            return std::min(Sdf::Polygon(x, y, head), Sdf::Box(x, y, 32, 22, 12, 20, 4));
        });
        c.Shadow(arrow, 3, 5, 0.3f);
        // The arrow's shape again, 2.5 pixels larger; change both together.
        Field rim = Field::Make(W, H, [](float x, float y) {
            std::vector<Vec2> head = {{4, 40}, {60, 40}, {32, 80}};
            return std::min(Sdf::Polygon(x, y, head), Sdf::Box(x, y, 32, 22, 12, 20, 4)) - 2.5f;
        });
        c.Fill(rim, Color::FromBytes(120, 30, 70));
        c.Fill(arrow, Color::FromBytes(255, 120, 170));
        ArtStyle::Register(GuideArt::kArrow, c);
    }
    // Must equal the number of Register calls above; the glove loop makes two of them.
    return 5;
}

}  // namespace

namespace GuideArt {

const std::vector<std::string>& Names() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 0; i < kPictureCount; ++i) n.push_back(NameOf(i));
        return n;
    }();
    return names;
}

int Generate() {
    for (int i = 0; i < kPictureCount; ++i) Draw(i);
    return kPictureCount + DrawTutorialArt();
}

}  // namespace GuideArt
