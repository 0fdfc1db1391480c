/*
 * Sets the skip flag on the board, then shrinks the button and deactivates this object.
 */
#include "screens/TapToSkip.h"

#include "board/Board.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"

void TapToSkip::TapProgress() {
    if (GameObject* boardObj = GameObject::Find("Board"))
        if (auto* board = boardObj->GetComponent<Board>()) board->m_bSkipedLevelCompleteProgress = true;
    StartCoroutine(HideButton());
}

Routine TapToSkip::HideButton() {
    co_await WaitForEndOfFrame{};
    if (objBtnTapToSkip) Tween::ScaleTo(objBtnTapToSkip.get(), Vec3::zero(), 0.3f);
    // Outlasts the 0.3 s shrink by 0.1 s, so the object is not switched off mid-animation.
    co_await WaitForSeconds{0.4f};
    gameObject()->SetActive(false);
}
