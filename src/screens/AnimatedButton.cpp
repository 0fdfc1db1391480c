#include "screens/AnimatedButton.h"

#include "screens/Popup.h"
#include "screens/SceneTransition.h"

bool AnimatedButton::TakesPresses() const { return !Transition::InProgress() && !Popup::IsClosing(this); }

void AnimatedButton::OnPointerDown(PointerEventData& e) {
    if (e.button != 0 || !interactable || !isActiveAndEnabled() || !TakesPresses()) return;
    // Checked again when the click comes due: an earlier click may have closed the popup or
    // started a scene change in the meantime.
    Invoke("InvokeOnClickAction", [this] {
        if (TakesPresses()) InvokeOnClickAction();
    }, kClickDelay);
}

void AnimatedButton::InvokeOnClickAction() { m_OnClick.Invoke(); }
