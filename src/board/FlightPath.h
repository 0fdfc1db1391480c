// The wobbling path of an icon flying from the board or a popup to the top bar: it swings sideways
// and dips a little early on, then curves into its destination. Built in one place so every
// flight has the same shape.
#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Math.h"

struct FlightPath {
    AnimationCurve x, y;

    // From `from` (at 0) to `to` (at `end`), through a wobble drawn from the cosmetic stream at
    // 0.2: up to 2 units either way in x and up to 1 unit down in y. The end keys are flat and
    // the wobble key smooth, so the icon never stalls in mid-air.
    static FlightPath Wobbling(Vec3 from, Vec3 to, float end);

    // The position at t; before 0 and past `end` the path holds its end points.
    Vec3 At(float t) const { return Vec3{x.Evaluate(t), y.Evaluate(t), 0}; }
};
