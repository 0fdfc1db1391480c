// What a UI element needs while it submits its draws: the pass, the canvas's sort key, how its
// canvas's world maps to screen pixels, the clip of the masks above it and the inherited alpha.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/DrawCommand.h"
#include "platform/render/RenderQueue.h"

struct UIDrawContext {
    RenderPass* pass = nullptr;
    SortKey key;
    Affine2D worldToScreen;
    bool clipped = false;
    RectInt clip;

    void Add(DrawCommand cmd) const {
        if (clipped) {
            if (cmd.clipped) {
                cmd.clip = RectInt::Intersect(cmd.clip, clip);
            } else {
                cmd.clipped = true;
                cmd.clip = clip;
            }
            if (cmd.clip.Empty()) return;
        }
        pass->Add(key, cmd);
    }
};
