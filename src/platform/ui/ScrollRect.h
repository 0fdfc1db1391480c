// A scroll view: the content moves under the viewport when dragged, glides on with inertia after
// release, and is held inside the viewport either with a rubber band (elastic) or hard (clamped).
// The normalised position is 0 at the left/bottom end and 1 at the right/top end.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> viewport;  // defaults to this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    UIEvent<Vec2> onValueChanged;

    // Swapping the content (another list page) stops any motion.
    Ref<RectTransform> content;

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vec2{}; }
    bool dragging() const { return dragging_; }

    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 value);
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    // The per-frame glide and spring, with dt seconds (the engine calls it in late update).
    void Step(float dt);
    void LateUpdate() override;

    // How far a drag may pull the content past its edge for an overshoot, given the view size.
    static float RubberDelta(float overStretching, float viewSize);

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    RectTransform* View() const;
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    void SetNormalized(int axis, float value);
    float Normalized(int axis);
    RectTransform* Content();

    Ref<RectTransform> lastContent_;
    Bounds viewBounds_, contentBounds_;
    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStartLocal_;
    Vec2 contentStartPosition_;
    Vec2 prevPosition_;
    bool havePrev_ = false;
};
