// Base of everything a canvas draws (images, text). Holds the colour, whether the element
// catches the pointer, and an opacity multiplier separate from the colour's alpha with a timed
// cross-fade (backdrops and fades use it).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/OpacityFade.h"
#include "platform/ui/UIDrawContext.h"

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Sampled at the nearest texel while set (see DrawCommand::nearest).
    bool sampleNearest = false;

    float opacity() const { return fade_.value; }
    void SetOpacity(float value) { fade_.Set(value); }
    // Fades the opacity to alpha over duration seconds, in game time unless ignoreTimeScale.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool fading() const { return fade_.fading(); }

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;

    // The colour drawn: colour with opacity applied, times the tint of a pressed button.
    Color drawColor() const;
    Color tint = Color::white();

    // Submits the element's draws; the canvas calls it in hierarchy order.
    virtual void Draw(const UIDrawContext& ctx) {}
    // Whether a screen point (under worldToScreen) falls on the element.
    virtual bool Raycast(Vec2 screenPoint, const Affine2D& worldToScreen) const;

    // Preferred size for layout groups and fitters; -1 = none.
    virtual float preferredWidth() const { return -1; }
    virtual float preferredHeight() const { return -1; }

    // Whether the element can show anything inside `visible` (screen pixels); elements that
    // draw beyond their rectangle say so by returning true.
    virtual bool MayShowIn(const RectInt& visible, const Affine2D& worldToScreen) const;

    // Local rectangle to screen pixels (the quad of a draw command, picture upright).
    Affine2D QuadToScreen(const Rect& local, const Affine2D& worldToScreen) const;

    void Update() override;

private:
    OpacityFade fade_;
    bool fadeUnscaled_ = false;
};
