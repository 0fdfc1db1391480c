/*
 * Queues injected pointer, key and text events and turns them into the state that the query
 * methods read. Injecting just appends; Sample replays the queue in arrival order, compares each
 * event with the held state to find edges, then empties the queue. Key presses are also latched
 * there, and BeginFixedStep hands the latch to the fixed step, where GetKeyDown reads it until
 * EndFixedStep.
 */
#include "platform/core/Input.h"

#include <array>
#include <vector>

#include "platform/core/Time.h"

namespace {

struct Event {
    enum Kind { Pointer, Move, Key, Text } kind;
    float x = 0, y = 0;
    bool down = false;
    int code = 0;
    std::string text;
};

struct State {
    std::vector<Event> queue;
    Vec2 position;
    std::array<bool, Input::buttonCount> held{}, pressed{}, released{};
    std::array<bool, Input::keyCount> keyHeld{}, keyPressed{}, keyReleased{};
    std::array<bool, Input::keyCount> latched{}, fixedPressed{};
    std::string text;
};

// Built on first use, so a call made while other statics are still being constructed finds a valid
// State.
State& S() {
    static State s;
    return s;
}

// Gives -1 for None, negative codes and codes from 512 up, so callers can index the key arrays
// with any other result.
int KeyIndex(KeyCode key) {
    int k = static_cast<int>(key);
    return k > 0 && k < Input::keyCount ? k : -1;
}

bool ValidButton(int b) { return b >= 0 && b < Input::buttonCount; }

}  // namespace

Vec2 Input::mousePosition() { return S().position; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().pressed[b]; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().held[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().released[b]; }

bool Input::GetKeyDown(KeyCode key) {
    int k = KeyIndex(key);
    if (k < 0) return false;
    return Time::inFixedStep() ? S().fixedPressed[k] : S().keyPressed[k];
}
bool Input::GetKey(KeyCode key) {
    int k = KeyIndex(key);
    return k >= 0 && S().keyHeld[k];
}
// Releases are not latched for fixed steps, so inside one this is false.
bool Input::GetKeyUp(KeyCode key) {
    int k = KeyIndex(key);
    return k >= 0 && !Time::inFixedStep() && S().keyReleased[k];
}
// Refers to the live buffer, which Sample and EndFrame clear; copy it to keep the text longer.
const std::string& Input::inputString() { return S().text; }

void Input::InjectPointer(float x, float y, bool down, int button) {
    // Sample indexes the button arrays with this value unchecked, so bad buttons must be dropped
    // here.
    if (!ValidButton(button)) return;
    S().queue.push_back({Event::Pointer, x, y, down, button, {}});
}
void Input::InjectPointerMove(float x, float y) { S().queue.push_back({Event::Move, x, y, false, 0, {}}); }
void Input::InjectKey(KeyCode key, bool down) {
    if (KeyIndex(key) < 0) return;
    S().queue.push_back({Event::Key, 0, 0, down, static_cast<int>(key), {}});
}
void Input::InjectText(std::string_view utf8) { S().queue.push_back({Event::Text, 0, 0, false, 0, std::string(utf8)}); }

void Input::Sample() {
    State& s = S();
    s.pressed = {};
    s.released = {};
    s.keyPressed = {};
    s.keyReleased = {};
    s.text.clear();
    // A press and release inside one frame give both edges, and no hold.
    for (const Event& e : s.queue) {
        switch (e.kind) {
            case Event::Move: s.position = {e.x, e.y}; break;
            case Event::Pointer:
                s.position = {e.x, e.y};
                // An edge needs a change: down, down, up gives one press and one release.
                if (e.down != s.held[e.code]) (e.down ? s.pressed : s.released)[e.code] = true;
                s.held[e.code] = e.down;
                break;
            case Event::Key:
                if (e.down && !s.keyHeld[e.code]) {
                    s.keyPressed[e.code] = true;
                    // EndFrame leaves the latch alone, so a press in a frame without a fixed step
                    // waits for the next step. Several presses before that step merge into one.
                    s.latched[e.code] = true;
                } else if (!e.down && s.keyHeld[e.code]) {
                    s.keyReleased[e.code] = true;
                }
                s.keyHeld[e.code] = e.down;
                break;
            case Event::Text: s.text += e.text; break;
        }
    }
    s.queue.clear();
}

void Input::BeginFixedStep() {
    State& s = S();
    s.fixedPressed = s.latched;
    s.latched = {};
}

void Input::EndFixedStep() { S().fixedPressed = {}; }

void Input::EndFrame() {
    State& s = S();
    s.pressed = {};
    s.released = {};
    s.keyPressed = {};
    s.keyReleased = {};
    s.text.clear();
}

// Queued events and latched presses go too, not just the held state.
void Input::Reset() { S() = State{}; }
