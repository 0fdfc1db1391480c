// Base of the 2D colliders used for point queries (which piece is under the pointer) and for
// trigger callbacks. Colliders on inactive objects, disabled colliders and templates are ignored.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Collider2D : public Component {
public:
    Vec2 offset;
    bool isTrigger = false;

    Collider2D();
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
    // World-space bounding box.
    virtual Rect bounds() const = 0;
    // Overlap with another collider: exact for circle pairs, bounding boxes otherwise.
    bool Overlaps(const Collider2D& other) const;
    bool queryable() const;
    uint64_t serial() const { return serial_; }

private:
    friend class Physics2D;
    uint64_t serial_ = 0;
};
