// Every sprite of the game by name ("Cookies/blue", "UI/button_green"). The art is drawn at
// start-up and registered here; screens and templates look sprites up by name.
#pragma once

#include "platform/render/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Sprites {
public:
    // Kept for the whole run (until Clear).
    static void Register(const std::string& name, std::shared_ptr<Sprite> sprite);
    // For a sprite the name loader can give again (read from a pack): kept only while something
    // else holds it or it is among the last looked up (kRecentBytes of pixels), so the art of the
    // screens left behind leaves memory and is read again when next looked up.
    static void RegisterReloadable(const std::string& name, std::shared_ptr<Sprite> sprite);
    static constexpr std::size_t kRecentBytes = 1u << 20;
    // A missing name logs one line (once per name) and gives the placeholder, so the gap shows.
    static std::shared_ptr<Sprite> Get(std::string_view name);
    // Nothing for a missing name, without a log line.
    static std::shared_ptr<Sprite> Find(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    static void Clear();

    // Element `i` of `sprites`, looked up by `names[i]` (and kept there) while that element is empty:
    // a screen that picks one of several large pictures lists them by name and reads only the one
    // it shows. Nothing when neither has the element.
    static std::shared_ptr<Sprite> Pick(std::vector<std::shared_ptr<Sprite>>& sprites,
                                        const std::vector<std::string>& names, std::size_t i);

    // Magenta-and-white checks: impossible to mistake for art.
    static std::shared_ptr<Sprite> Placeholder();

    // Run once at the first lookup after it is set (and again after Clear), so that art is drawn
    // the first time it is needed.
    static void SetLoader(std::function<void()> loader);
    // Asked for each name a lookup misses (an empty name: for everything it can give, before Names()
    // lists them), so that art is read or drawn sprite by sprite as screens first need it (the
    // content layer installs its art loader here). It registers what it can; the lookup then looks again.
    static void SetNameLoader(std::function<void(std::string_view name)> loader);
    // Counts the Clear calls, so a loader can tell that what it registered is gone.
    static std::uint64_t Generation();
};
