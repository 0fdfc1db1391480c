// The script of a tutorial card: its Next and Skip buttons and its touch mask, and the bobbing
// arrow that draws the eye to what the card is about. While a card's button or mask is held the
// board ignores touches, so a press meant for the card never turns into a swap beneath it.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEventData.h"

class GameObject;

class HelpPopup : public Component {
public:
    static constexpr float kArrowDrop = 40;  // canvas units, about half a cell
    static constexpr float kArrowSeconds = 1.5f;

    Ref<GameObject> arrow;  // may be absent

    void Start() override;

    void NextButtonDown();
    void NextButtonUp();
    void SkipButtonDown();
    void SkipButtonUp();
    void MaskDown();
    void MaskUp();

private:
    static void Swallow(bool on);
    static void ClickSound();
};

// Hands a press and its release on this element to two handlers (the card's buttons and mask).
class HelpPress : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::function<void()> down, up;

    void OnPointerDown(PointerEventData&) override {
        if (down) down();
    }
    void OnPointerUp(PointerEventData&) override {
        if (up) up();
    }
};
