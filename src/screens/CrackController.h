// The developer panel: direct changes to the player's progress and the running level, a world
// jump that ignores progress, dumps of the save files and a test of local notifications. It exists
// only in builds run with the setting `developer_panel` on; its button starts hidden and shows
// after 21 taps on a hidden trigger (the title screen's, the map settings popup's). Survives every
// scene change.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class InputField;
class Text;
class Toggle;
class ContentSizeFitter;

class CrackController : public Component {
public:
    static Ref<CrackController> Instance;
    static constexpr const char* kSetting = "developer_panel";

    Ref<GameObject> objUICrack, objBtnCrack;
    Ref<InputField> pInputLevel, pInputCoin, pInputMove;
    Ref<Text> txContain;
    Ref<GameObject> objContain;
    Ref<Toggle> toggleWithBonus, toggle_0Star, toggle_1Star, toggle_2Star, toggle_3Star;

    // Whether the setting allows the panel at all.
    static bool Enabled();

    void ShowButton_Crack();
    void OnClickBtn_Show();
    void OnClickBtn_Close();
    void clickCrack();
    void ClickSetCoin();
    void ClickSetMove();
    void OnClickBtn_WinThisLevel();
    void OnClickBtn_GoToWorld(int iWorld);
    void OpenHomeScene();
    void OnClickBtn_RemoveAdsHideCrack();
    void OnClickBtn_LoadUserData();
    void OnClickBtn_LoadLevelData();
    Routine IEDelayRefresh();
    void setTestNotification();
    void cancelAllNotification();
    void setRefreshLuckyButtonShow() { m_bIsShowRefreshLuckyBtn = true; }
    bool getRefreshLuckyButtonStatus() const { return m_bIsShowRefreshLuckyBtn; }
    void setTestPanelDailyButtonShow() { m_bIsShowTestPanelDailyRewarded = true; }
    bool getTestPanelDailyButtonShow() const { return m_bIsShowTestPanelDailyRewarded; }
    bool getCrackStatus() const;

    // The stars the win command passes: the highest star toggle that is on, else 3.
    int WinStars() const;
    // A whole number from an input's text, or nothing.
    static std::optional<int> WholeNumber(std::string_view text);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_bIsShowRefreshLuckyBtn = false;
    bool m_bIsShowTestPanelDailyRewarded = false;
    EventToken tokSettings_ = 0;
    void SetFitters(bool on);
};

// Maps the device's language to the name of a resource folder of strings.
class LanguageHelp : public Component {
public:
    static Ref<LanguageHelp> Instance;

    enum class SystemLanguage {
        Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
        Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean,
        Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian,
        Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown
    };

    // "values" + the language's suffix + "/strings" (French: "values-fr/strings").
    static std::string ConvertToLangugeFileName(SystemLanguage eTextLanguage);

    void Awake() override;
};
