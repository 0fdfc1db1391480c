/*
 * Lays out children with vertical and horizontal groups and compares where they land, in screen
 * pixels, with sums of padding, spacing and size. Positions and sizes are read after UpdateLayout,
 * so a changed setting, text or active flag is followed by another call before the next check. The
 * canvas is 720 x 1280, which puts its centre at (360, 640).
 */
#include <gtest/gtest.h>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/UITestSupport.h"

namespace {

class LayoutGroupTest : public UIFixture {
protected:
    Canvas* canvas = nullptr;
    void SetUp() override {
        UIFixture::SetUp();
        canvas = OverlayCanvas("CanvasList");
    }
    // Screen centre of a child after the canvas laid it out.
    static Vec2 Centre(RectTransform* rt) {
        // Corners 0 and 2 are diagonal opposites, so their mean is the centre.
        auto c = rt->GetWorldCorners();
        return Vec2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
};

TEST_F(LayoutGroupTest, VerticalListStacksRowsFromTheTop) {
    RectTransform* list = MakeRect(canvas->gameObject(), "Content", {400, 1000});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding = RectOffset{10, 10, 20, 20};
    group->spacing = 5;
    group->childAlignment = TextAnchor::UpperCenter;
    RectTransform* rows[3];
    for (int i = 0; i < 3; ++i) rows[i] = MakeRect(list->gameObject(), "Row", {300, 100});
    canvas->UpdateLayout();
    // The list's top is at 640 + 500 = 1140.
    EXPECT_NEAR(Centre(rows[0]).y, 1140 - 20 - 50, 0.01f);
    // One row and one gap make a step of 105, so the centres run 1070, 965, 860.
    EXPECT_NEAR(Centre(rows[1]).y, 1140 - 20 - 100 - 5 - 50, 0.01f);
    EXPECT_NEAR(Centre(rows[2]).y, 1140 - 20 - 2 * 105 - 50, 0.01f);
    EXPECT_NEAR(Centre(rows[0]).x, 360, 0.01f);
    EXPECT_FLOAT_EQ(group->preferredHeight(), 20 + 3 * 100 + 2 * 5 + 20);

    rows[1]->gameObject()->SetActive(false);
    canvas->UpdateLayout();
    // The third row moves up into the second slot, at 965.
    EXPECT_NEAR(Centre(rows[2]).y, 1140 - 20 - 105 - 50, 0.01f) << "inactive rows take no room";
}

TEST_F(LayoutGroupTest, FitterSizesTheListToItsRowsAndATextToItsLines) {
    RectTransform* list = MakeRect(canvas->gameObject(), "Content", {400, 10});
    // With anchor and pivot on the top edge, the list grows downwards when the fitter changes its
    // height from 10.
    list->anchorMin = list->anchorMax = list->pivot = Vec2{0.5f, 1};
    list->SetAnchoredPosition({0, 0});
    list->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 10;
    list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 5; ++i) MakeRect(list->gameObject(), "Row", {400, 100});
    canvas->UpdateLayout();
    // Five rows and the four gaps between them: 500 + 40 = 540.
    EXPECT_FLOAT_EQ(list->rect().height, 5 * 100 + 4 * 10);

    RectTransform* box = MakeRect(canvas->gameObject(), "txContain", {300, 10});
    Text* t = box->gameObject()->AddComponent<Text>();
    t->fontSize = 20;
    t->text = "one";
    box->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    canvas->UpdateLayout();
    float one = box->rect().height;
    t->text = "one\ntwo\nthree";
    canvas->UpdateLayout();
    EXPECT_NEAR(box->rect().height, 3 * one, 0.5f);
}

TEST_F(LayoutGroupTest, HorizontalRowAlignsAndCanControlSizes) {
    RectTransform* bar = MakeRect(canvas->gameObject(), "Boosters", {600, 120});
    auto* group = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 20;
    group->childAlignment = TextAnchor::MiddleRight;
    RectTransform* a = MakeRect(bar->gameObject(), "A", {100, 100});
    RectTransform* b = MakeRect(bar->gameObject(), "B", {50, 60});
    canvas->UpdateLayout();
    // Right-aligned: B's right edge meets the bar's right edge at 660.
    EXPECT_NEAR(b->GetWorldCorners()[2].x, 660, 0.01f);
    // B is 50 wide and starts at 610; the gap of 20 puts A's right edge at 590.
    EXPECT_NEAR(a->GetWorldCorners()[2].x, 660 - 50 - 20, 0.01f);
    EXPECT_NEAR(Centre(b).y, 640, 0.01f);

    // B was made 60 high; control plus expansion stretches it to the bar's full 120.
    group->childControlHeight = true;
    group->childForceExpandHeight = true;
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(b->rect().height, 120);
}

}  // namespace
