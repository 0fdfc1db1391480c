#include "services/AdsGameController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/SingletonGuard.h"
#include "platform/sys/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AssetsStorage.h"
#include "services/MoreGameController.h"
#include "services/Rate.h"
#include "services/StorePage.h"

Ref<AdsGameController> AdsGameController::Instance;

void AdsGameController::Awake() { SingletonGuard(Instance, this); }

bool AdsGameController::EnableAdsGame() { return OpenAdsGame(); }

bool AdsGameController::OpenAdsGame() {
    AGAssetsStorage* store = AGAssetsStorage::Instance.get();
    if (!store || store->Count() == 0) return false;
    const AGAppItemInfo* item = store->Slot(Random::Range(0, store->Count()));
    if (item && item->spriteSS) {
        if (m_ImgSS) m_ImgSS->sprite = item->spriteSS;
        m_strName = item->strName;
        m_strPackName = item->strPack;
        if (txName) txName->text = m_strName;
    }
    if (objAdsGameComponent) {
        objAdsGameComponent->transform()->SetAsLastSibling();
        objAdsGameComponent->SetActive(true);
    }
    return true;
}

void AdsGameController::DisableAdsGame() {
    if (objAdsGameComponent) objAdsGameComponent->SetActive(false);
}

bool AdsGameController::IsOpen() const { return objAdsGameComponent && objAdsGameComponent->activeSelf(); }

void AdsGameController::OnClickBtn_Yes() { StorePage::ClickOpen(m_strPackName); }

void AdsGameController::OnClickBtn_No() { StorePage::ClickQuit(); }

void AdsGameController::OnClickBtn_Close() {
    Rate::ClickSound();
    DisableAdsGame();
}

void AdsGameController::FixedUpdate() {
    if (Instance.get() == this && Input::GetKeyDown(KeyCode::Back)) HandleBackKey();
}

void AdsGameController::HandleBackKey() {
    if (MoreGameController* panel = MoreGameController::Instance.get(); panel && panel->IsOpen()) {
        panel->DisableMoreGame();
    } else if (IsOpen()) {
        DisableAdsGame();
    } else if (!EnableAdsGame()) {
        Device::Instance().Quit();
    }
}
