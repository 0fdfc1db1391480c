// Templates are builder functions registered under resource paths ("Prefabs/Cookies/blue"). Load
// builds a template once and caches it; the template is inactive, outside every scene and Find,
// and is meant to be copied with Instantiate.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class GameObject;

class Templates {
public:
    using Builder = std::function<GameObject*()>;

    static void Register(std::string path, Builder builder);
    static bool IsRegistered(std::string_view path);
    // nullptr and one log line for an unknown path or a builder that made nothing.
    static GameObject* Load(std::string_view path);
    // Destroys every built template (the next Load builds it again). A scene load calls it once
    // the old scene is gone, so the pictures of the popups and effects it used leave with it.
    static void ReleaseBuilt();
    static void Reset();
};
