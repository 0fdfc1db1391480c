// The player of the board's combo praise animations. The skeletal animations come with the popup
// widgets; for now a call only records which one was asked for.
#pragma once

#include <vector>

#include "platform/core/Component.h"

enum class ComboType { COMBO_1 = 0, COMBO_2 = 1, COMBO_3 = 2, COMBO_4 = 3, COMBO_5 = 4, NO_MOVES = 5 };

class ComboActionController : public Component {
public:
    std::vector<ComboType> played;

    void runComboAction(ComboType eType) { played.push_back(eType); }
};
