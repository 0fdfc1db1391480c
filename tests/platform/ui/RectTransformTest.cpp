/*
 * Checks how anchors, pivot, size delta and anchored position turn into a rectangle, first by
 * calling Place directly with a table of cases, then on live elements under an overlay canvas. The
 * live tests change one side, such as the screen size, the local position or the offsets, and
 * check that the values derived from it agree.
 */
#include <gtest/gtest.h>

#include "platform/ui/UITestSupport.h"

namespace {

struct PlaceCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vec2 position, size;
};

// GoogleTest calls this to print a parameter, so a failing case is named by its text and not
// dumped as bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }

class RectPlacement : public ::testing::TestWithParam<PlaceCase> {};

// The parent is a 720 x 1280 canvas centred on its pivot.
TEST_P(RectPlacement, PivotLandsWhereAnchorsAndOffsetsSay) {
    const PlaceCase& c = GetParam();
    // Size is the anchor span plus sizeDelta, so the stretched case gives 720 - 20 = 700 by 1280 -
    // 40 = 1240. Position is the pivot's point in the anchor span plus the offset: the right half
    // spans x 0 to 360, its pivot sits at 360, and -5 makes 355.
    auto p = RectTransform::Place(Rect(-360, -640, 720, 1280), c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta,
                                  c.anchoredPosition);
    EXPECT_NEAR(p.localPosition.x, c.position.x, 1e-3f) << c.what;
    EXPECT_NEAR(p.localPosition.y, c.position.y, 1e-3f) << c.what;
    EXPECT_NEAR(p.size.x, c.size.x, 1e-3f) << c.what;
    EXPECT_NEAR(p.size.y, c.size.y, 1e-3f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, RectPlacement,
    ::testing::Values(
        PlaceCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {10, 20}, {100, 50}},
        PlaceCase{"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {0, 0}, {700, 1240}},
        PlaceCase{"top-left corner", {0, 1}, {0, 1}, {0, 1}, {80, 80}, {10, -10}, {-350, 630}, {80, 80}},
        PlaceCase{"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 0}, {0, -640}, {720, 100}},
        PlaceCase{"right half, pivot right", {0.5f, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {-5, 0}, {355, 0}, {360, 1280}}));

class RectTransformTest : public UIFixture {};

TEST_F(RectTransformTest, AnchoredElementFollowsItsCornerWhenTheScreenChanges) {
    Canvas* canvas = OverlayCanvas("CanvasUITop");
    auto* coins = MakeRect(canvas->gameObject(), "Coins", {200, 80});
    coins->anchorMin = coins->anchorMax = Vec2{1, 1};
    coins->SetAnchoredPosition({-120, -60});
    canvas->UpdateLayout();
    // The corner is at (360, 640) from the canvas centre, so the offsets give 360 - 120 and 640 -
    // 60.
    EXPECT_FLOAT_EQ(coins->transform()->localPosition.x, 240);
    EXPECT_FLOAT_EQ(coins->transform()->localPosition.y, 580);

    Screen::SetSize(720, 1560);  // a taller phone
    Engine::StepFrames(1);
    EXPECT_FLOAT_EQ(coins->anchoredPosition().x, -120);
    EXPECT_FLOAT_EQ(coins->anchoredPosition().y, -60);
    // Half of 1560 is 780, less the unchanged 60.
    EXPECT_FLOAT_EQ(coins->transform()->localPosition.y, 720);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = OverlayCanvas("Map");
    auto* content = MakeRect(canvas->gameObject(), "Content", {720, 5000});
    content->anchorMin = content->anchorMax = Vec2{0.5f, 1};
    content->pivot = Vec2{0.5f, 1};
    content->SetAnchoredPosition({0, 0});
    canvas->UpdateLayout();
    // The position is written past SetAnchoredPosition, so the next frame has to take it over as
    // the new anchored position instead of putting the old one back.
    content->transform()->localPosition.y -= 300;  // what a tween or the map's scroll does
    Engine::StepFrames(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, -300);
}

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchors) {
    Canvas* canvas = OverlayCanvas("C");
    auto* panel = MakeRect(canvas->gameObject(), "Panel", {0, 0});
    panel->StretchToParent();
    panel->SetOffsetMin({20, 30});
    panel->SetOffsetMax({-40, -50});
    EXPECT_FLOAT_EQ(panel->rect().width, 720 - 60);
    EXPECT_FLOAT_EQ(panel->rect().height, 1280 - 80);
    EXPECT_FLOAT_EQ(panel->offsetMin().x, 20);
    EXPECT_FLOAT_EQ(panel->offsetMax().y, -50);
    auto corners = panel->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, 20);
    EXPECT_FLOAT_EQ(corners[0].y, 30);
    EXPECT_FLOAT_EQ(corners[2].x, 680);
    // The anchors stay stretched over 720, so a width of 100 means a sizeDelta of -620.
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(panel->rect().width, 100);
}

}  // namespace
