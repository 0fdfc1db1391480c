// A value between two limits shown by a fill and a handle; dragging along it sets the value.
// Code also uses it only to place markers (star positions on the score bar).
#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void Awake() override;

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vec2 screen);
    float value_ = 0;
};
