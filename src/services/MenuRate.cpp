#include "services/MenuRate.h"

#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/Analytics.h"
#include "platform/sys/Prefs.h"
#include "platform/ui/Image.h"
#include "services/AdmobManager.h"
#include "services/Rate.h"
#include "services/StorePage.h"

void MenuRate::Awake() {
    const int type = Configure::instance ? Configure::instance->iTypeTextRate : 0;
    if (ImgContentText && type >= 0 && type < static_cast<int>(arrSpriteText.size()) && arrSpriteText[type])
        ImgContentText->sprite = arrSpriteText[type];
}

void MenuRate::OnEnable() { answered_ = false; }

bool MenuRate::Answer() {
    if (answered_) return false;
    answered_ = true;
    Rate::ClickSound();
    return true;
}

void MenuRate::OnClickBtnYes() {
    if (!Answer()) return;
    const int count = Prefs::GetInt("RATE_COUNT", 0) + 1;
    Prefs::SetInt("RATE_COUNT", count);
    Prefs::Save();
    std::string token;
    if (count > 1) {
        StorePage::OpenOwn();
        token = ":CLICK_RATE_BYURL:ASK_MENU_PLAYSCENE:LEVEL_";
    } else {
        if (AdmobManager::instance) AdmobManager::instance->ShowRateInApp();
        token = ":CLICK_RATE_BYInApp:ASK_MENU_PLAYSCENE:LEVEL_";
    }
    const int level = Rate::CurrentLevel();
    Analytics::NewDesignEvent(Rate::VersionCode() + token + std::to_string(level));
    if (AdmobManager::instance) AdmobManager::instance->AnalyticLogEvent_CLICK_RATE(level);
    StartCoroutine(IEHide());
}

Routine MenuRate::IEHide() {
    co_await WaitForSeconds{0.1f};
    gameObject()->SetActive(false);
}

void MenuRate::OnClickBtnNo() {
    if (Answer()) gameObject()->SetActive(false);
}

void MenuRate::OnClickBtnClose() {
    if (Answer()) gameObject()->SetActive(false);
}

void MenuRate::OnClickBtnNerver() {
    if (!Answer()) return;
    Prefs::SetInt("SetNerverRate", 1);
    Prefs::Save();
    gameObject()->SetActive(false);
}
