// Handlers of the title screen's menu buttons. The Facebook login is not part of this build yet:
// its handler says so in the log and changes nothing.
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
