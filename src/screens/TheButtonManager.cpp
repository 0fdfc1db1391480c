/*
 * Passes title screen presses on to a controller, the device or the scene manager; where the
 * controller needed is absent, the press has no further effect. The Facebook button chooses
 * between login and logout from the player record as it stands at the press, so it keeps no state
 * of its own.
 */
#include "screens/TheButtonManager.h"

#include "data/GameData.h"
#include "data/GameDataLink.h"
#include "data/PlayerUserInfor.h"
#include "online/FacebookController.h"
#include "platform/core/SceneManager.h"
#include "platform/sys/Device.h"
#include "platform/sys/Log.h"
#include "platform/sys/Settings.h"
#include "screens/AudioManager.h"
#include "services/AdsGameController.h"
#include "services/MoreGameController.h"

namespace {

void ClickSound() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}

}  // namespace

void TheButtonManager::OnClickBtn_MoreGame() {
    ClickSound();
    if (MoreGameController::Instance) MoreGameController::Instance->EnableMoreGame();
}

void TheButtonManager::OnClickBtn_PowerGame() {
    ClickSound();
    if (AdsGameController::Instance) AdsGameController::Instance->EnableAdsGame();
}

// Once an address has passed the check, the result is the device's own answer.
bool TheButtonManager::OnClickBtn_PrivatePolicy() {
    // Only a checked https address reaches the browser; an unset one keeps the button silent.
    std::optional<std::string> url = Settings::CheckedAddress("privacy_policy_url");
    if (!url) return false;
    return Device::Instance().OpenURL(*url);
}

void TheButtonManager::LoginLogoutFacebook() {
    ClickSound();
    // Without a link or a live record the player counts as logged out, so the press leads to
    // login.
    PlayerUserInfor* me = GameData::link ? GameData::link->LiveRecord() : nullptr;
    bool logout = me && me->bIsLoginFacebook;
    Log::Info(logout ? "-----> Logout" : "-----> Login");
    // The choice is logged before the adapter is looked up, so the log line alone does not mean
    // that a login or logout was begun.
    FacebookController* fb = FacebookController::Instance.get();
    if (!fb) {
        Log::Warning("No Facebook adapter: the button does nothing");
        return;
    }
    if (logout)
        fb->SuccessLogout_ClearData();
    else
        fb->LoginWithReadPermission();
}

// No "MainMenu" scene is registered: the load logs the unknown name and the title screen stays.
void TheButtonManager::SwitchFBScene() { SceneManager::LoadScene("MainMenu"); }

void TheButtonManager::SwitchHomeScene() { SceneManager::LoadScene("1.HomeScene"); }
