#include "content/art/GuideArt.h"

#include "content/art/ArtStyle.h"

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kW = 420, kH = 300;
constexpr int kCols = 5, kRows = 3;
constexpr float kCell = 70;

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

void Draw(int index) {
    const Pattern& p = kPatterns[index];
    ArtCanvas c(kW, kH);
    Field card = Field::Make(kW, kH, [](float x, float y) { return Sdf::Box(x, y, kW / 2.0f, kH / 2.0f, kW / 2.0f - 8, kH / 2.0f - 8, 28); });
    c.Shadow(card, 4, 8, 0.35f);
    c.Fill(card, Color::FromBytes(255, 244, 250));
    Field rim = Field::Make(kW, kH, [](float x, float y) {
        return std::fabs(Sdf::Box(x, y, kW / 2.0f, kH / 2.0f, kW / 2.0f - 8, kH / 2.0f - 8, 28)) - 3;
    });
    c.Fill(rim, Color::FromBytes(214, 120, 170));

    float left = (kW - kCols * kCell) / 2 + kCell / 2, top = (kH - kRows * kCell) / 2 + kCell / 2;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col) {
            bool lit = false;
            for (auto [x, y] : p.cells) lit = lit || (x == col && y == row);
            float cx = left + col * kCell, cy = top + row * kCell;
            Field piece = Field::Make(kW, kH, [cx, cy](float x, float y) { return Sdf::Circle(x, y, cx, cy, kCell * 0.36f); });
            if (lit) {
                Field glow = Field::Make(kW, kH, [cx, cy](float x, float y) { return Sdf::Circle(x, y, cx, cy, kCell * 0.48f); });
                c.Fill(glow, Color(1.0f, 0.92f, 0.4f, 0.8f), 8);
                ArtStyle::Body(c, piece, ArtStyle::Candy(p.colour));
            } else {
                c.Fill(piece, Color(0.72f, 0.66f, 0.78f, 0.55f));
            }
        }
    ArtStyle::Register(NameOf(index), c);
}

}  // namespace

namespace GuideArt {

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 0; i < kPictureCount; ++i) n.push_back(NameOf(i));
        return n;
    }();
    return names;
}

int Generate() {
    for (int i = 0; i < kPictureCount; ++i) Draw(i);
    return kPictureCount;
}

}  // namespace GuideArt
