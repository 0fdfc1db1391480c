/*
 * Fills the version label once at start and counts taps on it in iCountTime. Any control wired to
 * ButtonClickAudio sets that count back to 0, so only an unbroken run of taps gets as far as
 * raising OnShowCrack.
 */
#include "screens/UISettingMap.h"

#include "data/Configure.h"
#include "platform/ui/Text.h"
#include "screens/AudioManager.h"

Event<> UISettingMap::OnShowCrack;

// Cuts at the first two dashes: "1.2-34-x" gives "Version 1.2 - 34". Without a dash the whole
// string is the name and the code stays empty.
std::string UISettingMap::VersionLine(const std::string& appVersion) {
    std::string name = appVersion, code;
    if (auto first = appVersion.find('-'); first != std::string::npos) {
        name = appVersion.substr(0, first);
        auto second = appVersion.find('-', first + 1);
        code = appVersion.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }
    return "Version " + name + " - " + code;
}

void UISettingMap::Start() {
    if (txVersion && Configure::instance) txVersion->text = VersionLine(Configure::instance->strAppVersion_AND);
}

void UISettingMap::ButtonClickAudio() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
    iCountTime = 0;
}

void UISettingMap::OnClickBtn_ToShowCrack() {
    if (iCountTime >= 20) {
        iCountTime = 0;
        OnShowCrack.Raise();
    } else {
        ++iCountTime;
    }
}
