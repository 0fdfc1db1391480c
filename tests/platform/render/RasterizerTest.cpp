/*
 * Draws commands into small in-memory frames and reads the pixels back, comparing them with
 * colours worked out by hand or with a second frame drawn by another route. The fixture tests
 * share one rasterizer whose clip and mask outlast a single draw, so the order of calls within a
 * test matters. The later tests build their own frames to compare limited with whole redraws, the
 * disc shortcut with per-pixel sampling, and flat regions with resampled copies. Commands carry a
 * plain pointer to their picture, so the texture behind it has to stay alive until the draw is
 * done.
 */
#include "platform/render/Rasterizer.h"

#include "platform/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

const Color kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1), kBlack(0, 0, 0, 1);

// GoogleTest builds a new fixture for every test, so a clip or mask left behind by one test cannot
// reach the next.
class RasterizerTest : public ::testing::Test {
protected:
    // Declared before the rasterizer because members are initialised in declaration order and the
    // rasterizer is constructed from this frame.
    Texture frame{64, 64, kBlack};
    Rasterizer r{frame};
    Color At(int x, int y) const { return frame.GetPixel(x, y); }
};

TEST_F(RasterizerTest, OpaquePictureCoversExactlyItsRectangle) {
    auto red = SolidTexture(4, 4, kRed);
    // The far edges are exclusive: columns 10 to 25 and rows 20 to 27 are painted, so 10 + 16 = 26
    // and 20 + 8 = 28 are the first ones left black. The probes stand on both sides of the edges.
    r.Draw(DrawCommand::Picture(red.get(), Rect(10, 20, 16, 8)));
    EXPECT_TRUE(ColorNear(At(10, 20), kRed));
    EXPECT_TRUE(ColorNear(At(25, 27), kRed));
    EXPECT_TRUE(ColorNear(At(9, 20), kBlack));
    EXPECT_TRUE(ColorNear(At(26, 20), kBlack));
    EXPECT_TRUE(ColorNear(At(10, 19), kBlack));
    EXPECT_TRUE(ColorNear(At(10, 28), kBlack));
}

