/*
 * Replays a script through two engine hooks that share one static state. In the input phase it
 * first releases what the previous frame pressed, then moves a running drag, and then fires the
 * events whose time has come; at the end of the frame it takes the screenshots queued on the way.
 * Events are consumed in list order through a cursor, so the list must be sorted by time, and an
 * event that has to wait holds back those behind it. Start installs the hooks; Stop removes them
 * and clears everything but the locator.
 */
#include "platform/replay/InputPlayer.h"

#include <array>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/replay/Trace.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/sys/Log.h"

namespace {

struct Drag {
    Vec2 from, to;
    int64_t startTicks = 0;
    int64_t durationTicks = 0;
};

struct State {
    InputScript script;
    InputPlayer::ScreenshotFn screenshot;
    InputPlayer::LocateFn locate;
    size_t next = 0;
    std::optional<Drag> drag;
    // Where a tap went down. The next input phase releases it there, so press and release are seen
    // in two different frames.
    std::optional<Vec2> releaseNextFrame;
    KeyCode keyUpNextFrame = KeyCode::None;
    std::vector<std::string> screenshots;
    std::vector<Engine::HookId> hooks;
};

State& S() {
    static State s;
    return s;
}

std::optional<Vec2> DefaultLocate(GameObject* object) {
    // A UI element is pressed where its canvas draws it: the centre of its rectangle through the
    // canvas's own mapping. An overlay canvas (the developer panel's) has no camera at all, and a
    // rectangle's pivot need not be its centre.
    if (auto* rect = object->GetComponent<RectTransform>())
        if (Canvas* canvas = object->GetComponentInParent<Canvas>()) {
            Canvas* root = canvas->rootCanvas();
            // Layout runs before the corners are read, so the centre comes from up-to-date
            // positions.
            root->UpdateLayout();
            std::array<Vec3, 4> corners = rect->GetWorldCorners();
            Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
            return root->worldToScreen().Apply(centre);
        }
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    Vec3 p = cam->WorldToScreenPoint(object->transform()->position());
    return Vec2{p.x, p.y};
}

void OnInputPhase() {
    State& s = S();
    const int64_t now = Time::unscaledTimeTicks();
    // Half a frame of slack so times written as decimals still land on the frame they were taken in.
    const int64_t slack = Time::ToTicks(Time::unscaledDeltaTime() * 0.5);

    // Set by a release, a running drag or a new press; for the rest of this frame it holds back
    // the next tap or drag.
    bool pointerBusy = false;
    if (s.releaseNextFrame) {
        Input::InjectPointer(s.releaseNextFrame->x, s.releaseNextFrame->y, false);
        s.releaseNextFrame.reset();
        pointerBusy = true;  // a press in the same frame as a release would be lost
    }
    if (s.keyUpNextFrame != KeyCode::None) {
        Input::InjectKey(s.keyUpNextFrame, false);
        s.keyUpNextFrame = KeyCode::None;
    }
    if (s.drag) {
        const Drag& d = *s.drag;
        // The same slack as for start times: durations are written rounded too.
        double p = d.durationTicks > 0 ? double(now + slack - d.startTicks) / double(d.durationTicks) : 1.0;
        // For a 0.15 s drag begun at 2.00 with frames of 0.05 s, the slack is 0.025: p is 0.5 at
        // 2.05, 0.83 at 2.10 and above 1 at 2.15, which releases it. A drag of zero length has p =
        // 1 at once, and the second test makes it wait until the clock has moved past the press.
        if (p >= 1.0 && now > d.startTicks) {
            Input::InjectPointer(d.to.x, d.to.y, false);
            s.drag.reset();
        } else if (p < 1.0) {
            float t = static_cast<float>(p);
            Input::InjectPointerMove(d.from.x + (d.to.x - d.from.x) * t, d.from.y + (d.to.y - d.from.y) * t);
        }
        pointerBusy = true;
    }

    while (s.next < s.script.events.size()) {
        const ScriptEvent& e = s.script.events[s.next];
        if (Time::ToTicks(e.time) > now + slack) break;
        bool pointer = e.verb == ScriptEvent::Verb::Tap || e.verb == ScriptEvent::Verb::Drag;
        // The cursor has not moved yet, so the same event is tried again next frame and the
        // script's order is kept.
        if (pointer && pointerBusy) break;
        ++s.next;
        switch (e.verb) {
            case ScriptEvent::Verb::Tap: {
                Vec2 at{e.x0, e.y0};
                if (!e.target.empty()) {
                    GameObject* obj = GameObject::Find(e.target);
                    std::optional<Vec2> where = obj ? InputPlayer::Locate(obj) : std::nullopt;
                    // A press beyond the screen would silently hit nothing: say so instead.
                    if (where && (where->x < 0 || where->y < 0 || where->x >= static_cast<float>(Screen::width()) ||
                                  where->y >= static_cast<float>(Screen::height())))
                        where.reset();
                    if (!where) {
                        std::string why = obj ? "has no place on the screen" : "is not there or not active";
                        Log::Warning("Input script line " + std::to_string(e.line) + ": @" + e.target + " " + why);
                        Trace::Write("input_error", {{"line", e.line}, {"target", e.target}, {"reason", why}});
                        // This continues the while loop, not the switch: the event is used up
                        // without a press, and the script goes on with the next one.
                        continue;
                    }
                    at = *where;
                }
                Input::InjectPointer(at.x, at.y, true);
                s.releaseNextFrame = at;
                pointerBusy = true;
                break;
            }
            case ScriptEvent::Verb::Drag:
                Input::InjectPointer(e.x0, e.y0, true);
                // The drag counts from the frame it really began in, so one that had to wait for
                // an earlier gesture still lasts its full duration.
                s.drag = Drag{{e.x0, e.y0}, {e.x1, e.y1}, now, Time::ToTicks(e.duration)};
                pointerBusy = true;
                break;
            case ScriptEvent::Verb::Key:
                Input::InjectKey(e.key, true);
                s.keyUpNextFrame = e.key;
                break;
            case ScriptEvent::Verb::Screenshot:
                s.screenshots.push_back(e.file);
                break;
        }
    }
}

void OnEndOfFrame() {
    State& s = S();
    if (s.screenshots.empty()) return;
    for (const auto& f : s.screenshots)
        if (s.screenshot) s.screenshot(f);
    // Cleared even when there is no callback, because finished() waits for this list to be empty.
    s.screenshots.clear();
}

}  // namespace

