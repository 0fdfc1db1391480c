// Point queries over the 2D colliders, and the trigger pass of the fixed step.
// Order when several colliders hold the point: the lowest world z first (nearest the camera, which
// looks along +z), then the most recently created.
#pragma once

#include <vector>

#include "platform/core/Math.h"

class Collider2D;

class Physics2D {
public:
    static Collider2D* OverlapPoint(Vec2 worldPoint);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint);

    // Engine side.
    static void Register(Collider2D* c);
    static void Unregister(Collider2D* c);
    // OnTriggerEnter2D / OnTriggerExit2D for pairs with at least one trigger that started or
    // stopped touching since the last step.
    static void RunTriggers();
    static void Reset();
};
