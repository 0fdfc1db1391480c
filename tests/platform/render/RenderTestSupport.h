// Small helpers for the rendering tests: solid pictures and colour comparison with a tolerance.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

// A 720 x 1280 headless screen and a main camera at 100 px per unit over `background`.
inline Camera* StartHeadlessScreen(Color background) {
    RenderSystem::Init({720, 1280, true});
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 6.4f;
    cam->backgroundColor = background;
    return cam;
}

// A real window at frame size with its event queue emptied, for events pushed into its pump;
// false where no video driver can open one.
inline bool OpenTestWindow(int width, int height) {
    RenderSettings s{width, height, false};
    s.windowScale = 1;
    if (!RenderSystem::Init(s)) return false;
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return true;
}

inline std::shared_ptr<Texture> SolidTexture(int w, int h, Color c) {
    auto t = std::make_shared<Texture>(w, h, c);
    t->filterMode = FilterMode::Point;
    return t;
}

// A wheel-like picture: an opaque disc of radius `solid` with coloured wedges, a soft rim out to
// `solid` + 6 and transparent corners, so sampling and blending differences both show.
inline std::shared_ptr<Texture> DiscTexture(int size, float solid) {
    auto t = std::make_shared<Texture>(size, size);
    const float mid = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - mid, dy = y + 0.5f - mid, r = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp((solid + 6 - r) / 6, 0.0f, 1.0f);
            const int wedge = static_cast<int>((std::atan2(dy, dx) + 3.1416f) / 0.5236f) % 3;
            t->SetPixel(x, y, Color(wedge == 0 ? 1.0f : 0.2f, wedge == 1 ? 0.9f : x / float(size), wedge == 2 ? 1.0f : 0.3f, a));
        }
    t->Changed();
    return t;
}

inline std::string Describe(Color c) {
    std::ostringstream s;
    s << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
    return s.str();
}

// Channels within `tol` (0..1) of each other.
inline ::testing::AssertionResult ColorNear(Color actual, Color expected, float tol = 0.02f) {
    if (std::fabs(actual.r - expected.r) <= tol && std::fabs(actual.g - expected.g) <= tol &&
        std::fabs(actual.b - expected.b) <= tol && std::fabs(actual.a - expected.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << Describe(actual) << " is not near " << Describe(expected);
}
