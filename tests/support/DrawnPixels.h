// Where objects are drawn, read from the frame's pixels: the box of the pixels that change when the
// objects are hidden. It shows what the player sees of them, cut edges included.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Rect.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"

namespace drawn {

inline std::vector<std::uint32_t> Frame() {
    RenderSystem::RenderFrame();
    const Texture& f = RenderSystem::frame();
    return {f.pixels(), f.pixels() + static_cast<size_t>(f.width()) * f.height()};
}

// The box of the pixels that change when the objects are hidden: where they are drawn.
inline std::optional<RectInt> PixelBox(const std::vector<GameObject*>& objects) {
    std::vector<std::uint32_t> shown = Frame();
    std::vector<GameObject*> hidden;
    for (GameObject* go : objects) {
        if (go && go->activeSelf()) {
            go->SetActive(false);
            hidden.push_back(go);
        }
    }
    std::vector<std::uint32_t> without = Frame();
    for (GameObject* go : hidden) go->SetActive(true);
    const int w = Screen::width(), h = Screen::height();
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (shown[static_cast<size_t>(y) * w + x] != without[static_cast<size_t>(y) * w + x]) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return std::nullopt;
    return RectInt(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

inline std::optional<RectInt> PixelBox(const std::vector<std::string>& paths) {
    std::vector<GameObject*> objects;
    for (const std::string& p : paths) {
        GameObject* go = GameObject::Find(p);
        EXPECT_TRUE(go) << p;
        objects.push_back(go);
    }
    return PixelBox(objects);
}

// A device's screen: its size, the unsafe pixels at its top, its dpi (which tells a tablet).
struct ScreenShape {
    int width, height;
    int notch;
    float dpi;
};

inline std::string Describe(const ScreenShape& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + " notch " + std::to_string(s.notch) + " at " +
           std::to_string(static_cast<int>(s.dpi)) + " dpi";
}

// The headless screen becomes that device's. Nothing is drawn until DrawFrames: stepping a
// scene to where it is measured is much quicker without drawing every frame.
inline void UseScreen(const ScreenShape& s) {
    RenderSystem::Shutdown();
    Screen::SetSize(s.width, s.height);
    Screen::SetDpi(s.dpi);
    Screen::SetSafeArea(Rect(0, static_cast<float>(s.notch), static_cast<float>(s.width),
                             static_cast<float>(s.height - s.notch)));
}

// From here on frames are drawn, on the same screen.
inline void DrawFrames(const ScreenShape& s) {
    const Rect safe = Screen::safeArea();
    RenderSystem::Init({s.width, s.height, true});
    Screen::SetDpi(s.dpi);
    Screen::SetSafeArea(safe);
}

// The first screen row the game draws on: the cameras give up the top to a notch deeper than 20
// pixels, at least 92 of them.
inline int GameTop(const ScreenShape& s) { return s.notch > 20 ? std::max(92, s.notch) : 0; }

}  // namespace drawn
