/*
 * Fills the popup from the GameData slots when it is enabled and clears it when it is disabled, so
 * items lit in one showing do not carry over to the next. The payer must therefore fill the slots
 * before the popup opens. OnEnable walks the slots in order and skips NONE, and SetAndShowReward
 * lights and labels the item for each remaining kind.
 */
#include "screens/rewards/RewardShowController.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/AudioManager.h"
#include "screens/Popup.h"

namespace {

void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void RewardShowController::Awake() { resetAllReward(); }

void RewardShowController::OnEnable() {
    Show(objGroupReward, true);
    if (GameData* data = GameData::instance.get()) {
        const std::pair<RewardType, int> slots[] = {
            {data->eReward_1, data->iRewardNum_1}, {data->eReward_2, data->iRewardNum_2}, {data->eReward_3, data->iRewardNum_3}};
        for (auto [kind, amount] : slots)
            if (kind != RewardType::NONE) SetAndShowReward(kind, amount);
    }
    Show(objCoinsEffect, true);
}

void RewardShowController::OnDisable() {
    resetAllReward();
    Show(objCoinsEffect, false);
}

void RewardShowController::SetAndShowReward(RewardType eType, int iNum) {
    if (txCongrature) txCongrature->text = strTextReward;
    const int index = static_cast<int>(eType);
    // The kind's enum value is the index into the items, so a kind outside 0 to 5 shows no item,
    // although the heading is already set.
    if (index < 0 || index >= static_cast<int>(arrRewardItem.size())) return;
    GameObject* item = arrRewardItem[index].get();
    if (!item) return;
    // An amount of 25 reads "25 Coins" for coins, and 2 of another kind reads "x2".
    if (Text* label = item->GetComponentInChildren<Text>(true))
        label->text = eType == RewardType::COINS ? std::to_string(iNum) + " Coins" : "x" + std::to_string(iNum);
    item->SetActive(true);
}

void RewardShowController::resetAllReward() {
    if (txCongrature) txCongrature->text = "";
    Show(objCoinsEffect, false);
    for (auto& item : arrRewardItem) Show(item, false);
    Show(objGroupReward, false);
}

// Through the popup's own close, so it animates out and leaves the canvas; a bare object closes by
// going inactive.
void RewardShowController::OnClick_OK() {
    if (auto* popup = GetComponent<Popup>()) popup->CloseNoSound();
    else gameObject()->SetActive(false);
}

void RewardShowController::ButtonClickAudio() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->ButtonClickAudio();
}
