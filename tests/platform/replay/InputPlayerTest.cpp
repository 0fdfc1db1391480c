/*
 * Plays input scripts into a small scene and checks what game code sees of them, then records
 * injected input and checks that it plays back the same. Components in the scene poll Input during
 * their update and keep clicks and pointer positions, some of which they also write to the trace.
 * A test builds its scene first, then starts the player or recorder, steps frames and reads those
 * results. Input, the screen size, the trace, the player and the recorder are shared by the whole
 * process, so the fixture resets or closes them around each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/BoxCollider2D.h"
#include "platform/core/EngineTesting.h"
#include "platform/core/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/replay/InputPlayer.h"
#include "platform/replay/InputRecorder.h"
#include "platform/replay/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// A test-only button: counts presses that start on its collider and release on it again.
struct TestButton : Component {
    int clicks = 0;
    bool armed = false;
    // Turns the pointer from screen pixels into a world point through the main camera and asks
    // which collider lies there. Another object's collider on top counts as a miss. A main camera
    // must exist before this is called.
    bool Hit() const {
        Vec2 p = Input::mousePosition();
        Vec3 w = Camera::main()->ScreenToWorldPoint({p.x, p.y, 0});
        Collider2D* c = Physics2D::OverlapPoint({w.x, w.y});
        return c && c->gameObject() == gameObject();
    }
    void Update() override {
        // The press is handled before the release, so a tap that starts and ends within one frame
        // still arms the button and then counts.
        if (Input::GetMouseButtonDown(0)) armed = Hit();
        if (Input::GetMouseButtonUp(0)) {
            if (armed && Hit()) {
                ++clicks;
                Trace::Write("test_click", {{"object", gameObject()->name}});
            }
            // Disarmed on every release, hit or not, so one press can give at most one click.
            armed = false;
        }
    }
};

// Sees the pointer the way the board's gesture does: where it went down, where it is while held.
struct DragWatcher : Component {
    std::vector<Vec2> held;
    // Script points cannot be negative, so -1 means that the pointer has not gone down or up yet.
    Vec2 down{-1, -1}, up{-1, -1};
    void Update() override {
        if (Input::GetMouseButtonDown(0)) down = Input::mousePosition();
        if (Input::GetMouseButton(0)) held.push_back(Input::mousePosition());
        if (Input::GetMouseButtonUp(0)) {
            up = Input::mousePosition();
            // Both ends of the drag go into the trace, so a replay that moves the pointer
            // elsewhere makes the traces differ.
            Trace::Write("test_drag", {{"x0", down.x}, {"y0", down.y}, {"x1", up.x}, {"y1", up.y}});
        }
    }
};

class InputPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Screen::SetSize(720, 1280);
    }
    void TearDown() override {
        // The player and recorder stop before the trace closes and the engine is reset, so neither
        // carries on into the next test.
        InputPlayer::Stop();
        InputRecorder::Stop();
        Trace::Close();
        Engine::ResetForTests();
    }

    // A camera showing 12.8 world units of height: 100 pixels a unit on a 720x1280 screen.
    void BuildScene() {
        auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        cam->mainCamera = true;
        // Half of the visible height: 2 * 6.4 = 12.8 units over 1280 pixels.
        cam->orthographicSize = 6.4f;
        GameObject* btn = GameObject::Create("BtnPlay", GameObject::Create("Canvas"));
        // World y grows upwards and screen y downwards: x = 360 + 1 * 100 = 460 and y = 640 + 2 *
        // 100 = 840.
        btn->transform()->SetPosition({1, -2, 0});  // screen centre 460, 840
        // One unit is 100 pixels, so the button takes presses from about 410 to 510 across and 790
        // to 890 down.
        btn->AddComponent<BoxCollider2D>()->size = {1, 1};
        button = btn->AddComponent<TestButton>();
        watcher = GameObject::Create("Watcher")->AddComponent<DragWatcher>();
    }

    static InputScript Parse(const char* text) {
        auto s = ParseInputScript(text, 720, 1280);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return the script.
        EXPECT_TRUE(s.ok()) << s.error;
        return s;
    }

    // Set by BuildScene and owned by the engine's scene. After Engine::ResetForTests they must not
    // be used until BuildScene has run again.
    TestButton* button = nullptr;
    DragWatcher* watcher = nullptr;
};

// A file that cannot be opened reads as an empty string, so a test has to look for expected text
// and not only compare two files.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST_F(InputPlayerTest, TapByCoordinatesAndByObjectPathPressTheButton) {
    BuildScene();
    GameObject::Find("Canvas")->name = "Scroll View";  // paths may hold spaces
    // The tap at 10 10 is far from the button and must not count, which leaves two clicks from
    // three taps. The last one finds the same button by its path instead of by its place.
    InputPlayer::Start(Parse("0.10 tap 460 840\n0.50 tap 10 10\n1.00 tap @Scroll View/BtnPlay\n"), {});
    ASSERT_TRUE(Engine::StepUntil([] { return InputPlayer::finished(); }, 3));
    // A few more frames let the components' updates see the last release before the count is read.
    Engine::StepFrames(2);
    EXPECT_EQ(button->clicks, 2);
}

TEST_F(InputPlayerTest, MissingObjectIsTracedAndTheRunGoesOn) {
    BuildScene();
    auto file = std::filesystem::temp_directory_path() / "sweetgrid_input_error.jsonl";
    ASSERT_TRUE(Trace::Open(file.string()));
    // The object still exists but is inactive, and a tap on it has to be reported just like a tap
    // on a path that matches nothing.
    GameObject::Find("Canvas/BtnPlay")->SetActive(false);
    InputPlayer::Start(Parse("0.10 tap @Canvas/BtnPlay\n0.20 tap @Nowhere\n0.30 drag 100 100 200 100 0.1\n"), {});
    ASSERT_TRUE(Engine::StepUntil([] { return InputPlayer::finished(); }, 3));
    // Closed before it is read, so that all lines have reached the file.
    Trace::Close();
    std::string trace = ReadFile(file);
    EXPECT_NE(trace.find(R"("kind":"input_error")"), std::string::npos);
    EXPECT_NE(trace.find(R"("target":"Nowhere")"), std::string::npos);
    EXPECT_NE(trace.find(R"("target":"Canvas/BtnPlay")"), std::string::npos);
    EXPECT_FLOAT_EQ(watcher->up.x, 200);  // the drag after the bad lines still ran
}

TEST_F(InputPlayerTest, DragPressesMovesAndReleasesAtTheEnd) {
    BuildScene();
    InputPlayer::Start(Parse("0.20 drag 300 700 380 700 0.15\n"), {});
    ASSERT_TRUE(Engine::StepUntil([] { return InputPlayer::finished(); }, 2));
    Engine::StepFrames(1);
    EXPECT_FLOAT_EQ(watcher->down.x, 300);
    EXPECT_FLOAT_EQ(watcher->up.x, 380);
    EXPECT_FLOAT_EQ(watcher->up.y, 700);
    // 0.15 s * 60 = 9 frames. Asking for 8 leaves room for one frame of rounding at the ends.
    ASSERT_GE(watcher->held.size(), 8u);  // 0.15 s at 60 fps, held the whole way
    // The pointer may rest for a frame but must not step back on its way from 300 to 380.
    for (size_t i = 1; i < watcher->held.size(); ++i) EXPECT_GE(watcher->held[i].x, watcher->held[i - 1].x);
}

TEST_F(InputPlayerTest, ScreenshotEventsCallBackAfterTheFrame) {
    BuildScene();
    std::vector<std::pair<std::string, int>> shots;
    // Both lines carry the same time, so both callbacks must come in script order and with the
    // same frame count.
    InputPlayer::Start(Parse("0.5 screenshot a.png\n0.5 screenshot b.png\n"),
                       [&](const std::string& f) { shots.emplace_back(f, Time::frameCount()); });
    Engine::StepSeconds(1);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].first, "a.png");
    EXPECT_EQ(shots[0].second, shots[1].second);
}

TEST_F(InputPlayerTest, RecordedSessionReplaysToTheSameTrace) {
    auto dir = std::filesystem::temp_directory_path();
    auto recordedTrace = dir / "sweetgrid_rec_trace.jsonl";
    auto replayTrace = dir / "sweetgrid_replay_trace.jsonl";
    auto script = dir / "sweetgrid_rec_input.txt";

    // A "window" session: input arrives through the injection API frame by frame, as from SDL.
    BuildScene();
    ASSERT_TRUE(Trace::Open(recordedTrace.string()));
    InputRecorder::Start(7, 720, 1280);
    // Each injected event gets a frame of its own, which keeps the session's length countable for
    // the replay below.
    auto frameWith = [](std::function<void()> inject) {
        inject();
        Engine::StepFrames(1);
    };
    Engine::StepFrames(10);
    frameWith([] { Input::InjectPointer(460, 840, true); });
    Engine::StepFrames(5);  // held on the button for a while
    frameWith([] { Input::InjectPointer(460, 840, false); });
    Engine::StepFrames(7);
    frameWith([] { Input::InjectPointer(300, 700, true); });
    // The moves stop at 360 and the release comes at 380, so the recorder has to take the drag's
    // end from the release and not from the last move.
    for (int i = 1; i <= 6; ++i) frameWith([i] { Input::InjectPointerMove(300 + 10.f * i, 700); });
    frameWith([] { Input::InjectPointer(380, 700, false); });
    frameWith([] { Input::InjectKey(KeyCode::Back, true); });
    frameWith([] { Input::InjectKey(KeyCode::Back, false); });
    Engine::StepFrames(5);
    // Saved while the recorder is still running; the recording is stopped only afterwards.
    ASSERT_TRUE(InputRecorder::Save(script.string()));
    Trace::Close();
    InputRecorder::Stop();
    EXPECT_EQ(button->clicks, 1);
    // The file's header holds the options needed to repeat the session: the same seed and the same
    // screen size.
    EXPECT_NE(ReadFile(script).find("replay with: --headless --seed 7 --size 720x1280 --input FILE"), std::string::npos);
    // A notched session names its notch too, or its replay would lay the screens out differently.
    const auto notched = dir / "sweetgrid_rec_notched.txt";
    InputRecorder::Start(7, 1080, 2340, 92);
    ASSERT_TRUE(InputRecorder::Save(notched.string()));
    InputRecorder::Stop();
    EXPECT_NE(ReadFile(notched).find("--size 1080x2340 --safe-area-top 92 --input FILE"), std::string::npos);

    // Replay headless from a clean engine.
    Engine::ResetForTests();
    Screen::SetSize(720, 1280);
    // The scene is built anew, which also points button at the new object. Its click count starts
    // from 0 again.
    BuildScene();
    ASSERT_TRUE(Trace::Open(replayTrace.string()));
    auto parsed = ParseInputScript(ReadFile(script), 720, 1280);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // The many injected calls fold into three script lines: one tap, one drag and one key.
    EXPECT_EQ(parsed.events.size(), 3u) << ReadFile(script);
    InputPlayer::Start(parsed, {});
    // The same 39 frames as the recorded session, term by term: idle, press, hold, release, idle,
    // press, six moves, release, two for the key, idle. A shorter run could end before the last
    // events have played.
    Engine::StepFrames(10 + 1 + 5 + 1 + 7 + 1 + 6 + 1 + 2 + 5);
    Trace::Close();
    EXPECT_EQ(button->clicks, 1);

    std::string a = ReadFile(recordedTrace), b = ReadFile(replayTrace);
    // These two checks come first because two empty traces would also compare equal.
    EXPECT_NE(a.find("test_click"), std::string::npos);
    EXPECT_NE(a.find("test_drag"), std::string::npos);
    EXPECT_EQ(a, b);
}

// A press at the screen's last pixel fraction, and the back key while the pointer is held: what
// the recorder writes reads back as the same events, in time order.
TEST_F(InputPlayerTest, RecordedScriptReadsBackAsTheRecordedEvents) {
    BuildScene();
    InputRecorder::Start(7, 720, 1280);
    Engine::StepFrames(3);
    // 719.96 is still inside a 720 wide screen. Written with one decimal it would become 720.0,
    // which the parser refuses as outside.
    Input::InjectPointer(719.96f, 10.5f, true);
    Engine::StepFrames(1);
    Input::InjectPointer(719.96f, 10.5f, false);
    Engine::StepFrames(3);
    Input::InjectPointer(100.25f, 200, true);
    Engine::StepFrames(2);
    // The key goes down after the drag has begun and before it ends. Events are ordered by their
    // start, so the drag must come before the key even though it finishes later.
    Input::InjectKey(KeyCode::Back, true);
    Engine::StepFrames(1);
    Input::InjectKey(KeyCode::Back, false);
    Input::InjectPointerMove(150.75f, 200);
    Engine::StepFrames(2);
    Input::InjectPointer(150.75f, 200, false);
    Engine::StepFrames(2);

    // The text is taken from the recorder directly, without a file and without stopping it.
    auto script = ParseInputScript(InputRecorder::Text(), 720, 1280);
    ASSERT_TRUE(script.ok()) << script.error << "\n" << InputRecorder::Text();
    ASSERT_EQ(script.events.size(), 3u) << InputRecorder::Text();
    EXPECT_EQ(script.events[0].verb, ScriptEvent::Verb::Tap);
    // Compared exactly, because the written decimals must give back the same float and not just a
    // near one.
    EXPECT_EQ(script.events[0].x0, 719.96f);
    EXPECT_EQ(script.events[0].y0, 10.5f);
    EXPECT_EQ(script.events[1].verb, ScriptEvent::Verb::Drag);
    EXPECT_EQ(script.events[1].x0, 100.25f);
    EXPECT_EQ(script.events[1].x1, 150.75f);
    EXPECT_EQ(script.events[2].verb, ScriptEvent::Verb::Key);
    EXPECT_LT(script.events[1].time, script.events[2].time);
}

// The developer panel's canvas draws over the screen without a camera: a tap by path on its
// button must land where the button is drawn, even when the rectangle's pivot is not its centre.
TEST_F(InputPlayerTest, TapByPathPressesAButtonOfAnOverlayCanvas) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->mainCamera = true;
    cam->orthographicSize = 6.4f;
    EventSystem::Reset();
    GameObject* root = GameObject::Create("CanvasOverlay");
    root->AddComponent<CanvasScaler>()->referenceResolution = Vec2{720, 1280};
    root->AddComponent<Canvas>()->sortingOrder = 90;
    GameObject* panel = GameObject::Create("Panel", root);
    panel->AddComponent<RectTransform>()->sizeDelta = {600, 1000};
    int clicks = 0, missed = 0;
    // The listener keeps a copy of the pointer to the counter, so the counters have to outlive the
    // buttons' use. They are locals of this test, declared before it.
    auto button = [&](const char* name, Vec2 pos, int* count) {
        GameObject* go = GameObject::Create(name, panel);
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = {120, 60};
        rt->pivot = {0, 0};  // its position is its lower-left corner, not the point to press
        rt->SetAnchoredPosition(pos);
        go->AddComponent<Image>();
        go->AddComponent<Button>()->onClick.AddListener([count] { ++*count; });
    };
    // With the pivot in the lower-left corner and a size of 120 by 60, the button spans 150 to 270
    // across and 300 to 360 up from its anchor, so its middle is at 210, 330. BtnBelow ends at
    // 290, only 10 units under it.
    button("BtnSet", {150, 300}, &clicks);
    button("BtnBelow", {150, 230}, &missed);  // a neighbour a pixel mapping slip would hit
    button("BtnAway", {150, 2000}, &missed);  // drawn far beyond the top of the screen
    auto file = std::filesystem::temp_directory_path() / "sweetgrid_input_overlay.jsonl";
    ASSERT_TRUE(Trace::Open(file.string()));
    // Two taps on the same button must give two clicks, so the first has to be fully released
    // before the second. The third finds its object but has no point on the screen to press, so it
    // is traced and not clicked.
    InputPlayer::Start(Parse("0.10 tap @CanvasOverlay/Panel/BtnSet\n0.40 tap @CanvasOverlay/Panel/BtnSet\n"
                             "0.70 tap @CanvasOverlay/Panel/BtnAway\n"),
                       {});
    ASSERT_TRUE(Engine::StepUntil([] { return InputPlayer::finished(); }, 3));
    Engine::StepFrames(2);
    Trace::Close();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(missed, 0);
    std::string trace = ReadFile(file);
    EXPECT_NE(trace.find(R"("target":"CanvasOverlay/Panel/BtnAway","reason":"has no place on the screen")"),
              std::string::npos)
        << trace;
}
