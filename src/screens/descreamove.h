// The springy punch of the top bar's moves label when a move is spent.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class descreamove : public Component {
public:
    void punch();

private:
    Vec3 restScale_ = Vec3::one();
};
