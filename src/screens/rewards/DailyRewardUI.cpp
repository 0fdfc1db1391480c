/*
 * Paints one calendar cell from fields its owner fills in before calling; a collected day shows
 * its mark and no button.
 */
#include "screens/rewards/DailyRewardUI.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"

void DailyRewardUI::Refresh() {
    if (txtReward) txtReward->text = std::to_string(reward) + " Coins";
    const bool collected = m_pStatus == DailyRewardStatus::COLLECTED;
    if (objClaimed) objClaimed->SetActive(collected);
    if (!BtnCollect) return;
    BtnCollect->SetActive(!collected);
    if (collected) return;
    // A day that is not due keeps its button in view, with the other sprite and no response to
    // presses.
    const bool available = m_pStatus == DailyRewardStatus::AVAILABLE;
    if (auto* image = BtnCollect->GetComponent<Image>()) image->sprite = available ? spriteEnable : spriteDisable;
    if (auto* button = BtnCollect->GetComponent<AnimatedButton>()) button->interactable = available;
}
