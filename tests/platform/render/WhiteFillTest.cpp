// A stretched all-white picture is drawn as a fill of its tint: the same pixels as the picture
// path, without a resampled copy.
#include "platform/render/Rasterizer.h"
#include "platform/render/RenderQueue.h"

#include "platform/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A frame with something under the picture, so blending and masks show.
Texture Patterned() {
    Texture t(64, 48);
    // 7 shares no factor with 64, nor 5 with 48, so each column has its own red and each row its
    // own green. A picture drawn one pixel off therefore changes the result.
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            t.SetPixel(x, y, Color((x * 7 % 64) / 63.0f, (y * 5 % 48) / 47.0f, ((x + y) % 3) / 2.0f, 1));
    t.Changed();
    return t;
}

// The frame after the command, drawn through `draw`; a mask of the middle is written first.
template <class Draw>
Texture Drawn(const DrawCommand& cmd, Draw draw) {
    Texture frame = Patterned();
    Rasterizer r(frame);
    // The command keeps a plain pointer to the texture, so `block` has to live until the mask is
    // drawn.
    auto block = SolidTexture(2, 2, Color::white());
    // The mask covers x 20 to 44 and y 12 to 32 of the 64 x 48 frame, leaving room on all sides
    // for the commands that draw outside it.
    DrawCommand mask = DrawCommand::Picture(block.get(), Rect(20, 12, 24, 20));
    mask.kind = DrawCommand::Kind::MaskWrite;
    r.Draw(mask);
    draw(r, cmd);
    return frame;
}

// Raw values are compared without a tolerance, so one step in one channel counts. Both textures
// must have the same size, as the loops follow `a`.
int DifferentPixels(const Texture& a, const Texture& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.GetPixelRaw(x, y) != b.GetPixelRaw(x, y);
    return n;
}

TEST(WhiteFillTest, AStretchedWhitePictureGivesThePicturesPixelsWithoutAResampledCopy) {
    auto white = SolidTexture(4, 4, Color::white());
    ASSERT_TRUE(white->allWhite());
    struct Case {
        std::string name;
        DrawCommand cmd;
    };
    std::vector<Case> cases;
    // `change` adjusts the command before it is stored. The stored copy still points to `white`,
    // which outlives the list.
    auto add = [&](std::string name, Rect at, Color tint, auto&& change) {
        DrawCommand c = DrawCommand::Picture(white.get(), at, tint);
        change(c);
        cases.push_back({std::move(name), c});
    };
    auto same = [](DrawCommand&) {};
    add("opaque, whole pixels", Rect(3, 4, 40, 30), Color::white(), same);
    // The left edge lies exactly on a half pixel and the top one just short of it, where a
    // different rounding in the two paths would move a whole column or row.
    add("opaque, half pixels", Rect(2.5f, 3.49f, 40.5f, 29.51f), Color::white(), same);
    // Runs from -10.3 to 79.9 and from -7.6 to 63.1, past the frame on all four sides.
    add("a dimming cover", Rect(-10.3f, -7.6f, 90.2f, 70.7f), Color(0, 0, 0, 0.6f), same);
    add("coloured and see-through", Rect(5.2f, 6.7f, 33.3f, 21.4f), Color(0.9f, 0.3f, 0.1f, 0.45f), same);
    add("almost clear", Rect(1, 1, 30, 30), Color(1, 1, 1, 0.01f), same);
    // A negative size puts the second corner to the left and above: x runs from 50.4 back to 13.2
    // and y from 40.6 back to 15.5.
    add("flipped", Rect(50.4f, 40.6f, -37.2f, -25.1f), Color(0.2f, 0.8f, 0.4f, 0.7f), same);
    add("a part of the picture", Rect(7, 9, 21.7f, 17.2f), Color::white(),
        [](DrawCommand& c) { c.source = RectInt(1, 1, 2, 3); });
    add("inside the mask", Rect(10.6f, 5.5f, 44, 33), Color(0.5f, 0.5f, 1, 0.8f),
        [](DrawCommand& c) { c.mask = MaskInteraction::VisibleInsideMask; });
    add("outside the mask", Rect(10.6f, 5.5f, 44, 33), Color(0.5f, 0.5f, 1, 1),
        [](DrawCommand& c) { c.mask = MaskInteraction::VisibleOutsideMask; });
    add("clipped", Rect(0.7f, 0.2f, 60, 45), Color(1, 1, 1, 0.5f), [](DrawCommand& c) {
        c.clipped = true;
        c.clip = RectInt(12, 8, 30, 17);
    });
    for (const Case& c : cases) {
        // A copy left by the previous case would hide a resample, because reusing it adds no
        // bytes. The two mask cases share one rectangle, for example.
        white->ClearScaledCache();
        const std::size_t before = Texture::ScaledCacheBytes();
        // The fill goes first, since the picture path may add the very copy that the byte count
        // must not show.
        const Texture fill = Drawn(c.cmd, [](Rasterizer& r, const DrawCommand& d) { DrawCommandInto(r, d); });
        EXPECT_EQ(Texture::ScaledCacheBytes(), before) << c.name;
        const Texture picture = Drawn(c.cmd, [](Rasterizer& r, const DrawCommand& d) { r.Draw(d); });
        EXPECT_EQ(DifferentPixels(fill, picture), 0) << c.name;
        // Guards the equality above, which would also hold if both paths left the frame untouched.
        EXPECT_NE(DifferentPixels(fill, Patterned()), 0) << c.name << ": drew nothing";
    }
}

