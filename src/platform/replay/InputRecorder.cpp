/*
 * Turns the input sampled in each frame into script events. A press is remembered until its
 * release, which decides between tap and drag, while the back key is added at once. Start fixes
 * the screen size used for clamping and installs the hook; Text can be taken while recording goes
 * on. Stop discards the events, so Save or Text must come before it.
 */
#include "platform/replay/InputRecorder.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/replay/InputScript.h"
#include "platform/sys/Files.h"
#include "platform/sys/Log.h"

namespace {

struct Press {
    Vec2 at;
    double time = 0;
    int frame = 0;
};

struct State {
    std::string header;
    std::vector<ScriptEvent> events;
    std::optional<Press> press;
    float width = 0, height = 0;
    // 0 while no hook is installed, which tells Stop that there is nothing to remove.
    Engine::HookId hook = 0;
};

State& S() {
    static State s;
    return s;
}

double Now() { return static_cast<double>(Time::unscaledTimeTicks()) / Time::ticksPerSecond; }

// A drag may leave the window; the script only takes points on the screen, so it gets the
// nearest one (the gesture keeps its direction).
Vec2 OnScreen(Vec2 p) {
    // The parser refuses a coordinate equal to the screen size, so on a screen 720 wide the
    // largest x is the float just below 720.
    const State& s = S();
    return Vec2{std::clamp(p.x, 0.0f, std::nextafter(s.width, 0.0f)), std::clamp(p.y, 0.0f, std::nextafter(s.height, 0.0f))};
}

// Runs after the frame's input was sampled.
void Observe() {
    State& s = S();
    Vec2 pos = OnScreen(Input::mousePosition());
    // Down is looked at before up, so a press and release within one frame still make a tap.
    if (Input::GetMouseButtonDown(0)) s.press = Press{pos, Now(), Time::frameCount()};
    if (Input::GetMouseButtonUp(0) && s.press) {
        ScriptEvent e;
        e.time = s.press->time;
        e.x0 = s.press->at.x;
        e.y0 = s.press->at.y;
        bool still = pos.x == e.x0 && pos.y == e.y0;
        // Pressed in frame 10 and released on the spot in frame 11 is a tap; released in frame 12
        // it becomes a drag with equal ends, which keeps the hold time.
        if (still && Time::frameCount() - s.press->frame <= 1) {
            e.verb = ScriptEvent::Verb::Tap;
        } else {
            e.verb = ScriptEvent::Verb::Drag;
            e.x1 = pos.x;
            e.y1 = pos.y;
            e.duration = Now() - s.press->time;
        }
        s.events.push_back(e);
        s.press.reset();
    }
    if (Input::GetKeyDown(KeyCode::Back)) {
        ScriptEvent e;
        e.verb = ScriptEvent::Verb::Key;
        e.key = KeyCode::Back;
        e.time = Now();
        s.events.push_back(e);
    }
}

}  // namespace

void InputRecorder::Start(uint64_t seed, int screenWidth, int screenHeight, int safeAreaTop) {
    Stop();
    State& s = S();
    const std::string notch = safeAreaTop > 0 ? " --safe-area-top " + std::to_string(safeAreaTop) : "";
    // Both header lines begin with '#', so the parser skips them.
    s.header = "# recorded input; replay with: --headless --seed " + std::to_string(seed) + " --size " +
               std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + notch + " --input FILE\n# seed " +
               std::to_string(seed) + "\n";
    s.width = static_cast<float>(screenWidth);
    s.height = static_cast<float>(screenHeight);
    s.hook = Engine::AddHook(Phase::BeforeUpdate, Observe);
}

std::string InputRecorder::Text() {
    // A press is written when it is released, so a key pressed meanwhile came first: a script
    // runs in time order.
    std::vector<ScriptEvent> events = S().events;
    // The sort is stable, so events with equal times stay in the order they were recorded.
    std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    std::string text = S().header;
    for (const auto& e : events) text += FormatScriptEvent(e) + "\n";
    return text;
}

bool InputRecorder::Save(const std::string& path) {
    if (!Files::WriteAtomic(path, Text())) {
        Log::Error("Can not write the recorded input to " + path);
        return false;
    }
    return true;
}

void InputRecorder::Stop() {
    State& s = S();
    if (s.hook) Engine::RemoveHook(s.hook);
    s = State{};
}
