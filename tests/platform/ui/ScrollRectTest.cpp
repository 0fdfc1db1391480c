/*
 * Drags a list inside a masked viewport and checks its anchored y, which grows as the list scrolls
 * up. The pointer helpers step frames between moves, so a drag reaches the scroll view as a series
 * of small steps; the tests vary movement type, inertia and content around that. With 1200 of
 * content in a 400 viewport the travel is 800, from 0 at the top to 800 at the bottom.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UITestSupport.h"

namespace {

// A 400 x 400 viewport in the middle of the screen with a 400 x 1200 list hanging from its top.
class ScrollRectTest : public UIFixture {
protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;

    void SetUp() override {
        UIFixture::SetUp();
        Canvas* c = OverlayCanvas("CanvasFriends");
        Image* view = ImageAt(c->gameObject(), "Viewport", {400, 400});
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = TopList(view->gameObject(), "Content", 1200);
        scroll->content = content;
        Engine::StepFrames(1);
    }

    // Anchors and pivot sit on the parent's top edge, so an anchored y of 0 means the tops meet,
    // whatever the height.
    RectTransform* TopList(GameObject* parent, const char* name, float height) {
        RectTransform* rt = MakeRect(parent, name, {400, height});
        rt->anchorMin = rt->anchorMax = rt->pivot = Vec2{0.5f, 1};
        rt->SetAnchoredPosition({0, 0});
        return rt;
    }
    float y() const { return content->anchoredPosition().y; }
};

TEST_F(ScrollRectTest, DragMovesTheContentWithThePointer) {
    // Without inertia the release adds nothing, so the list moves just as far as the pointer.
    scroll->inertia = false;
    Drag({360, 600}, {360, 700});
    EXPECT_NEAR(y(), 100, 0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0) << "horizontal scrolling is off";
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({360, 700}, {360, 500});  // pulls the top of the list down
    EXPECT_FLOAT_EQ(y(), 0);
    // Three drags of 300 ask for 900, past the 800 of travel, so the clamp has to act.
    Drag({360, 500}, {360, 800});
    Drag({360, 500}, {360, 800});
    Drag({360, 500}, {360, 800});
    EXPECT_NEAR(y(), 800, 0.5f) << "the list's bottom meets the viewport's bottom";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);
}

TEST_F(ScrollRectTest, ElasticOvershootsUnderTheFingerThenSpringsBack) {
    scroll->inertia = false;
    Down({360, 700});
    Engine::StepFrames(1);
    for (int i = 1; i <= 5; ++i) {
        // The finger goes down 40 pixels a frame, 200 in all, and stays pressed so the overshoot
        // can be read before the list springs back.
        Move({360, 700.0f - 40 * i});
        Engine::StepFrames(1);
    }
    float pulled = y();
    EXPECT_LT(pulled, -10) << "pulled past the top";
    EXPECT_GT(pulled, -200) << "but less than the finger moved";
    EXPECT_NEAR(pulled, -ScrollRect::RubberDelta(200, 400), 0.5f);
    Up({360, 500});
    Engine::StepSeconds(1.0f);
    EXPECT_NEAR(y(), 0, 0.5f);
}

TEST_F(ScrollRectTest, InertiaGlidesOnAndDies) {
    Drag({360, 500}, {360, 700}, 4);  // 200 px in four frames
    float released = y();
    Engine::StepFrames(5);
    float later = y();
    EXPECT_GT(later, released + 10) << "the list keeps moving after the release";
    // Long enough for the glide to end; the velocity must then be zero, since a remainder would
    // keep the list creeping in the frames after.
    Engine::StepSeconds(5);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    float rest = y();
    Engine::StepFrames(10);
    EXPECT_FLOAT_EQ(y(), rest);
    EXPECT_LE(rest, 800.5f) << "and it still ends inside the list";
}

TEST_F(ScrollRectTest, NormalisedPositionReadsAndPlaces) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f) << "at the top";
    // 1 is the top and 0 the bottom, so y is (1 - n) x 800: 0 gives 800 and 0.5 gives 400.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(y(), 800, 1e-2f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(y(), 400, 1e-2f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.5f, 1e-3f);
}

TEST_F(ScrollRectTest, SwappingTheContentStopsTheGlide) {
    Drag({360, 500}, {360, 700}, 4);
    EXPECT_NE(scroll->velocity().y, 0);
    // The new list is 600 high, which leaves 600 - 400 = 200 of travel for the last check.
    RectTransform* other = TopList(scroll->gameObject(), "Ranking", 600);
    content->gameObject()->SetActive(false);
    scroll->content = other;
    Engine::StepFrames(1);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    EXPECT_FLOAT_EQ(other->anchoredPosition().y, 0);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(other->anchoredPosition().y, 200, 1e-2f);
}

TEST_F(ScrollRectTest, DraggingFromAButtonScrollsWithoutClicking) {
    scroll->inertia = false;
    int clicks = 0;
    RectTransform* rowRect = MakeRect(content->gameObject(), "Row", {400, 100});
    rowRect->anchorMin = rowRect->anchorMax = Vec2{0.5f, 1};
    rowRect->SetAnchoredPosition({0, -150});
    Image* row = rowRect->gameObject()->AddComponent<Image>();
    row->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Engine::StepFrames(1);
    // The content's top is at 640 + 200 = 840 and the row's centre 150 below it, at 690.
    Vec2 onRow{360, 840 - 150};
    Drag(onRow, onRow + Vec2{0, 80});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(y(), 80, 0.5f);
    // The row followed the drag by 80, so the release above was over the row too, and this tap
    // aims at its new centre, 770.
    Tap(onRow + Vec2{0, 80});
    EXPECT_EQ(clicks, 1) << "a tap on the row still clicks";
}

}  // namespace
