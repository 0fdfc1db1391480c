// Where a UI element is drawn on the screen, from the renderer's own mapping: the quad its draw
// command gets (its rectangle through its canvas), in screen pixels, origin top-left. A press at
// that place goes where the player sees the element, whatever the element's own pivot says.
#pragma once

#include <algorithm>
#include <optional>

#include "platform/core/EngineTesting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace drawn {

inline std::optional<Rect> ScreenRect(GameObject* go) {
    Graphic* g = go ? go->GetComponent<Graphic>() : nullptr;
    RectTransform* rt = g ? g->rectTransform() : nullptr;
    Canvas* canvas = g ? g->canvas() : nullptr;
    if (!rt || !canvas || !go->activeInHierarchy()) return std::nullopt;
    Canvas* root = canvas->rootCanvas();
    root->UpdateLayout();
    Affine2D quad = g->QuadToScreen(rt->rect(), root->worldToScreen());
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 uv : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
        Vec2 p = quad.Apply(uv);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Rect r;
    r.x = x0;
    r.y = y0;
    r.width = x1 - x0;
    r.height = y1 - y0;
    return r;
}

inline std::optional<Vec2> Centre(GameObject* go) {
    std::optional<Rect> r = ScreenRect(go);
    if (!r) return std::nullopt;
    return Vec2{r->x + r->width / 2, r->y + r->height / 2};
}

// A press held for one frame and released, at a screen point, through the pointer input.
inline void Press(Vec2 at) {
    Input::InjectPointer(at.x, at.y, true);
    Engine::StepFrames(1);
    Input::InjectPointer(at.x, at.y, false);
    Engine::StepFrames(1);
}

}  // namespace drawn