TEST_F(RasterizerTest, AlphaBlendsOverWhatIsBelow) {
    struct Case {
        const char* name;
        Color over;
        float tint;
        Color expected;
    };
    // The expected colour is over x a + below x (1 - a), where a is the picture's alpha times the
    // tint's. Quarter green over blue gives 0.25 green and 0.75 blue; opaque red with a tint of
    // 0.5 blends just as half-transparent red does.
    const Case cases[] = {
        {"half red over blue", Color(1, 0, 0, 0.5f), 1, Color(0.5f, 0, 0.5f, 1)},
        {"tint halves opaque red", kRed, 0.5f, Color(0.5f, 0, 0.5f, 1)},
        {"fully transparent leaves blue", Color(1, 0, 0, 0), 1, kBlue},
        {"quarter green", Color(0, 1, 0, 0.25f), 1, Color(0, 0.25f, 0.75f, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Blending reads what is already in the frame, so each case has to start from plain blue
        // again.
        r.Clear(kBlue);
        auto t = SolidTexture(8, 8, c.over);
        r.Draw(DrawCommand::Picture(t.get(), Rect(0, 0, 8, 8), Color(1, 1, 1, c.tint)));
        EXPECT_TRUE(ColorNear(At(4, 4), c.expected, 0.02f));
    }
}

TEST_F(RasterizerTest, SoftEdgedPictureBlendsItsEdgesAndKeepsItsOpaqueMiddle) {
    auto t = std::make_shared<Texture>(32, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 32; ++x) t->SetPixel(x, y, x < 6 || x >= 26 ? Color(1, 0, 0, 0.5f) : kRed);
    t->Changed();
    // The opaque span of a row is half-open: texels 6 to 25 have full alpha, and 26 is the first
    // soft one after them. The soft edges also make the picture as a whole not opaque.
    EXPECT_EQ(t->opaqueBegin(0), 6);
    EXPECT_EQ(t->opaqueEnd(0), 26);
    EXPECT_FALSE(t->opaque());
    r.Clear(kBlue);
    // Drawn at its own size, so pixel x shows texel x - 10: 12 and 40 read the soft texels 2 and
    // 30, 25 reads the opaque texel 15, and 42 is the first column past the picture.
    r.Draw(DrawCommand::Picture(t.get(), Rect(10, 10, 32, 2)));
    EXPECT_TRUE(ColorNear(At(12, 10), Color(0.5f, 0, 0.5f, 1)));
    EXPECT_TRUE(ColorNear(At(25, 11), kRed));
    EXPECT_TRUE(ColorNear(At(40, 10), Color(0.5f, 0, 0.5f, 1)));
    EXPECT_TRUE(ColorNear(At(42, 10), kBlue));
}

TEST_F(RasterizerTest, FlipAndRotationMovePixelsWhereExpected) {
    // Left half red, right half green.
    auto t = std::make_shared<Texture>(2, 1);
    t->SetPixel(0, 0, kRed);
    t->SetPixel(1, 0, kGreen);
    // Point sampling keeps the border between the two texels hard at x = 10; the stretched picture
    // would otherwise have a band of mixed red and green there.
    t->filterMode = FilterMode::Point;
    t->Changed();

    r.Draw(DrawCommand::Picture(t.get(), Rect(0, 0, 20, 10)));
    EXPECT_TRUE(ColorNear(At(2, 5), kRed));
    EXPECT_TRUE(ColorNear(At(17, 5), kGreen));

    r.Clear(kBlack);
    DrawCommand flipped = DrawCommand::Picture(t.get(), Rect(0, 0, 20, 10));
    // Reads as x = 20 - 20u, y = 10v: the picture fills the same rectangle, but u = 0, the red
    // end, now lies at the right.
    flipped.transform = Affine2D{-20, 0, 0, 10, 20, 0};
    r.Draw(flipped);
    EXPECT_TRUE(ColorNear(At(2, 5), kGreen));
    EXPECT_TRUE(ColorNear(At(17, 5), kRed));

    // Quarter turn: u runs down the screen, v runs left; the red end lands at the top.
    r.Clear(kBlack);
    DrawCommand turned;
    turned.texture = t.get();
    // Reads as x = 40 - 10v, y = 10 + 20u, which covers columns 30 to 39 and rows 10 to 29. Row 13
    // gives u below 0.2, the red half, row 27 gives u above 0.8, the green half, and column 25
    // would need v near 1.5, outside the picture.
    turned.transform = Affine2D{0, 20, -10, 0, 40, 10};
    r.Draw(turned);
    EXPECT_TRUE(ColorNear(At(35, 13), kRed));
    EXPECT_TRUE(ColorNear(At(35, 27), kGreen));
    EXPECT_TRUE(ColorNear(At(25, 20), kBlack));
}

TEST_F(RasterizerTest, ClipRectangleLimitsDrawing) {
    auto red = SolidTexture(4, 4, kRed);
    DrawCommand c = DrawCommand::Picture(red.get(), Rect(0, 0, 64, 64));
    c.clipped = true;
    c.clip = RectInt(8, 8, 8, 8);
    r.Draw(c);
    EXPECT_TRUE(ColorNear(At(8, 8), kRed));
    EXPECT_TRUE(ColorNear(At(15, 15), kRed));
    EXPECT_TRUE(ColorNear(At(16, 15), kBlack));
    EXPECT_TRUE(ColorNear(At(7, 8), kBlack));

    // This clip belongs to the rasterizer, so it confines a command that carries no clip of its
    // own. Pixel (4, 4) is still black to begin with, since the red picture above was held to 8 to
    // 15 in both directions.
    r.SetClip(RectInt(0, 0, 4, 4));
    r.Draw(DrawCommand::Solid(Rect(0, 0, 64, 64), kGreen));
    EXPECT_TRUE(ColorNear(At(3, 3), kGreen));
    EXPECT_TRUE(ColorNear(At(4, 4), kBlack));
}

TEST_F(RasterizerTest, MaskConfinesSpritesInsideOrOutside) {
    auto white = SolidTexture(4, 4, Color::white());
    DrawCommand mask = DrawCommand::Picture(white.get(), Rect(16, 16, 16, 16));
    // The mask is written once for all the cases: it covers 16 to 31 in both directions, and Clear
    // repaints the colours without wiping it. Of the probes, (20, 20) is inside and (40, 40)
    // outside.
    mask.kind = DrawCommand::Kind::MaskWrite;
    r.Draw(mask);

    struct Case {
        MaskInteraction mode;
        bool inside, outside;
    };
    const Case cases[] = {{MaskInteraction::VisibleInsideMask, true, false},
                          {MaskInteraction::VisibleOutsideMask, false, true},
                          {MaskInteraction::None, true, true}};
    auto red = SolidTexture(4, 4, kRed);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        r.Clear(kBlack);
        DrawCommand d = DrawCommand::Picture(red.get(), Rect(0, 0, 64, 64));
        d.mask = c.mode;
        r.Draw(d);
        EXPECT_EQ(ColorNear(At(20, 20), kRed), c.inside);
        EXPECT_EQ(ColorNear(At(40, 40), kRed), c.outside);
        // The scaled and the per-pixel paths agree.
        r.Clear(kBlack);
        // A slant of a thousandth of a pixel moves nothing visibly, but the transform is no longer
        // a plain scaling, so the picture is sampled pixel by pixel.
        d.transform = Affine2D{64, 0.001f, 0, 64, 0, 0};
        r.Draw(d);
        EXPECT_EQ(ColorNear(At(20, 20), kRed), c.inside);
        EXPECT_EQ(ColorNear(At(40, 10), kRed), c.outside);
    }
}

TEST_F(RasterizerTest, MaskFromPictureAlphaFollowsItsShape) {
    // A mask picture whose right half is transparent.
    auto m = std::make_shared<Texture>(2, 1);
    m->SetPixel(0, 0, Color::white());
    m->SetPixel(1, 0, Color::clear());
    m->filterMode = FilterMode::Point;
    m->Changed();
    DrawCommand mask = DrawCommand::Picture(m.get(), Rect(0, 0, 64, 64));
    // The two texels meet at x = 32 on the frame, so column 10 falls on the opaque one and sets
    // the mask, while column 50 falls on the clear one and leaves it at 0.
    mask.kind = DrawCommand::Kind::MaskWrite;
    r.Draw(mask);
    EXPECT_EQ(r.MaskAt(10, 10), 1);
    EXPECT_EQ(r.MaskAt(50, 10), 0);
}

TEST_F(RasterizerTest, FillAmountShowsThePartFromItsOrigin) {
    auto red = SolidTexture(4, 4, kRed);
    struct Case {
        const char* name;
        FillMethod method;
        // The number is read by method: 0 is left, bottom or bottom and 1 is right or top for the
        // horizontal, vertical and radial cases below, while the radial fill from the top uses 2.
        int origin;
        float amount;
        std::pair<int, int> shown, hidden;
    };
    // Rows grow downwards, so a fill from the bottom shows row 50 and hides row 10. A quarter from
    // the right covers 64 x 0.25 = 16 columns, from 48 on: 60 is shown, 40 is not. Going clockwise
    // from the bottom, the first half swept is the left one, so column 16 is shown and 48 hidden.
    const Case cases[] = {
        {"horizontal from left", FillMethod::Horizontal, 0, 0.5f, {10, 30}, {50, 30}},
        {"horizontal from right", FillMethod::Horizontal, 1, 0.25f, {60, 30}, {40, 30}},
        {"vertical from bottom", FillMethod::Vertical, 0, 0.5f, {30, 50}, {30, 10}},
        {"vertical from top", FillMethod::Vertical, 1, 0.5f, {30, 10}, {30, 50}},
        // Clockwise from the top: a quarter is the top-right quadrant.
        {"radial quarter from top", FillMethod::Radial360, 2, 0.25f, {48, 16}, {16, 16}},
        {"radial half from bottom", FillMethod::Radial360, 0, 0.5f, {16, 32}, {48, 32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r.Clear(kBlack);
        DrawCommand d = DrawCommand::Picture(red.get(), Rect(0, 0, 64, 64));
        d.fillMethod = c.method;
        d.fillOrigin = c.origin;
        d.fillAmount = c.amount;
        r.Draw(d);
        EXPECT_TRUE(ColorNear(At(c.shown.first, c.shown.second), kRed));
        EXPECT_TRUE(ColorNear(At(c.hidden.first, c.hidden.second), kBlack));
    }
}

TEST_F(RasterizerTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    // 6x6 picture: a 2-pixel green frame around a red centre.
    auto t = std::make_shared<Texture>(6, 6, kGreen);
    for (int y = 2; y < 4; ++y)
        for (int x = 2; x < 4; ++x) t->SetPixel(x, y, kRed);
    t->filterMode = FilterMode::Point;
    t->Changed();
    DrawCommand d = DrawCommand::Picture(t.get(), Rect(0, 0, 60, 40));
    d.sliced = true;
    d.borderLeft = d.borderRight = d.borderTop = d.borderBottom = 2;
    // The borders are given in texels and scaled to the screen: 2 x 3 = 6. Across the 60-pixel
    // width that leaves 0 to 5 for the left border, 6 to 53 for the middle and 54 to 59 for the
    // right; of the 40 rows the bottom border takes 34 to 39.
    d.borderScale = 3;  // 6-pixel borders on screen
    r.Draw(d);
    EXPECT_TRUE(ColorNear(At(5, 5), kGreen));
    EXPECT_TRUE(ColorNear(At(6, 20), kRed));
    EXPECT_TRUE(ColorNear(At(30, 20), kRed));
    EXPECT_TRUE(ColorNear(At(53, 20), kRed));
    EXPECT_TRUE(ColorNear(At(54, 20), kGreen));
    EXPECT_TRUE(ColorNear(At(30, 35), kGreen));
}

TEST_F(RasterizerTest, DrawingOutsideTheFrameIsHarmless) {
    auto red = SolidTexture(4, 4, kRed);
    r.Draw(DrawCommand::Picture(red.get(), Rect(-100, -100, 50, 50)));
    r.Draw(DrawCommand::Picture(red.get(), Rect(1000, 10, 50, 50)));
    r.Draw(DrawCommand::Picture(red.get(), Rect(10, 10, 0, 0)));
    // Covers the frame and reaches far beyond it. A copy resampled to the full 100000 x 100000
    // would take 40 GB at four bytes a pixel, so the draw has to manage without one.
    DrawCommand huge = DrawCommand::Picture(red.get(), Rect(-50000, -50000, 100000, 100000));
    r.Draw(huge);
    DrawCommand broken = DrawCommand::Picture(red.get(), Rect(0, 0, 10, 10));
    // The green tint turns the red texels black, so if either of the broken commands painted the
    // probed pixel, it would no longer be red.
    broken.color = kGreen;
    broken.transform.tx = std::numeric_limits<float>::quiet_NaN();
    r.Draw(broken);
    // Taken literally, this transform spreads the picture's first corner over the whole frame, yet
    // the red below has to survive.
    broken.transform = Affine2D{1e30f, 0.5f, 0, 1e30f, 0, 0};
    r.Draw(broken);
    EXPECT_TRUE(ColorNear(At(32, 32), kRed));
}

}  // namespace

// A limited redraw must give the very pixels a whole redraw gives inside the limit, and leave
// the rest alone, for every way a command can be drawn.
TEST(RasterizerLimitTest, LimitedDrawMatchesTheWholeDrawInsideAndTouchesNothingOutside) {
    // A picture with soft edges and a gradient, so sampling differences would show.
    auto pic = std::make_shared<Texture>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pic->SetPixel(x, y, Color(x / 15.0f, y / 15.0f, 0.5f, (x == 0 || y == 15) ? 0.4f : 1.0f));
    pic->Changed();
    auto pointPic = std::make_shared<Texture>(16, 16);
    // Copies the 16 x 16 = 256 texels as they are, so the two pictures differ in their filter
    // alone.
    std::copy(pic->pixels(), pic->pixels() + 256, pointPic->pixels());
    pointPic->filterMode = FilterMode::Point;
    pointPic->Changed();

    auto rotated = [](const Texture* t, float angle) {
        DrawCommand c = DrawCommand::Picture(t, Rect(0, 0, 1, 1));
        // The unit square becomes a 37 x 29 rectangle turned about its first corner, which lands
        // at (31.3, 7.7). The angle is in radians.
        const float cs = std::cos(angle), sn = std::sin(angle);
        c.transform = Affine2D{37 * cs, 37 * sn, -29 * sn, 29 * cs, 31.3f, 7.7f};
        return c;
    };
    struct Case {
        const char* name;
        DrawCommand cmd;
    };
    std::vector<Case> cases;
    cases.push_back({"scaled picture", DrawCommand::Picture(pic.get(), Rect(3.4f, 5.6f, 41, 37))});
    cases.push_back({"half-transparent solid", DrawCommand::Solid(Rect(2.5f, 9.5f, 50, 30), Color(0, 1, 0, 0.5f))});
    cases.push_back({"rotated, bilinear", rotated(pic.get(), 0.5f)});
    cases.push_back({"rotated, point", rotated(pointPic.get(), -0.7f)});
    {
        DrawCommand c = rotated(pic.get(), 0.3f);
        c.fillMethod = FillMethod::Radial360;
        c.fillAmount = 0.6f;
        cases.push_back({"radial fill", c});
    }
    {
        DrawCommand c = DrawCommand::Picture(pic.get(), Rect(4, 4, 50, 44));
        c.sliced = true;
        c.borderLeft = c.borderRight = c.borderTop = c.borderBottom = 5;
        c.borderScale = 1.5f;
        cases.push_back({"nine-slice", c});
    }
    {
        DrawCommand c = rotated(pic.get(), 1.1f);
        c.clipped = true;
        c.clip = RectInt(8, 6, 40, 30);
        cases.push_back({"rotated in a clip", c});
    }
    // A box in the interior, a strip of the five top rows and a strip three columns wide cut
    // through the drawings on different sides.
    const RectInt limits[] = {{20, 18, 13, 11}, {0, 0, 64, 5}, {40, 0, 3, 64}};
    for (const Case& c : cases) {
        Texture whole(64, 64, kBlue);
        Rasterizer(whole).Draw(c.cmd);
        for (const RectInt& lim : limits) {
            // A fresh frame per limit: with anything left from an earlier limit, pixels outside
            // the current one would not be plain blue.
            Texture part(64, 64, kBlue);
            Rasterizer pr(part);
            pr.SetLimit(lim);
            pr.Draw(c.cmd);
            int wrong = 0, outside = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    // The raw pixels have to be equal, with no tolerance: where a redrawn area
                    // meets pixels kept from before, even a difference of one step could show as a
                    // seam.
                    if (lim.Contains(x, y)) wrong += part.GetPixelRaw(x, y) != whole.GetPixelRaw(x, y);
                    else outside += part.GetPixelRaw(x, y) != Pixel::FromColor(kBlue);
                }
            EXPECT_EQ(wrong, 0) << c.name << " inside limit " << lim.x << "," << lim.y;
            EXPECT_EQ(outside, 0) << c.name << " outside limit " << lim.x << "," << lim.y;
        }
    }
}

TEST(RasterizerLimitTest, MaskWrittenUnderALimitGatesTheSamePixels) {
    auto disc = std::make_shared<Texture>(20, 20);
    // The disc has a radius of 9 texels about the middle at 9.5; texels beyond it keep the
    // transparent value a new texture starts with.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if ((x - 9.5f) * (x - 9.5f) + (y - 9.5f) * (y - 9.5f) < 81) disc->SetPixel(x, y, kRed);
    disc->Changed();
    auto green = SolidTexture(4, 4, kGreen);
    DrawCommand mask = DrawCommand::Picture(disc.get(), Rect(10, 10, 40, 40));
    mask.kind = DrawCommand::Kind::MaskWrite;
    DrawCommand inside = DrawCommand::Picture(green.get(), Rect(0, 0, 64, 64));
    inside.mask = MaskInteraction::VisibleInsideMask;
    // The limit is set before the mask is cleared and written, so all the steps run under it, as
    // in a partial redraw. A new rasterizer per call keeps one frame's mask out of the other.
    auto draw = [&](Texture& t, const RectInt* lim) {
        Rasterizer r(t);
        if (lim) r.SetLimit(*lim);
        r.ClearMask(RectInt(0, 0, 64, 64));
        r.Draw(mask);
        r.Draw(inside);
    };
    Texture whole(64, 64, kBlack), part(64, 64, kBlack);
    draw(whole, nullptr);
    // Drawn at twice its size, the disc has its middle near (30, 30) and a radius of about 18. The
    // limit covers columns 25 to 54 and rows 5 to 34, so it cuts through the disc.
    const RectInt lim(25, 5, 30, 30);
    draw(part, &lim);
    int greenInside = 0;
    for (int y = lim.y; y < lim.yMax(); ++y)
        for (int x = lim.x; x < lim.xMax(); ++x) {
            ASSERT_EQ(part.GetPixelRaw(x, y), whole.GetPixelRaw(x, y)) << x << "," << y;
            greenInside += ColorNear(part.GetPixel(x, y), kGreen);
        }
    // Two frames left black would match as well, so this makes sure that something was drawn.
    // Pixel (20, 30) below is within the disc but left of the limit, so its blackness comes from
    // the limit and not from the mask.
    EXPECT_GT(greenInside, 100) << "the disc lets the green through";
    EXPECT_TRUE(ColorNear(part.GetPixel(20, 30), kBlack)) << "outside the limit";
}

namespace {

// The largest difference of any channel between two frames.
int MaxChannelDifference(const Texture& a, const Texture& b) {
    // The loops run over the first frame's size, so the second must be at least as large.
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const std::uint32_t p = a.GetPixelRaw(x, y), q = b.GetPixelRaw(x, y);
            // The shifts 0, 8, 16 and 24 take out the four channels, alpha included. They are
            // compared as signed numbers, because unsigned 10 - 12 would wrap round to a huge
            // value.
            for (int s = 0; s < 32; s += 8)
                worst = std::max(worst, std::abs(static_cast<int>((p >> s) & 0xff) - static_cast<int>((q >> s) & 0xff)));
        }
    return worst;
}

}  // namespace