void InputPlayer::Start(InputScript script, ScreenshotFn screenshot) {
    Stop();
    State& s = S();
    s.script = std::move(script);
    s.screenshot = std::move(screenshot);
    s.hooks.push_back(Engine::AddHook(Phase::Input, OnInputPhase));
    s.hooks.push_back(Engine::AddHook(Phase::EndOfFrame, OnEndOfFrame));
}

// The locator is moved out before the reset and put back after it. Start calls this too, so a
// locator set before Start stays in force.
void InputPlayer::Stop() {
    State& s = S();
    for (auto id : s.hooks) Engine::RemoveHook(id);
    LocateFn keep = std::move(s.locate);
    s = State{};
    s.locate = std::move(keep);
}

// The hooks stay installed after the last event, so this remains true until Stop even when
// finished() is true.
bool InputPlayer::running() { return !S().hooks.empty(); }

bool InputPlayer::finished() {
    const State& s = S();
    return s.next >= s.script.events.size() && !s.drag && !s.releaseNextFrame && s.keyUpNextFrame == KeyCode::None &&
           s.screenshots.empty();
}

void InputPlayer::SetLocator(LocateFn locate) { S().locate = std::move(locate); }

std::optional<Vec2> InputPlayer::Locate(GameObject* object) {
    if (!object) return std::nullopt;
    return S().locate ? S().locate(object) : DefaultLocate(object);
}
