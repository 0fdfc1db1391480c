// An on/off switch: a click flips it, its check graphic shows while it is on.
#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;  // the check mark
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& e) override;
    void Awake() override;

private:
    void ShowGraphic();
    bool isOn_ = true;
};
