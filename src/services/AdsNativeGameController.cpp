#include "services/AdsNativeGameController.h"

#include "platform/core/Random.h"
#include "platform/ui/Image.h"
#include "services/AssetsStorage.h"
#include "services/Rate.h"
#include "services/StorePage.h"

Ref<AdsNativeGameController> AdsNativeGameController::Instance;

void AdsNativeGameController::Awake() {
    if (!Instance) Instance = this;
}

void AdsNativeGameController::OpenAdsGame() {
    NAVAssetsStorage* store = NAVAssetsStorage::Instance.get();
    if (!store || store->Count() == 0) return;
    const NAVAppItemInfo* item = store->Slot(Random::Range(0, store->Count()));
    if (!item) return;
    if (item->spriteSS && m_ImgSS) m_ImgSS->sprite = item->spriteSS;
    m_strName = item->strName;
    m_strPackName = item->strPack;
}

void AdsNativeGameController::OnClickBtn_Yes() { StorePage::ClickOpen(m_strPackName); }

void AdsNativeGameController::OnClickBtn_No() { StorePage::ClickQuit(); }

void AdsNativeGameController::OnClickBtn_Close() { Rate::ClickSound(); }
