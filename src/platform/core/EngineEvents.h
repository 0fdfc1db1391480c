// What the engine tells observers (the run trace, tools): scene loads, copies from templates and
// objects destroyed. Raised on the main thread inside the engine's own calls.
#pragma once

#include <string>

#include "platform/core/Event.h"

class GameObject;

struct EngineEvents {
    // After the new scene was built and its objects woke.
    static inline Event<const std::string&> sceneLoaded;
    // After a copy was made and woke (copy, original).
    static inline Event<GameObject*, const GameObject*> instantiated;
    // When Destroy is called on a live object (it is still readable during the call).
    static inline Event<GameObject*> destroying;
};
