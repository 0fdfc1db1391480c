// Art of the reward screens: the free-coin offers' video card, the coin shower behind a won reward.
#include "content/art/ArtStyle.h"
#include "content/art/GameArt.h"
#include "platform/render/Color.h"

#include <cmath>
#include <functional>

namespace {

template <class F>
Field Shape(int w, int h, F&& f) { return Field::Make(w, h, std::forward<F>(f)); }

const Palette kGold = ArtStyle::Make(0xFFCC2A, 0xFFF4A8, 0xE08600, 0x8E4E00);

void SmallCoin(ArtCanvas& c, int size, float cx, float cy, float r) {
    ArtStyle::Body(c, Shape(size, size, [=](float x, float y) { return Sdf::Circle(x, y, cx, cy, r); }), kGold);
    Field star = Shape(size, size, [=](float x, float y) { return Sdf::Polygon(x, y, Sdf::Star(cx, cy + 1, r * 0.45f, r * 0.2f, 5)) - 0.5f; });
    c.Fill(star, kGold.light);
}

// A candy-coloured screen with a play mark and a coin at its corner: the picture of a video offer.
int VideoCard() {
    ArtCanvas c(160, 128);
    Field frame = Shape(160, 128, [](float x, float y) { return Sdf::Box(x, y, 74, 66, 64, 50, 16); });
    ArtStyle::Body(c, frame, ArtStyle::Candy(4));
    Field screen = Shape(160, 128, [](float x, float y) { return Sdf::Box(x, y, 74, 66, 50, 37, 9); });
    c.Fill(screen, [](float, float y, float) { return Shade::Mix(ColorHex(0x7FD3FF), ColorHex(0x3A6FD8), y / 128.0f); });
    Field play = Shape(160, 128, [](float x, float y) { return Sdf::Polygon(x, y, {{62, 46}, {94, 66}, {62, 86}}) - 3; });
    c.Fill(play.Shift(0, 2), Color(0.1f, 0.05f, 0.3f, 0.4f), 2);
    c.Fill(play, Color::white());
    SmallCoin(c, 160, 130, 100, 22);
    ArtStyle::Register("Rewards/video_card", c);
    return 1;
}

// A soft golden burst ringed with coins and sparkles, drawn behind the won items.
int CoinBurst() {
    const int size = 320;
    const float mid = size / 2.0f;
    ArtCanvas c(size, size);
    Field rays = Shape(size, size, [=](float x, float y) {
        float dx = x - mid, dy = y - mid;
        float a = std::atan2(dy, dx), r = std::sqrt(dx * dx + dy * dy);
        float wedge = std::fabs(std::sin(a * 8)) * r * 0.35f;
        return std::max(r - 150, wedge - 8);
    });
    c.Fill(rays, [=](float x, float y, float) {
        float r = std::sqrt((x - mid) * (x - mid) + (y - mid) * (y - mid)) / 150.0f;
        return WithAlpha(ColorHex(0xFFE27A), 0.55f * (1 - r));
    }, 6);
    // Coins above and below the row of items, sparkles at its ends.
    for (int i = 0; i < 10; ++i) {
        float a = float(i) * 6.2831853f / 10 + 0.3f, rr = i % 2 ? 140.0f : 124.0f;
        if (std::fabs(std::sin(a)) < 0.6f) {
            Field spark = Shape(size, size, [=](float x, float y) {
                return Sdf::Polygon(x, y, Sdf::Star(mid + rr * std::cos(a), mid + rr * std::sin(a), 12, 3, 4));
            });
            c.Fill(spark, Color::white(), 1.5f);
        } else {
            SmallCoin(c, size, mid + rr * std::cos(a), mid + rr * std::sin(a), 12);
        }
    }
    ArtStyle::Register("Rewards/coin_burst", c);
    return 1;
}

// A little heap of coins: a day's prize.
int CoinPile() {
    ArtCanvas c(128, 112);
    const float spots[][3] = {{40, 78, 22}, {88, 78, 22}, {64, 84, 24}, {52, 52, 21}, {78, 50, 21}, {64, 28, 20}};
    for (const auto& s : spots) SmallCoin(c, 128, s[0], s[1], s[2]);
    ArtStyle::Register("Rewards/coin_pile", c);
    return 1;
}

// The green tick on a claimed day.
int ClaimedMark() {
    ArtCanvas c(96, 96);
    ArtStyle::Body(c, Shape(96, 96, [](float x, float y) { return Sdf::Circle(x, y, 48, 48, 40); }),
                   ArtStyle::Make(0x52CC3A, 0xBEF58A, 0x2A8E1A, 0x125008));
    Field tick = Shape(96, 96, [](float x, float y) {
        return std::min(Sdf::Capsule(x, y, 28, 50, 42, 64, 6), Sdf::Capsule(x, y, 42, 64, 70, 34, 6));
    });
    c.Fill(tick.Shift(0, 2), Color(0.05f, 0.2f, 0.05f, 0.4f), 2);
    c.Fill(tick, Color::white());
    ArtStyle::Register("Rewards/claimed", c);
    return 1;
}

}  // namespace

namespace GameArt {

int GenerateRewards() { return VideoCard() + CoinBurst() + CoinPile() + ClaimedMark(); }

}  // namespace GameArt
