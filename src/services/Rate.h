// The plain rate buttons of the title screen, the map, the pause and win popups and the ask
// dialog: each opens the store page and sends its design event; none counts as a rate answer.
#pragma once

#include "platform/core/Component.h"

class Rate : public Component {
public:
    void Rate1Game_HomeScene();
    void Rate1Game_MapScene();
    void Rate1Game_MenuPause();
    void Rate1Game_MenuWin();
    void Rate1Game_AskMenu();

    // The version code, or "VerCode_" without a registry; and the level being played (0 without a loader).
    static std::string VersionCode();
    static int CurrentLevel();
    static void ClickSound();
};
