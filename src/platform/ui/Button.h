// A push button: onClick fires when a press is released over the same button without a drag
// in between, while the button is interactable.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
};
