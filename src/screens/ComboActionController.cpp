/*
 * Logs each request, then sets the kind's animation on track 0, unlooped.
 */
#include "screens/ComboActionController.h"

void ComboActionController::runComboAction(ComboType eType) {
    played.push_back(eType);
    SetOnTrack0(ActionName(eType), false);
}

// Returns a reference to the member string, so a name changed on the instance counts from the next
// call.
const std::string& ComboActionController::ActionName(ComboType eType) const {
    switch (eType) {
        case ComboType::COMBO_2: return combo2_ActionName;
        case ComboType::COMBO_3: return combo3_ActionName;
        case ComboType::COMBO_4: return combo4_ActionName;
        case ComboType::COMBO_5: return combo5_ActionName;
        case ComboType::NO_MOVES: return NoMoves_ActionName;
        default: return combo1_ActionName;
    }
}
