// The new-version notice of the title screen: an update button when the app list's own entry
// names a newer version code than the installed one, and once per such version a popup. The
// shown-once mark is "UPDATE_SHOWN_<name>_<code>", and only for a name of digits and dots, so a
// downloaded name can never write another preference.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

class UpdateGameController : public Component {
public:
    Ref<GameObject> objBtnUpdateGame;
    Ref<Text> txCurVersion, txLastVersion, txNumberUpdate;
    Ref<GameObject> objPopupUpdate;
    Ref<Text> txPUCurVersion, txPULastVersion;

    std::string m_strServerVersion_AND;
    int m_iServerVersionCode_AND = 1;

    void OnClickBtn_UPDATEGAME();
    void OnClickBtnPopup_UpdateNow();
    void OnClickBtnPopup_NoThanks();

    // The installed version's code: the second "-"-separated piece, trimmed; 0 when it is missing
    // or not a whole number.
    static int InstalledCode(const std::string& installed);
    // The shown-once key, or nothing when the name or code could spell another key.
    static std::optional<std::string> ShownKey(const std::string& name, int code);

    void Start() override;

private:
    int m_iCurVersionCode_AND = 0;
};
