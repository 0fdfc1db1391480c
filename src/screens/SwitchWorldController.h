// A button to a neighbouring world. It opens only once the player has reached that world (any
// world while the developer panel is shown), remembers the world for "2.MapScene" and moves the
// player's marker to where that world's path starts for them.
#pragma once

#include "platform/core/Component.h"

enum class eWorldSelect { WORLD_1 = 0, WORLD_2, WORLD_3, WORLD_4, WORLD_5, WORLD_6, WORLD_7, WORLD_8 };

class SwitchWorldController : public Component {
public:
    eWorldSelect pEFromWorld = eWorldSelect::WORLD_1;
    eWorldSelect pEToWorld = eWorldSelect::WORLD_2;

    // Whether the developer panel's button is shown; until the panel exists no code sets it.
    static inline bool developerPanelShown = false;

    void Start() override;
    void OnClickBtnSwitchWorld();
};
