/*
 * Checks which element receives a pointer press, and whether the press still reaches the game
 * behind the UI. Tests build canvases with the fixture's helpers, inject presses at screen pixels
 * and compare click counters. Input takes effect when the engine steps a frame, so raw Down, Up
 * and InjectPointer calls are followed by StepFrames. Positions given to elements are offsets from
 * the screen centre (360, 640), while taps use absolute pixels from the bottom left.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UITestSupport.h"

namespace {

// Stands in for the board: counts presses the UI did not take.
struct BoardPresses : Component {
    int presses = 0;
    void Update() override {
        // Asks the event system in the same frame as the press, so a press lands either on the UI
        // or on the board, never on both.
        if (Input::GetMouseButtonDown(0) && !EventSystem::IsPressOnUI()) ++presses;
    }
};

// The listener keeps the pointer to the counter, so the counter has to live as long as the button
// can be clicked.
Button* MakeButton(GameObject* parent, const char* name, Vec2 size, Vec2 pos, int* clicks) {
    Image* img = UIFixture::ImageAt(parent, name, size, pos);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
}

class PressRoutingTest : public UIFixture {};

TEST_F(PressRoutingTest, PopupAboveTheBoardTakesThePress) {
    auto* board = GameObject::Create("Board")->AddComponent<BoardPresses>();
    Canvas* top = OverlayCanvas("CanvasUITop");
    int pauseClicks = 0;
    // Centred at (360 + 300, 640 + 580) = (660, 1220), where the taps below aim.
    MakeButton(top->gameObject(), "Pause", {100, 100}, {300, 580}, &pauseClicks);

    Tap(kCentre);
    EXPECT_EQ(board->presses, 1) << "nothing of the UI under the centre";
    Tap({660, 1220});
    EXPECT_EQ(board->presses, 1);
    EXPECT_EQ(pauseClicks, 1);

    // Sorting order 5 puts this canvas above the top bar, and its backdrop is sized to cover the
    // whole screen.
    Canvas* popups = OverlayCanvas("CanvasUIPopup", 5);
    auto* backdrop = ImageAt(popups->gameObject(), "PopupBackground", {720, 1280});
    backdrop->color = Color(0.04f, 0.04f, 0.04f, 0.6f);
    int okClicks = 0;
    MakeButton(popups->gameObject(), "Ok", {200, 80}, {0, -100}, &okClicks);
    Engine::StepFrames(1);

    Tap(kCentre);
    EXPECT_EQ(board->presses, 1) << "the backdrop covers the board";
    // Hits are listed from the top down. Ok spans y 500 to 580, so at the centre the backdrop
    // comes first.
    EXPECT_TRUE(EventSystem::RaycastAll(kCentre).front().graphic == backdrop);
    Tap({660, 1220});
    EXPECT_EQ(pauseClicks, 1) << "the popup canvas is above the top bar";
    // Ok is a later sibling than the backdrop, so it gets the press where the two overlap.
    Tap({360, 540});
    EXPECT_EQ(okClicks, 1);

    Destroy(popups->gameObject());
    // The frame lets the destruction take effect; after that the centre belongs to the board
    // again.
    Engine::StepFrames(1);
    Tap(kCentre);
    EXPECT_EQ(board->presses, 2);
}

// Under spans x 260 to 460 and Over 310 to 510, so x 360 is in both and 280 just in Under. The
// label lies on top of them, yet it lets presses through.
TEST_F(PressRoutingTest, TopMostElementWinsAndPassThroughElementsDoNot) {
    Canvas* c = OverlayCanvas("C");
    int under = 0, over = 0;
    MakeButton(c->gameObject(), "Under", {200, 200}, {}, &under);
    MakeButton(c->gameObject(), "Over", {200, 200}, {50, 0}, &over);
    auto* label = ImageAt(c->gameObject(), "Label", {400, 400});
    label->raycastTarget = false;  // decoration drawn over both

    Tap(kCentre);  // inside both
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap({280, 640});  // inside Under only
    EXPECT_EQ(under, 1);
}

TEST_F(PressRoutingTest, CanvasOrderDecidesNotCreationOrder) {
    struct Case {
        const char* what;
        int orderA, orderB;
        bool bOnCameraCanvas;
        bool aWins;
    };
    // In the last case B has the far higher sorting order and still loses, because overlay
    // canvases are ranked above camera canvases before orders are compared.
    const Case cases[] = {
        {"higher sorting order on top", 3, 1, false, true},
        {"later canvas wins a tie", 0, 0, false, false},
        {"an overlay is above a camera canvas whatever the order", -10, 50, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Clears the canvases of the previous case, which would otherwise take part in the tie and
        // in the hit test.
        Engine::ResetForTests();
        EventSystem::Reset();
        int a = 0, b = 0;
        Canvas* ca = OverlayCanvas("A", k.orderA);
        MakeButton(ca->gameObject(), "BA", {100, 100}, {}, &a);
        Canvas* cb = OverlayCanvas("B", k.orderB);
        if (k.bOnCameraCanvas) {
            auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
            cb->renderMode = RenderMode::ScreenSpaceCamera;
            cb->worldCamera = cam;
        }
        MakeButton(cb->gameObject(), "BB", {100, 100}, {}, &b);
        // Both buttons lie at the centre with the same size, so the canvas order alone decides.
        Tap(kCentre);
        EXPECT_EQ(a, k.aWins ? 1 : 0);
        EXPECT_EQ(b, k.aWins ? 0 : 1);
    }
}

// The camera is moved off the origin to show that the canvas follows it: the slot ends up at world
// x 1 + 200 / 100 = 3, while on screen it stays at 360 + 200 = 560.
TEST_F(PressRoutingTest, CameraCanvasButtonIsHitWhereTheCameraShowsIt) {
    auto* cam = GameObject::Create("CameraUITop")->AddComponent<Camera>();
    cam->orthographicSize = 6.4f;  // 100 pixels per unit on 1280 pixels
    cam->transform()->localPosition = Vec3{1, 0, -10};
    Canvas* c = OverlayCanvas("CanvasUITop");
    c->renderMode = RenderMode::ScreenSpaceCamera;
    c->worldCamera = cam;
    int clicks = 0;
    Button* b = MakeButton(c->gameObject(), "Slot", {100, 100}, {200, 300}, &clicks);
    Engine::StepFrames(1);
    Vec3 world = b->transform()->position();
    EXPECT_NEAR(world.x, 3, 1e-3f) << "canvas units follow the camera: 100 per world unit";
    EXPECT_NEAR(world.y, 3, 1e-3f);
    Tap({560, 940});
    EXPECT_EQ(clicks, 1);
    // The button's position mirrored about the middle of the screen (640 - 300); a flipped y axis
    // would register a click here.
    Tap({560, 340});
    EXPECT_EQ(clicks, 1);
}

// The slot is placed before a frame has run, so the canvas transform has to be right by then. If
// the first layout moved or scaled the canvas afterwards, the slot would drift from (-1.5, 5.6).
TEST_F(PressRoutingTest, ElementsPlacedInWorldUnitsRightAfterTheCanvasIsSetUpStayThere) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 8;
    auto* go = GameObject::Create("CanvasUITop");
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    auto* slot = GameObject::Create("Target 1", go);
    slot->transform()->SetPosition(Vec3{-1.5f, 5.6f, 0});
    Engine::StepFrames(2);
    EXPECT_NEAR(slot->transform()->position().x, -1.5f, 1e-3f);
    EXPECT_NEAR(slot->transform()->position().y, 5.6f, 1e-3f);
}

TEST_F(PressRoutingTest, HiddenDisabledAndClippedElementsTakeNothing) {
    auto* board = GameObject::Create("Board")->AddComponent<BoardPresses>();
    Canvas* guide = OverlayCanvas("CanvasGuide", 3);
    ImageAt(guide->gameObject(), "Card", {720, 1280});
    // The card would cover the screen from order 3, so the taps below get through just because its
    // canvas is on another display.
    guide->targetDisplay = 5;  // how the guide card is hidden
    Canvas* c = OverlayCanvas("C");
    int clicks = 0;
    Button* b = MakeButton(c->gameObject(), "B", {100, 100}, {}, &clicks);

    b->interactable = false;
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    // Being locked stops the click, not the hit: the press still counts as taken by the UI.
    EXPECT_EQ(board->presses, 0) << "a locked button still covers the board";
    b->interactable = true;
    b->gameObject()->SetActive(false);
    Tap(kCentre);
    // An inactive button is no longer hit, so the same tap now reaches the board.
    EXPECT_EQ(board->presses, 1);
    b->gameObject()->SetActive(true);

    // A button scrolled out of its viewport cannot be pressed where it would be.
    auto* viewport = MakeRect(c->gameObject(), "Viewport", {400, 200}, {0, 400});
    viewport->gameObject()->AddComponent<RectMask2D>();
    int hiddenClicks = 0;
    // Centred at y 640 + 400 - 300 = 740, below the viewport, which spans 940 to 1140.
    MakeButton(viewport->gameObject(), "Row", {100, 100}, {0, -300}, &hiddenClicks);
    Tap({360, 740});
    EXPECT_EQ(hiddenClicks, 0);
    Tap(kCentre);
    // The first click that counts: the earlier taps here came while the button was locked or
    // inactive.
    EXPECT_EQ(clicks, 1);
}

TEST_F(PressRoutingTest, ClickNeedsTheReleaseOnTheSameButtonWithThePrimaryButton) {
    Canvas* c = OverlayCanvas("C");
    int clicks = 0;
    Button* b = MakeButton(c->gameObject(), "B", {100, 100}, {}, &clicks);
    Down(kCentre);
    Engine::StepFrames(1);
    EXPECT_TRUE(b->isPressed());
    // The pressed look is a tint on the target graphic, and it goes back to 1 even when the
    // release happens elsewhere.
    EXPECT_FLOAT_EQ(b->targetGraphic->tint.r, b->pressedColor.r);
    EXPECT_EQ(clicks, 0) << "a button clicks on release";
    Up({600, 200});
    Engine::StepFrames(1);
    EXPECT_EQ(clicks, 0) << "released elsewhere";
    EXPECT_FLOAT_EQ(b->targetGraphic->tint.r, 1);

    // The last argument picks the pointer button; 1 is the secondary one.
    Input::InjectPointer(360, 640, true, 1);
    Engine::StepFrames(1);
    Input::InjectPointer(360, 640, false, 1);
    Engine::StepFrames(1);
    EXPECT_EQ(clicks, 0) << "the secondary button never clicks";

    // A press and release inside one frame is a tap.
    Down(kCentre);
    Up(kCentre);
    Engine::StepFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PressRoutingTest, ToggleFlipsAndSliderFollowsTheDrag) {
    Canvas* c = OverlayCanvas("C");
    Image* box = ImageAt(c->gameObject(), "Bonus", {60, 60}, {0, 300});
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    Image* tick = ImageAt(box->gameObject(), "Tick", {40, 40});
    toggle->graphic = tick;
    // Set before the listener is added, so this change is not reported to it.
    toggle->SetIsOn(false);
    bool last = true;
    toggle->onValueChanged.AddListener([&](bool on) { last = on; });
    // The tick follows the state through its opacity: 0 when off, 1 when on.
    EXPECT_FLOAT_EQ(tick->opacity(), 0);
    Tap({360, 940});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(last);
    EXPECT_FLOAT_EQ(tick->opacity(), 1);

    Image* track = ImageAt(c->gameObject(), "Volume", {400, 40}, {0, -300});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    auto* fillArea = MakeRect(track->gameObject(), "Fill Area", {0, 0});
    // The fill's anchors are fractions of its parent, so the area is stretched over the track to
    // make them fractions of the track.
    fillArea->StretchToParent();
    auto* fill = MakeRect(fillArea->gameObject(), "Fill", {0, 0});
    slider->fillRect = fill;
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
    // The track spans x 160 to 560. Starting at 260 matches the 0.25 already set, and ending at
    // 460 gives (460 - 160) / 400 = 0.75.
    Drag({260, 340}, {460, 340});
    EXPECT_NEAR(slider->value(), 0.75f, 0.01f);
    EXPECT_NEAR(fill->anchorMax.x, 0.75f, 0.01f);
    slider->SetValue(7);
    EXPECT_FLOAT_EQ(slider->value(), 1) << "kept within its limits";
}

}  // namespace