// Pictures that are not all white, or white ones turned or filled part-way, keep the picture path.
TEST(WhiteFillTest, OtherPicturesAreDrawnAsPictures) {
    auto grey = SolidTexture(4, 4, Color(0.5f, 0.5f, 0.5f, 1));
    auto white = SolidTexture(4, 4, Color::white());
    auto edited = SolidTexture(4, 4, Color::white());
    edited->SetPixel(1, 1, Color(1, 0, 0, 1));  // written by hand, Changed() not called yet
    DrawCommand turned = DrawCommand::Picture(white.get(), Rect(0, 0, 1, 1));
    // Turns and scales the unit square to sides of about 23.3 pixels, the root of 20 x 20 + 12 x
    // 12, so its edges no longer follow rows and columns.
    turned.transform = Affine2D{20, 12, -12, 20, 30, 4};
    DrawCommand half = DrawCommand::Picture(white.get(), Rect(4.3f, 5.6f, 40, 30));
    half.fillMethod = FillMethod::Radial360;
    // A plain fill would paint the whole rectangle instead of 0.4 of the circle, so taking the
    // wrong path changes pixels.
    half.fillAmount = 0.4f;
    const std::vector<std::pair<std::string, DrawCommand>> cases = {
        {"grey", DrawCommand::Picture(grey.get(), Rect(3.4f, 2.6f, 41, 33))},
        {"edited by hand", DrawCommand::Picture(edited.get(), Rect(3.4f, 2.6f, 41, 33))},
        {"turned", turned},
        {"a radial fill", half},
    };
    // SetPixel alone must be enough to end the all-white answer, or the red pixel would be lost
    // under a fill.
    EXPECT_FALSE(edited->allWhite());
    for (const auto& [name, cmd] : cases) {
        const Texture fill = Drawn(cmd, [](Rasterizer& r, const DrawCommand& d) { DrawCommandInto(r, d); });
        const Texture picture = Drawn(cmd, [](Rasterizer& r, const DrawCommand& d) { r.Draw(d); });
        EXPECT_EQ(DifferentPixels(fill, picture), 0) << name;
    }
    // Changed() has to look at the pixels again in both directions: still not white with the red
    // pixel, white once it is painted over.
    edited->Changed();
    EXPECT_FALSE(edited->allWhite());
    edited->SetPixel(1, 1, Color::white());
    edited->Changed();
    EXPECT_TRUE(edited->allWhite());
}

}  // namespace
