// Small helpers for the rendering tests: solid pictures and colour comparison with a tolerance.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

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
