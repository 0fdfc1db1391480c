// Timed input scripts: a player's session, a bug report or a test as text, one event a line.
//   1.50 tap 360 900                     press and release at screen pixels (origin top-left)
//   2.00 drag 300 700 380 700 0.15       press, move over 0.15 s, release
//   3.00 tap @CanvasUIPopup/Popup/BtnPlay at the screen centre of an object found when the event fires
//                                        (the path is the rest of the line: names may hold spaces)
//   4.00 key back
//   5.00 screenshot shot.png
// Times are game seconds from the start of the run and never go backwards. '#' starts a comment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"

struct ScriptEvent {
    enum class Verb { Tap, Drag, Key, Screenshot };
    Verb verb = Verb::Tap;
    double time = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double duration = 0;   // drag only
    std::string target;    // tap @path: the object path, without the '@'
    KeyCode key = KeyCode::None;
    std::string file;      // screenshot
    int line = 0;
};

struct InputScript {
    std::vector<ScriptEvent> events;
    std::string error;  // "line N: reason" when the script is malformed; events is then empty
    bool ok() const { return error.empty(); }
};

// Screen size bounds the coordinates a script may use.
InputScript ParseInputScript(std::string_view text, int screenWidth, int screenHeight);

// The script text of one event (the inverse of parsing one line), as the recorder writes it:
// numbers in their shortest text that reads back as exactly the same value.
std::string FormatScriptEvent(const ScriptEvent& e);

// Key names a script may use, and the key for a name (None when unknown).
KeyCode ScriptKeyFromName(std::string_view name);
const char* ScriptKeyName(KeyCode key);
