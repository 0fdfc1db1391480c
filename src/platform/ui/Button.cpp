/*
 * Passes a click with button 0 on to onClick while interactable.
 */
#include "platform/ui/Button.h"

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    onClick.Invoke();
}
