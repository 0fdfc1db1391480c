/*
 * Keeps an on/off value and mirrors it in the graphic's opacity, 1 or 0, without deactivating the
 * graphic.
 */
#include "platform/ui/Toggle.h"

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::SetIsOn(bool value) {
    // An unchanged value stops here, so listeners hear real changes only.
    if (value == isOn_) return;
    isOn_ = value;
    ShowGraphic();
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetOpacity(isOn_ ? 1.0f : 0.0f);
}
