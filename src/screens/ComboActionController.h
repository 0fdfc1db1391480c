// The player of the board's combo praise: one named skeletal animation per combo kind.
#pragma once

#include <string>
#include <vector>

#include "screens/SkeletonActionPlayer.h"

enum class ComboType { COMBO_1 = 0, COMBO_2 = 1, COMBO_3 = 2, COMBO_4 = 3, COMBO_5 = 4, NO_MOVES = 5 };

class ComboActionController : public SkeletonActionPlayer {
public:
    std::string combo1_ActionName = "combo_1", combo2_ActionName = "combo_2", combo3_ActionName = "combo_3",
                combo4_ActionName = "combo_4", combo5_ActionName = "combo_5", NoMoves_ActionName = "no_moves";
    std::vector<ComboType> played;  // every kind asked for, in order

    void runComboAction(ComboType eType);
    // The animation a kind plays; COMBO_1 and any unknown value play the first combo.
    const std::string& ActionName(ComboType eType) const;
};
