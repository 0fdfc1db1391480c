// The window back end turns desktop events into the engine's input: the mouse is the finger,
// Escape is the back key, typed text reaches text fields, closing the window quits.
#include "platform/core/EngineTesting.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/Screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Each test pushes SDL events, steps the engine and then reads the tallies below, which the hook
// adds to after each update. Nothing resets them within a test, so a press reported on two frames
// would show up as 2 rather than pass unnoticed.
class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        // GTEST_SKIP returns from SetUp, so the hook is not added and the test body does not run,
        // but TearDown still does.
        if (!OpenTestWindow(360, 640)) GTEST_SKIP() << "no video driver for a window here";
        // What the game's update sees each frame.
        Engine::AddHook(Phase::AfterUpdate, [this] {
            if (Input::GetMouseButtonDown(0)) presses++;
            if (Input::GetMouseButtonUp(0)) releases++;
            if (Input::GetKeyDown(KeyCode::Back)) backs++;
            if (Input::GetKeyDown(KeyCode::Backspace)) backspaces++;
            text += Input::inputString();
            pointer = Input::mousePosition();
        });
    }
    void TearDown() override {
        RenderSystem::Shutdown();
        Engine::ResetForTests();
        Screen::SetSize(720, 1280);
    }

    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // number on an error. A failed ASSERT here leaves only this helper, and the calling test
    // carries on.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // SDL_Event is a union, and motion and button events keep their coordinates in different
    // members, so the type decides which one is filled.
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        return e;
    }

    int presses = 0, releases = 0, backs = 0, backspaces = 0;
    std::string text;
    Vec2 pointer;
};

TEST_F(WindowEventsTest, MouseDragBecomesThePointer) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    Engine::StepFrames(1);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(pointer, Vec2(100, 200));
    Push(Mouse(SDL_MOUSEMOTION, 150, 260));
    Engine::StepFrames(1);
    EXPECT_EQ(pointer, Vec2(150, 260));
    EXPECT_EQ(releases, 0);
    Push(Mouse(SDL_MOUSEBUTTONUP, 150, 260));
    Engine::StepFrames(1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(presses, 1);
}

TEST_F(WindowEventsTest, EscapeIsTheBackKeyAndTextIsTyped) {
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    // The key goes down and up before a single frame is stepped, and the press must still be seen
    // by that frame's update.
    Push(Key(SDL_KEYUP, SDLK_ESCAPE));
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof(t.text.text), "%s", "Zoë");
    Push(t);
    Engine::StepFrames(1);
    Push(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    // Two frames follow one key press without a release, yet the count must stay at 1.
    Engine::StepFrames(2);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(backspaces, 1);
    EXPECT_EQ(text, "Zoë");
    EXPECT_FALSE(Engine::quitRequested());
}

TEST_F(WindowEventsTest, ClosingTheWindowQuitsTheGame) {
    SDL_Event q{};
    q.type = SDL_QUIT;
    Push(q);
    Engine::StepFrames(1);
    EXPECT_TRUE(Engine::quitRequested());
}

}  // namespace

namespace {

// A window bigger or smaller than the frame shows it scaled; the mouse lands on the frame pixel
// shown under it.
TEST_F(WindowEventsTest, MouseInAScaledWindowLandsOnTheFramePixelShownThere) {
    struct Case {
        float scale;
        int wx, wy;
        Vec2 frame;
    };
    // Window pixels are divided by the scale and the fraction is dropped: 201 / 2 = 100.5 gives
    // 100, and 50 / 0.5 gives 100. The last window pixel, 719 / 2 = 359.5, must give 359, the last
    // column of a 360 wide frame, and not 360.
    const Case cases[] = {{2, 201, 401, {100, 200}}, {0.5f, 50, 100, {100, 200}}, {2, 719, 1279, {359, 639}}};
    for (const Case& c : cases) {
        RenderSettings s{360, 640, false};
        s.windowScale = c.scale;
        ASSERT_TRUE(RenderSystem::Init(s));
        RenderSystem::InstallHooks();
        SDL_PumpEvents();
        // Opening a window queues events of its own. They are pumped in and dropped here, so that
        // the pointer read below comes from the pushed event.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Engine::StepFrames(1);
        Push(Mouse(SDL_MOUSEBUTTONDOWN, c.wx, c.wy));
        Engine::StepFrames(1);
        EXPECT_EQ(pointer, c.frame) << "scale " << c.scale << " at " << c.wx << "," << c.wy;
        // The button is let go so that the next case starts with a fresh press.
        Push(Mouse(SDL_MOUSEBUTTONUP, c.wx, c.wy));
        Engine::StepFrames(1);
    }
}

}  // namespace
