// The play screen's controls around the board: the booster bar and hint button at the bottom,
// the coin bar, the tap-to-skip overlay, the more-hints and rate panels, and the scene objects the
// board copies (hint glow, bonus spark, plus-five-moves badge).
#pragma once

#include "board/BoardEnums.h"

class Board;
class GameObject;

// How far the bottom row with the pause button above its right end reaches up its canvas.
constexpr float kBottomRowHeight = 266;

void BuildPlayBoardUi(Board* board, GameObject* canvas, GameObject* popupCanvas, GameObject* background);

// The shop popups of the five in-level boosters, "Popups/<Kind>BoosterPopup".
void RegisterBoosterPopupTemplates();

// One shop's template: the root named `name` selling `kind`, its picture "Boosters/<art>".
struct BoosterShop {
    BOOSTER_TYPE kind;
    const char* name;
    const char* art;
    const char* title;
    const char* line;
};
GameObject* BuildBoosterShop(const BoosterShop& shop);
