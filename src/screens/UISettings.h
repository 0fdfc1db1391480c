// The play screen's pause button: opens the pause popup only while the board waits for a swap,
// and holds the board in its popup state until the popup's close hands play back.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Board;
class PopupOpener;

class UISettings : public Component {
public:
    Ref<Board> board;
    Ref<PopupOpener> settingsPopup;

    void SettingsClick();
};
