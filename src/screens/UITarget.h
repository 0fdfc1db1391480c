// The target slots of the top bar. A landing icon counts a slot down; the slot widgets come with
// the top-bar subsystem, so for now only the landings per slot are kept.
#pragma once

#include <array>

#include "platform/core/Component.h"

class UITarget : public Component {
public:
    std::array<int, 5> landed{};  // by slot 1..4

    void UpdateTargetAmount(int target) {
        if (target >= 1 && target <= 4) ++landed[target];
    }
};
