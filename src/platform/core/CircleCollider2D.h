#pragma once

#include "platform/core/Collider2D.h"

// A circle around `offset`; the radius scales with the larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    bool OverlapPoint(Vec2 worldPoint) const override;
    Rect bounds() const override;
    Vec2 worldCenter() const;
    float worldRadius() const;
};
