// The game's button: a press of the primary pointer button fires the click 0.1 s later (on the
// press, not on the release), while `interactable` is set. Screens lock a button by clearing
// `interactable` or disabling the component. A press while its popup closes or a scene change runs
// does nothing, and neither does a click that comes due then: a second tap never acts twice.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UIEvent.h"

class AnimatedButton : public Component, public IPointerDownHandler {
public:
    using ButtonClickedEvent = UIEvent<>;
    static constexpr float kClickDelay = 0.1f;

    bool interactable = true;
    ButtonClickedEvent m_OnClick;

    ButtonClickedEvent& onClick() { return m_OnClick; }
    void setOnClick(ButtonClickedEvent value) { m_OnClick = std::move(value); }

    void OnPointerDown(PointerEventData& e) override;
    void InvokeOnClickAction();

    // The screen the button belongs to still stands: no scene change under way, its popup open.
    bool TakesPresses() const;
};