// A whole disc-shaped picture is sampled only inside its disc and its opaque middle is copied
// without blending; the same picture framed by a transparent border in a bigger texture (drawn
// from a source rectangle) goes through the per-pixel path. Both must give the same frame.
TEST(RasterizerDiscTest, TurningDiscMatchesThePerPixelPath) {
    auto disc = DiscTexture(90, 36);
    // 90 texels and a transparent one on either side make 92. Row y of the disc goes to row y + 1,
    // column 1, so its first texel lands at index 1 x 92 + 1 = 93.
    auto framed = std::make_shared<Texture>(92, 92);
    for (int y = 0; y < 90; ++y)
        std::copy(disc->row(y), disc->row(y) + 90, framed->pixels() + static_cast<std::size_t>(y + 1) * 92 + 1);
    framed->Changed();
    // The colour changes along both axes, so a blend with the wrong backdrop pixel would show.
    // Each call returns a new, untouched frame.
    auto backdrop = [] {
        Texture t(128, 128);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) t.SetPixel(x, y, Color(x / 127.0f, 0.5f, y / 127.0f, 1));
        return t;
    };
    struct Case {
        const char* name;
        float degrees, width, height;
        Color tint;
        RectInt clip;  // empty: none
        bool nearest;
    };
    const Case cases[] = {
        {"a slight turn", 3, 90, 90, Color::white(), {}, false},
        {"an eighth of a turn", 45, 90, 90, Color::white(), {}, false},
        {"almost half a turn", 179.5f, 90, 90, Color::white(), {}, false},
        {"shrunk and turned back", -71, 61, 61, Color::white(), {}, false},
        {"enlarged", 200, 150, 150, Color::white(), {}, false},
        {"squeezed into an ellipse", 30, 110, 70, Color::white(), {}, false},
        {"tinted", 120, 90, 90, Color(1, 0.6f, 0.3f, 1), {}, false},
        {"half transparent", 60, 90, 90, Color(1, 1, 1, 0.5f), {}, false},
        {"clipped through its middle", 15, 90, 90, Color::white(), RectInt(30, 50, 60, 25), false},
        {"off the frame's edge", 80, 120, 120, Color::white(), RectInt(-40, -40, 100, 200), false},
        {"nearest while turning fast", 33, 90, 90, Color::white(), {}, true},
        {"nearest, tinted and shrunk", 250, 70, 70, Color(0.5f, 1, 1, 1), {}, true},
    };
    for (const Case& c : cases) {
        const float rad = c.degrees * 3.14159265f / 180, cs = std::cos(rad), sn = std::sin(rad);
        // Centred at (64.3, 63.8) of a 128 x 128 frame, or shifted by the clip case's corner.
        const float cx = c.clip.Empty() || c.clip.x >= 0 ? 64.3f : 20.3f, cy = 63.8f;
        // The last two numbers put the picture's middle, u = v = 0.5, at (cx, cy) by taking half
        // of both sides off the centre. With no turn and 90 x 90 they would be 64.3 - 45 = 19.3
        // and 63.8 - 45 = 18.8.
        const Affine2D m{c.width * cs, c.width * sn, -c.height * sn, c.height * cs,
                         cx - (c.width * cs - c.height * sn) / 2, cy - (c.width * sn + c.height * cs) / 2};
        auto command = [&](const Texture* t, RectInt source) {
            DrawCommand d = DrawCommand::Picture(t, Rect(0, 0, 1, 1), c.tint);
            d.transform = m;
            // An empty source stands for the whole picture. The framed one passes (1, 1, 90, 90),
            // which leaves out its border, so both commands show the same texels under the same
            // transform.
            d.source = source;
            d.nearest = c.nearest;
            if (!c.clip.Empty()) {
                d.clipped = true;
                d.clip = c.clip;
            }
            return d;
        };
        Texture fast = backdrop(), reference = backdrop();
        Rasterizer(fast).Draw(command(disc.get(), {}));
        Rasterizer(reference).Draw(command(framed.get(), RectInt(1, 1, 90, 90)));
        // Nearest sampling may pick the neighbouring texel where a sample lies on a texel edge.
        EXPECT_LE(MaxChannelDifference(fast, reference), c.nearest ? 255 : 1) << c.name;
        // A neighbouring texel can have any colour, so 255 above sets no bound for nearest
        // sampling. What is limited instead is the number of differing pixels: 40 of 128 x 128 =
        // 16384.
        if (c.nearest) {
            int differing = 0;
            for (int y = 0; y < 128; ++y)
                for (int x = 0; x < 128; ++x) differing += fast.GetPixelRaw(x, y) != reference.GetPixelRaw(x, y);
            EXPECT_LE(differing, 40) << c.name;
        }
        // The disc was drawn at all, and the backdrop outside it stays as it was.
        EXPECT_NE(fast.GetPixelRaw(static_cast<int>(cx), static_cast<int>(cy)), backdrop().GetPixelRaw(static_cast<int>(cx), static_cast<int>(cy)))
            << c.name;
        // This corner is about 89 pixels from the usual centre, while the largest disc reaches
        // about 42 / 90 x 150 = 70.
        EXPECT_EQ(fast.GetPixelRaw(127, 0), backdrop().GetPixelRaw(127, 0)) << c.name;
    }
}

