/*
 * A press that passes the checks schedules the click; the checks are not repeated when it fires.
 */
#include "screens/AnimatedButton.h"

void AnimatedButton::OnPointerDown(PointerEventData& e) {
    if (e.button != 0 || !interactable || !isActiveAndEnabled()) return;
    Invoke("InvokeOnClickAction", [this] { InvokeOnClickAction(); }, kClickDelay);
}

void AnimatedButton::InvokeOnClickAction() { m_OnClick.Invoke(); }
