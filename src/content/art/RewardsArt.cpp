// Art of the reward screens: the free-coin offers' video card, the coin shower behind a won reward.
#include "content/art/ArtStyle.h"
#include "content/art/GameArt.h"
#include "platform/render/Color.h"

#include <cmath>
#include <algorithm>
#include <functional>
#include <string>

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

// The lucky wheel: twelve candy wedges in a golden rim whose studs light in turn (two pictures), and
// its pointer. The prizes are laid over the wedges as pictures of their own.
int Wheel(int picture) {
    const int size = 520;
    const float mid = size / 2.0f;
    ArtCanvas c(size, size);
    const Palette rim = ArtStyle::Make(0xFFB52A, 0xFFF0A0, 0xD07800, 0x7A3E00);
    ArtStyle::Body(c, Shape(size, size, [=](float x, float y) { return Sdf::Circle(x, y, mid, mid, 252); }), rim);
    const std::uint32_t colours[] = {0xFF6FA8, 0xFFD45A, 0x6FC8FF, 0x9BE06A, 0xC08CFF, 0xFF9A5A};
    for (int i = 0; i < 12; ++i) {
        // Wedge i is centred 30 * i degrees clockwise from the top.
        const float a0 = (30.0f * i - 15) * 3.14159265f / 180, a1 = (30.0f * i + 15) * 3.14159265f / 180;
        Field wedge = Shape(size, size, [=](float x, float y) {
            float dx = x - mid, dy = mid - y;
            float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dx, dy);
            if (a < a0 - 0.5f) a += 6.2831853f;
            float inside = std::max(a0 - a, a - a1) * r;
            return std::max({r - 222, inside + 1.5f});
        });
        const std::uint32_t base = colours[i % 6];
        c.Fill(wedge, [=](float x, float y, float) {
            float r = std::sqrt((x - mid) * (x - mid) + (y - mid) * (y - mid)) / 222;
            return Shade::Mix(ColorHex(base), ColorHex(0xFFFFFF), 0.35f * (1 - r));
        });
    }
    for (int i = 0; i < 24; ++i) {
        const float a = i * 3.14159265f / 12;
        const bool lit = (i % 2) == picture;
        Field stud = Shape(size, size, [=](float x, float y) {
            return Sdf::Circle(x, y, mid + 237 * std::sin(a), mid - 237 * std::cos(a), 7);
        });
        c.Fill(stud, lit ? ColorHex(0xFFFFF0) : ColorHex(0xB06000), 1.5f);
    }
    ArtStyle::Body(c, Shape(size, size, [=](float x, float y) { return Sdf::Circle(x, y, mid, mid, 40); }), rim);
    ArtStyle::Register("Rewards/wheel_" + std::to_string(picture), c);
    return 1;
}

int WheelPointer() {
    ArtCanvas c(96, 120);
    Field f = Shape(96, 120, [](float x, float y) {
        return std::min(Sdf::Circle(x, y, 48, 40, 32), Sdf::Polygon(x, y, {{22, 56}, {74, 56}, {48, 112}}) - 2);
    });
    ArtStyle::Body(c, f, ArtStyle::Candy(5));
    c.Fill(Shape(96, 120, [](float x, float y) { return Sdf::Circle(x, y, 48, 40, 12); }), Color::white());
    ArtStyle::Register("Rewards/wheel_pointer", c);
    return 1;
}

}  // namespace

namespace GameArt {

int GenerateRewards() {
    return VideoCard() + CoinBurst() + CoinPile() + ClaimedMark() + Wheel(0) + Wheel(1) + WheelPointer();
}

}  // namespace GameArt
