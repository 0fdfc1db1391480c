// The primary pointer, keys and typed text. Everything arrives through the Inject calls (from the
// window back end or from tests) and is sampled once per frame (phase 4), so edges hold from there
// to the start of the next frame; the fixed steps before phase 4 see no pointer edges.
// Pointer positions are window pixels, origin at the top-left corner, y downwards.
// Inside a fixed step GetKeyDown reports the presses latched for that step: a press reaches
// exactly one fixed step (the first one after it was sampled).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,  // the device's back key
    Space = 32,
    Alpha0 = '0',
    Alpha9 = '9',
    A = 'a',
    Z = 'z',
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Home = 278,
    End = 279,
    Back = Escape,
};

class Input {
public:
    static constexpr int keyCount = 512;
    static constexpr int buttonCount = 3;  // 0 primary, 1 secondary, 2 middle

    static Vec2 mousePosition();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // UTF-8 text typed this frame.
    static const std::string& inputString();

    // The one injection API.
    static void InjectPointer(float x, float y, bool down, int button = 0);
    static void InjectPointerMove(float x, float y);
    static void InjectKey(KeyCode key, bool down);
    static void InjectText(std::string_view utf8);

    // Engine side.
    static void Sample();
    static void BeginFixedStep();
    static void EndFixedStep();
    static void EndFrame();
    static void Reset();
};
