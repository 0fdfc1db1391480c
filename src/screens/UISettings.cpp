#include "screens/UISettings.h"

#include "board/Board.h"
#include "screens/PopupOpener.h"

void UISettings::SettingsClick() {
    // Pieces moving or another popup open: the pause would cut into the board's own turn.
    if (!board || board->state != GAME_STATE::WAITING_USER_SWAP) return;
    if (settingsPopup) settingsPopup->OpenPopup(true);
    board->state = GAME_STATE::OPENING_POPUP;
}
