// Handlers of the title screen's menu buttons: more games, the maker's other games, the privacy
// page and the Facebook login, which logs out instead when the player is linked.
#pragma once

#include "platform/core/Component.h"

class TheButtonManager : public Component {
public:
    void OnClickBtn_MoreGame();
    void OnClickBtn_PowerGame();
    // False when no acceptable privacy address is configured or the device refused it.
    bool OnClickBtn_PrivatePolicy();
    void LoginLogoutFacebook();
    void SwitchFBScene();
    void SwitchHomeScene();
};
