// The skip button over the level-complete sequence: a tap tells the board to end its bonus sweep,
// then the button shrinks away and the overlay hides itself.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class TapToSkip : public Component {
public:
    Ref<GameObject> objBtnTapToSkip;

    void TapProgress();

private:
    Routine HideButton();
};
