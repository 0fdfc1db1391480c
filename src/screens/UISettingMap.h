// The map's settings popup: the sound and music switches, the game's version, and a hidden
// trigger on the version line that reveals the developer panel's button on the 21st tap in a row.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class Text;

class UISettingMap : public Component {
public:
    Ref<Text> txVersion;
    int iCountTime = 0;

    // Raised on the revealing tap; the developer panel listens when it exists and is allowed.
    static Event<> OnShowCrack;

    void Start() override;
    void ButtonClickAudio();
    void OnClickBtn_ToShowCrack();

    // "Version <name> - <code>" from "<name>-<code>[-...]"; a missing piece is empty.
    static std::string VersionLine(const std::string& appVersion);
};
