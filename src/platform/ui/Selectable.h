// Base of the widgets a player presses: whether it takes presses at all, and the tint of its
// target graphic (normal, pressed, disabled).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // defaults to a graphic on the same object
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_ && IsInteractable(); }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    void ApplyTint();
    bool pressed_ = false;
};