TEST(RasterizerDiscTest, DiscRadiiFollowTheTexelsAndTheirChanges) {
    auto disc = DiscTexture(90, 36);
    EXPECT_NEAR(disc->radii().inner, 36, 1);
    EXPECT_NEAR(disc->radii().outer, 42, 1);
    disc->SetPixel(45, 20, Color(1, 1, 1, 0.5f));  // a soft texel near the middle
    disc->Changed();
    // The middle of 90 texels is at 44.5, so the soft texel in row 20 is 24.5 away and now bounds
    // the opaque disc. The radii had already been read for the former texels, so Changed() has to
    // come before they are read again.
    EXPECT_NEAR(disc->radii().inner, 24.5f, 1);
    Texture empty(10, 10);
    EXPECT_LT(empty.radii().inner, 1);  // no texel is opaque
    EXPECT_EQ(empty.radii().outer, 0);
    Texture full(10, 6, Color::white());
    EXPECT_NEAR(full.radii().inner, 3, 0.01f);  // beyond its sides nothing is opaque
    // The outer radius goes to the centre of the farthest visible texel, 4.5 across and 2.5 down
    // from the middle, or about 5.15. The inner one is half the shorter side, 6 / 2 = 3.
    EXPECT_NEAR(full.radii().outer, std::sqrt(4.5f * 4.5f + 2.5f * 2.5f), 0.01f);
}

