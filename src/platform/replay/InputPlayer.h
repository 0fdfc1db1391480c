// Replays an input script through the same injection path the window uses, so UI routing, the
// board's drag gesture and buttons see exactly what a mouse would give them. Events fire in the
// engine's input phase of the first frame whose time reaches them; one pointer gesture at a time.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/replay/InputScript.h"

class GameObject;

class InputPlayer {
public:
    using ScreenshotFn = std::function<void(const std::string& file)>;
    // Where on the screen (pixels, origin top-left) an object's centre is; empty when it has none.
    using LocateFn = std::function<std::optional<Vec2>(GameObject*)>;

    static void Start(InputScript script, ScreenshotFn screenshot);
    static void Stop();
    static bool running();
    // Every event has fired and the last gesture has been released.
    static bool finished();

    // Defaults to the centre of a UI element's rectangle as its canvas draws it (overlay or camera
    // canvas alike), and to any other object's world position seen by the main camera.
    static void SetLocator(LocateFn locate);
    static std::optional<Vec2> Locate(GameObject* object);
};
