#include "board/FlightPath.h"

#include "platform/core/Random.h"

namespace {

AnimationCurve Through(float start, float middle, float finish, float end) {
    AnimationCurve c;
    c.AddKey(0, start);
    c.AddKey(0.2f, middle);
    c.AddKey(end, finish);
    c.SmoothTangents(1);
    return c;
}

}  // namespace

FlightPath FlightPath::Wobbling(Vec3 from, Vec3 to, float end) {
    // x first, then y: the order of the draws is part of a recorded run's look.
    float dx = Random::Cosmetic().Range(-2.0f, 2.0f);
    float dy = Random::Cosmetic().Range(-1.0f, 0.0f);
    FlightPath p;
    p.x = Through(from.x, from.x + dx, to.x, end);
    p.y = Through(from.y, from.y + dy, to.y, end);
    return p;
}
