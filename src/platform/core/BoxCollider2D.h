#pragma once

#include "platform/core/Collider2D.h"

// A rectangle of `size` around `offset` in the object's local space (rotation and scale apply).
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    bool OverlapPoint(Vec2 worldPoint) const override;
    Rect bounds() const override;
};
