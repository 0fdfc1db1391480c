/*
 * Moves a content rectangle behind a viewport by dragging, gliding and springing back.
 * UpdateBounds measures both in viewport units, and CalculateOffset, which relies on those bounds
 * being fresh, tells how far the content must move to cover the view again. The drag handlers
 * place the content from where the press began, while Step, run once per LateUpdate, measures its
 * speed during the drag and spends that speed after release.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

float& Axis(Vec2& v, int i) { return i == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int i) { return i == 0 ? v.x : v.y; }

// Critically damped spring toward target, as engines' smooth damp.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // No overshoot past the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

}  // namespace

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows ever more slowly and never reaches viewSize, keeping the sign of the pull: 200 units
    // past the edge of a 400 unit view show as about 86.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

// Fetches the content and notices when it has been swapped. Speed, drag and previous position
// belong to the old object, and carrying them over would make the new one jump or glide.
RectTransform* ScrollRect::Content() {
    RectTransform* now = content.get();
    if (lastContent_.get() != now) {
        lastContent_ = now;
        velocity_ = Vec2{};
        dragging_ = false;
        havePrev_ = false;
    }
    return now;
}

// Both rectangles in the viewport's local units. Content smaller than the view counts as the
// size of the view, placed by the content's pivot, so a short list rests at its pivot side.
void ScrollRect::UpdateBounds() {
    RectTransform* view = View();
    RectTransform* content = Content();
    Rect vr = view ? view->rect() : Rect{};
    viewBounds_ = Bounds{Vec2{vr.x, vr.y}, Vec2{vr.xMax(), vr.yMax()}};
    if (!content || !view) {
        contentBounds_ = Bounds{};
        return;
    }
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (const Vec3& w : content->GetWorldCorners()) {
        // Going through world space takes in any scale or rotation between content and viewport.
        Vec3 l = view->transform()->InverseTransformPoint(w);
        lo = Vec2{std::min(lo.x, l.x), std::min(lo.y, l.y)};
        hi = Vec2{std::max(hi.x, l.x), std::max(hi.y, l.y)};
    }
    for (int i = 0; i < 2; ++i) {
        // A 100 high list in a 300 high view has an excess of 200; with pivot y at 1 all of it is
        // added below, so the list counts as filling the view while resting at the top.
        float excess = Axis(viewBounds_.size(), i) - (Axis(hi, i) - Axis(lo, i));
        if (excess > 0) {
            float pivot = Axis(content->pivot, i);
            Axis(lo, i) -= excess * pivot;
            Axis(hi, i) += excess * (1 - pivot);
        }
    }
    contentBounds_ = Bounds{lo, hi};
}

// Returns the correction needed if the content moved by delta, with zero for an axis that does not
// scroll. For a view from 0 to 300 and content that would span 20 to 520, the low edge is exposed
// and the result is -20. The 0.001 margin keeps rounding noise from counting as a gap.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    for (int i = 0; i < 2; ++i) {
        if (i == 0 ? !horizontal : !vertical) continue;
        float lo = Axis(contentBounds_.min, i) + Axis(delta, i);
        float hi = Axis(contentBounds_.max, i) + Axis(delta, i);
        if (lo > Axis(viewBounds_.min, i) + 0.001f)
            Axis(offset, i) = Axis(viewBounds_.min, i) - lo;
        else if (hi < Axis(viewBounds_.max, i) - 0.001f)
            Axis(offset, i) = Axis(viewBounds_.max, i) - hi;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* content = Content();
    if (!content) return;
    Vec2 now = content->anchoredPosition();
    // An axis that does not scroll keeps its present value, so callers can pass a full position.
    // If nothing is left to change, no event is sent.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position == now) return;
    content->SetAnchoredPosition(position);
    UpdateBounds();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnPointerDown(PointerEventData& e) {
    // A touch on a gliding list stops it, as a finger on a phone does.
    if (e.button == 0) velocity_ = Vec2{};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != 0 || !isActiveAndEnabled() || !Content()) return;
    UpdateBounds();
    // From where the finger went down, so the list stays under it once the drag is recognised.
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), e.pressPosition, local)) return;
    pointerStartLocal_ = local;
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
    velocity_ = Vec2{};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != 0 || !Content()) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), e.position, local)) return;
    UpdateBounds();
    // Measured from the start of the drag, not added up per event, so the same finger position
    // gives the same content position and the rubber effect does not build up.
    Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vec2 offset = CalculateOffset(position - content->anchoredPosition());
    // Pulls the content fully back to the edge first; the elastic case then lets part of the
    // stretch out again. With an offset of -200 in a 400 unit view, the content ends about 86 past
    // the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int i = 0; i < 2; ++i)
            if (Axis(offset, i) != 0) Axis(position, i) -= RubberDelta(Axis(offset, i), Axis(viewBounds_.size(), i));
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button == 0) dragging_ = false;
}

void ScrollRect::LateUpdate() { Step(Time::unscaledDeltaTime()); }

void ScrollRect::Step(float dt) {
    RectTransform* content = Content();
    if (!content || dt <= 0) return;
    UpdateBounds();
    Vec2 offset = CalculateOffset(Vec2{});
    Vec2 position = content->anchoredPosition();
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        for (int i = 0; i < 2; ++i) {
            if (i == 0 ? !horizontal : !vertical) {
                Axis(velocity_, i) = 0;
                continue;
            }
            float& v = Axis(velocity_, i);
            if (movementType == MovementType::Elastic && Axis(offset, i) != 0) {
                float p = Axis(position, i);
                // The spring aims at the edge and starts from the current glide speed, since v
                // refers into velocity_, so a fling past the end turns round smoothly.
                Axis(position, i) = SmoothDamp(p, p + Axis(offset, i), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second. The power makes
                // the slowdown independent of frame rate: a rate of 0.25 over 0.5 s halves the
                // speed.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                Axis(position, i) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The new position has not been applied yet, so it is passed as a move from the
            // current one. An axis that hits the edge also loses its speed.
            offset = CalculateOffset(position - content->anchoredPosition());
            position += offset;
            for (int i = 0; i < 2; ++i)
                if (Axis(offset, i) != 0) Axis(velocity_, i) = 0;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
        Vec2 now = content->anchoredPosition();
        if (havePrev_) {
            Vec2 fresh = (now - prevPosition_) / dt;
            // Blends the measured speed in by dt * 10, so a 0.02 s frame counts for a fifth and
            // one jerky frame barely alters the fling. The result is what the glide starts from
            // after release.
            velocity_ = Vec2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
        }
    }
    // Recorded on frames without a drag too, so the first frame of a drag already has a position
    // to compare with.
    prevPosition_ = content->anchoredPosition();
    havePrev_ = true;
}

float ScrollRect::Normalized(int axis) {
    UpdateBounds();
    float hidden = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
    // With nothing hidden the division below has no meaning, so the answer is just one end or the
    // other.
    if (hidden <= 0) return Axis(viewBounds_.min, axis) > Axis(contentBounds_.min, axis) ? 1.0f : 0.0f;
    // 0 means the low edges (left or bottom) meet, 1 the high edges. A view from 0 to 300 over
    // content from -100 to 500 hides 300 and gives 100 / 300 = 0.33.
    return (Axis(viewBounds_.min, axis) - Axis(contentBounds_.min, axis)) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() { return Normalized(0); }
float ScrollRect::verticalNormalizedPosition() { return Normalized(1); }
Vec2 ScrollRect::normalizedPosition() { return Vec2{Normalized(0), Normalized(1)}; }

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    // Each axis moves and notifies separately, so one call can send two events, the first with y
    // still at its old value.
    SetNormalized(0, value.x);
    SetNormalized(1, value.y);
}

void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* content = Content();
    if (!content) return;
    UpdateBounds();
    float hidden = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
    // The inverse of Normalized: with 300 hidden and the view starting at 0, a value of 0.5 puts
    // the content's low edge at -150. The value is not limited to 0..1 here.
    float targetMin = Axis(viewBounds_.min, axis) - value * hidden;
    float shift = targetMin - Axis(contentBounds_.min, axis);
    if (std::fabs(shift) < 0.001f) return;
    Vec2 ap = content->anchoredPosition();
    Axis(ap, axis) += shift;
    content->SetAnchoredPosition(ap);
    UpdateBounds();
    // Without this, a glide still under way would carry the content off the requested position on
    // the next Step.
    velocity_ = Vec2{};
    onValueChanged.Invoke(normalizedPosition());
}
