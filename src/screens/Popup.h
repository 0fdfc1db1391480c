// The component on the root of every popup template. Opening puts a dimmed (or blurred) backdrop
// directly beneath the popup on "CanvasUIPopup"; the close operations play the template's closing
// animator state and destroy popup and backdrop a fixed time later. Templates follow one of two
// animator conventions: "Open" then "Close" (Close, CloseNoSound) or "Opened" then "Closed"
// (Closed, ClosedNoSound), the open state being the animator's starting state.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class AnimatorController;
struct Sprite;

enum class PopupConvention { OpenClose, OpenedClosed };

class Popup : public Component {
public:
    static constexpr float kCloseDelay = 0.5f;   // after Close / CloseNoSound
    static constexpr float kClosedDelay = 0.7f;  // after Closed / ClosedNoSound
    static constexpr float kTargetPopupLife = 3.0f;
    static constexpr float kFadeIn = 0.4f, kFadeOut = 0.2f;

    Color backgroundColor{10 / 255.0f, 10 / 255.0f, 10 / 255.0f, 0.6f};
    // The engine draws no shader materials, so the blur material is the blurred picture it would
    // produce; when set, the backdrop shows it in white instead of backgroundColor.
    std::shared_ptr<Sprite> m_pMatBlur;
    // A praise badge shows over play without stopping it: its backdrop lets presses through.
    bool backdropCatchesPresses = true;

    void Open();
    void Close();
    void CloseNoSound();
    void Closed();
    void ClosedNoSound();
    void AddBackground();
    void RemoveBackground();

    GameObject* background() const { return m_background.get(); }
    // Set by the first close operation: from then on the popup's buttons take no presses.
    bool closing() const { return closing_; }
    // Whether the popup `c` sits in (or any popup around it) has begun to close.
    static bool IsClosing(const Component* c);

    void OnDestroy() override;

private:
    // Close state played only when the animator is in the matching open state.
    void CloseWith(const char* openState, const char* closeState, float delay, bool sound);
    Routine DestroyAfter(float delay);
    Ref<GameObject> m_background;
    bool closing_ = false;
};

// The button click of popups and openers, played once the current frame has ended.
Routine PlayClickAtEndOfFrame();

// The popups' animator: the starting state ("Open" or "Opened") pops the popup in with a small
// overshoot, the close state ("Close" or "Closed") shrinks it away. Shared by every template.
std::shared_ptr<const AnimatorController> PopupAnimatorController(PopupConvention convention);
