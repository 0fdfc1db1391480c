/*
 * Pauses the game behind two exits and a close. Both exits request an interstitial, play the click
 * and run the same transition; a replay differs only in the level it leaves in
 * Configure::autoPopup beforehand. The banner is hidden while the popup is enabled and comes back
 * when it is disabled.
 */
#include "screens/UISettingsPopup.h"

#include "board/Board.h"
#include "board/LevelLoader.h"
#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "screens/AnimatedButton.h"
#include "screens/AudioManager.h"
#include "screens/SceneTransition.h"
#include "services/AdmobManager.h"

void UISettingsPopup::Start() {
    if (!objNativeAds) return;
    auto* image = objNativeAds->GetComponent<Image>();
    // The slot counts as filled only if its Image already has a sprite now; this is not looked at
    // again later.
    bool filled = image && image->sprite;
    if (image) image->color = filled ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0};
    if (auto* button = objNativeAds->GetComponent<AnimatedButton>()) button->interactable = filled;
    if (objTxAD) objTxAD->SetActive(filled);
    if (objTxTryNewGame) objTxTryNewGame->SetActive(filled);
}

void UISettingsPopup::OnEnable() {
    if (AdmobManager* hub = AdmobManager::WhenReachable()) hub->ShowBanner(false);
}

void UISettingsPopup::OnDisable() {
    if (AdmobManager* hub = AdmobManager::WhenReachable()) hub->ShowBanner(true);
}

void UISettingsPopup::ShowAdsWhenClick() {
    if (AdmobManager* hub = AdmobManager::WhenReachable()) hub->ShowInterstitialAds(ShowAdsMenu::Pause);
}

void UISettingsPopup::ButtonClickAudio() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->ButtonClickAudio();
}

void UISettingsPopup::GoToMap() {
    ShowAdsWhenClick();
    ButtonClickAudio();
    if (toMap) toMap->PerformTransition();
}

void UISettingsPopup::Replay() {
    ShowAdsWhenClick();
    ButtonClickAudio();
    // Must be set before the transition starts, as it carries the level to replay; without a level
    // loader it falls back to level 1.
    if (Configure* c = Configure::instance.get()) c->autoPopup = LevelLoader::instance ? LevelLoader::instance->level : 1;
    if (toMap) toMap->PerformTransition();
}

// Frees the board for the next swap by resetting its state; hiding the popup is not done here.
void UISettingsPopup::CloseButtonClick() {
    if (GameObject* go = GameObject::Find("Board"))
        if (auto* board = go->GetComponent<Board>()) board->state = GAME_STATE::WAITING_USER_SWAP;
}
