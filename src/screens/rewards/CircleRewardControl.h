// Bound by the lucky wheel's reward group: hides the group it sits in.
#pragma once

#include "platform/core/Component.h"

class CircleRewardControl : public Component {
public:
    void DisableGroupReward();
};

// Marks an object for analytics in the authored content; it has no behaviour of its own.
class CheckAnalytic : public Component {};
