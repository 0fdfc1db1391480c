/*
 * Fills in and switches the widgets of one player's marker. Data comes in through SetDataInforUser
 * and setRank, while the click handlers play the button sound and set the info bubble's active
 * flag. Each widget is tested before use, so a marker built with only some of them still works.
 */
#include "screens/AvatarCharacterController.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AudioManager.h"

namespace {

void ClickSound() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}

void Show(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

void AvatarCharacterController::SetDataInforUser(std::shared_ptr<Sprite> picture, const std::string& name,
                                                 const std::string& level, const std::string& star,
                                                 const std::string& coin) {
    // A null picture is passed on as well, so it replaces the earlier sprite instead of keeping
    // it.
    SetAvatar(std::move(picture));
    Show(txName, name);
    Show(txLevel, level);
    Show(txStar, star);
    Show(txCoin, coin);
}

void AvatarCharacterController::SetAvatar(std::shared_ptr<Sprite> picture) {
    if (m_imgAvata) m_imgAvata->sprite = std::move(picture);
}

void AvatarCharacterController::setRank(int place) {
    // All three medals are set on each call, so a new place also clears the old medal: 2 leaves
    // only silver on, and 0 or 4 turns all of them off.
    if (objRankGold) objRankGold->SetActive(place == 1);
    if (objRankSilver) objRankSilver->SetActive(place == 2);
    if (objRankCopper) objRankCopper->SetActive(place == 3);
}

void AvatarCharacterController::OnClickBtn_ShowInfor() {
    ClickSound();
    if (pObjInfor) pObjInfor->SetActive(true);
}

void AvatarCharacterController::OnClickBtn_HideInfor() {
    ClickSound();
    if (pObjInfor) pObjInfor->SetActive(false);
}

void AvatarCharacterController::OnClickBtn_ShowHide() {
    ClickSound();
    if (pObjInfor) pObjInfor->SetActive(!pObjInfor->activeSelf());
}