namespace {

// A region of one colour drawn stretched gives what its resampled copy would, without making one.
TEST(RasterizerUniformTest, StretchedFlatRegionMatchesItsResampledCopyAndKeepsNone) {
    struct Case {
        const char* name;
        int side;      // the source picture, all one colour
        Color colour;
        Rect at;       // where it is drawn (a negative width flips it)
        float tint;
        FilterMode filter;
    };
    const Case cases[] = {
        {"one pixel over the whole frame", 1, Color(0.2f, 0.1f, 0.05f, 0.6f), Rect(0, 0, 64, 64), 1, FilterMode::Bilinear},
        {"opaque, grown", 4, Color(0.9f, 0.4f, 0.1f, 1), Rect(3, 5, 41, 29), 1, FilterMode::Bilinear},
        {"soft, shrunk and tinted", 40, Color(0.3f, 0.8f, 0.5f, 0.5f), Rect(7, 2, 13, 9), 0.6f, FilterMode::Bilinear},
        {"flipped, point-sampled", 3, Color(0.1f, 0.2f, 0.9f, 0.8f), Rect(50, 10, -37, 44), 1, FilterMode::Point},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto flat = SolidTexture(c.side, c.side, c.colour);
        flat->filterMode = c.filter;
        const Color tint(1, 1, 1, c.tint);
        Texture got(64, 64, Color(0.5f, 0, 0.5f, 1));
        Texture want(64, 64, Color(0.5f, 0, 0.5f, 1));
        // The count is asked of the class and not of one texture, so the test compares it before
        // and after the draw instead of expecting zero. It is checked before the reference copy
        // below is made and drawn.
        const std::size_t copies = Texture::ScaledCacheBytes();
        Rasterizer(got).Draw(DrawCommand::Picture(flat.get(), c.at, tint));
        EXPECT_EQ(Texture::ScaledCacheBytes(), copies);

        // The reference: the copy made by hand and drawn at its own size.
        const int w = static_cast<int>(std::lround(std::fabs(c.at.width)));
        const int h = static_cast<int>(std::lround(std::fabs(c.at.height)));
        auto copy = std::make_shared<Texture>(w, h);
        copy->filterMode = c.filter;
        ResampleTexture(*flat, RectInt(0, 0, c.side, c.side), *copy);
        Rasterizer(want).Draw(DrawCommand::Picture(copy.get(), c.at, tint));
        EXPECT_TRUE(std::equal(got.pixels(), got.pixels() + 64 * 64, want.pixels()));
    }
}

// A nine-slice panel with a flat middle resamples only its borders.
TEST(RasterizerUniformTest, SlicedPanelWithAFlatMiddleCopiesOnlyItsBorders) {
    auto t = std::make_shared<Texture>(12, 12, Color(0.8f, 0.7f, 0.2f, 1));
    // The border texels form a gradient on purpose: were they of one colour too, they could be
    // stretched without a copy and the byte count below would not hold.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (x < 3 || x >= 9 || y < 3 || y >= 9) t->SetPixel(x, y, Color((x * 20) / 255.0f, (y * 20) / 255.0f, 0.3f, 1));
    t->Changed();
    Texture frame(64, 64, kBlack);
    DrawCommand d = DrawCommand::Picture(t.get(), Rect(2, 2, 60, 50));
    d.sliced = true;
    d.borderLeft = d.borderRight = d.borderTop = d.borderBottom = 3;
    d.borderScale = 2;
    // Cleared before the count is read, so that the difference is what this one draw adds.
    t->ClearScaledCache();
    const std::size_t before = Texture::ScaledCacheBytes();
    Rasterizer(frame).Draw(d);
    // Borders 6 pixels on screen: four corners, four edges; the 48 x 38 middle needs no copy.
    const std::size_t borders = (4 * 6 * 6 + 2 * 6 * 38 + 2 * 48 * 6) * 4;
    // The corners take 144 pixels, the side edges 456 and the top and bottom edges 576: 1176
    // pixels of four bytes, or 4704 bytes. Copying the middle as well would add 48 x 38 x 4 =
    // 7296.
    EXPECT_EQ(Texture::ScaledCacheBytes() - before, borders);
    EXPECT_TRUE(ColorNear(frame.GetPixel(30, 25), Color(0.8f, 0.7f, 0.2f, 1), 0.01f));
    // The panel starts at 2 and its border is 6 wide, so (8, 8) is the first pixel of the middle;
    // it must show the flat colour with nothing of the border mixed in.
    EXPECT_TRUE(ColorNear(frame.GetPixel(8, 8), Color(0.8f, 0.7f, 0.2f, 1), 0.01f));
}

}  // namespace
