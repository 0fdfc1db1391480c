// Scenes are builder functions registered under their names. LoadScene replaces every object that
// is not kept across loads; it takes effect at the start of the next frame (phase 1 in Engine.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>

class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    // An unknown name logs one line and changes nothing.
    static void LoadScene(std::string_view name);
    static const std::string& activeSceneName();
    static bool loadPending();

    // Engine side.
    static void ApplyPendingLoad();
    static void Reset();
};
