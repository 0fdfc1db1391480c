/*
 * Turns presses into a tint on the target graphic: the handlers record the press in pressed_, and
 * ApplyTint works the colour out afresh from the current flags, so repeated calls are harmless.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // A release counts even after interactable went false, so the press does not stick.
    if (e.button != 0) return;
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

// Interactable may be switched from anywhere; the tint follows once per frame.
void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (!interactable)
        g->tint = disabledColor;
    else if (pressed_)
        g->tint = pressedColor;
    else
        g->tint = normalColor;
}
