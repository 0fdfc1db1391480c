/*
 * Keeps a number inside its limits and mirrors it in the anchors of a fill and a handle. Pointer
 * input becomes a fraction along the track, then passes through SetNormalizedValue to SetValue,
 * which clamps it, moves the visuals and tells listeners if it changed.
 */
#include "platform/ui/Slider.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

void Slider::Awake() {
    Selectable::Awake();
    value_ = Clamp(value_);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN fails every ordering comparison and would never equal value_, so it becomes the lower
    // limit before clamping.
    if (std::isnan(v)) v = lo;
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float v) {
    float c = Clamp(v);
    if (c == value_) {
        // The limits or direction may have changed since the last call, so the anchors are
        // refreshed although listeners are not told.
        UpdateVisuals();
        return;
    }
    value_ = c;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Swapped limits work: from 10 to 0, value 4 gives -6 / -10
    // = 0.6.
    if (maxValue == minValue) return 0;
    return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(n)); }

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto set = [](Vec2& v, int i, float x) { (i == 0 ? v.x : v.y) = x; };
    // At n = 0.3 a left-to-right fill spans 0 to 0.3 and a right-to-left one 0.7 to 1; the other
    // axis stays full.
    if (RectTransform* fill = fillRect.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        if (reversed)
            set(lo, axis, 1 - n);
        else
            set(hi, axis, n);
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        float at = reversed ? 1 - n : n;
        set(lo, axis, at);
        set(hi, axis, at);
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    // Positions along the handle's track when there is one, else along the slider itself.
    RectTransform* track = handleRect ? handleRect->parentRect() : (fillRect ? fillRect->parentRect() : nullptr);
    if (!track) track = GetComponent<RectTransform>();
    Vec2 local;
    if (!track || !RectTransformUtility::ScreenPointToLocalPointInRectangle(track, screen, local)) return;
    Rect r = track->rect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float span = vertical ? r.height : r.width;
    if (span <= 0) return;
    // On a track with x = -100 and width 200, local x 50 gives 150 / 200 = 0.75, which becomes
    // 0.25 when reversed.
    float n = vertical ? (local.y - r.y) / span : (local.x - r.x) / span;
    SetNormalizedValue(reversed ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == 0 && IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == 0 && IsInteractable()) SetFromPointer(e.position);
}
