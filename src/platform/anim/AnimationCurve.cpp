/*
 * Computes a value over time from keyframes held in ascending time order. The constructor and
 * MoveKey sort the keys and AddKey inserts in place, because the binary search in Evaluate depends
 * on that order. Between two keys the value follows a cubic shaped by the left key's outTangent
 * and the right key's inTangent, and the factories and tangent methods work by choosing those
 * slopes.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // From (0, 0) to (2, 10) the slope is 5. With both inner tangents equal to it, the cubic
    // reduces to a straight line.
    float slope = (t1 != t0) ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

void AnimationCurve::Sort() {
    // The stable sort keeps keys with equal times in their given order. Inside the curve, the last
    // of them supplies the value at that time.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // NaN compares false with everything, so it would pass both end checks and the search would
    // return end().
    if (std::isnan(time)) return keys_.front().value;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly after `time`.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // The end checks leave time strictly between the first and last key, so both it and it - 1 are
    // valid.
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    // An infinite tangent is a step: hold the left value until the next key.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    // Tangents are slopes per unit of time, so they are scaled by dt below. With flat keys (0, 0)
    // and (2, 10), time 0.5 gives t = 0.25, h01 = 0.15625 and the value 1.5625.
    float t = (time - k0.time) / dt;
    float t2 = t * t, t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    for (const Keyframe& k : keys_)
        if (k.time == key.time) return -1;
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // Inserting before the first later key keeps the order; the indexes of later keys go up by
    // one.
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

void AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return;
    keys_[index] = key;
    // The moved key may end up at another index, so callers should not reuse the old one. Unlike
    // AddKey, this accepts a time that another key already has.
    Sort();
}

void AnimationCurve::SmoothTangents(int index) {
    if (index < 0 || index >= length() || length() < 2) return;
    // At either end the key stands in for its missing neighbour. For keys (0, 0), (1, 4), (3, 6)
    // the middle slope is 6 / 3 = 2 and the first is 4 / 1 = 4.
    const Keyframe& prev = keys_[std::max(0, index - 1)];
    const Keyframe& next = keys_[std::min(length() - 1, index + 1)];
    float dt = next.time - prev.time;
    float slope = dt > 0 ? (next.value - prev.value) / dt : 0;
    keys_[index].inTangent = keys_[index].outTangent = slope;
}

void AnimationCurve::SetLinearTangents() {
    // The first key's inTangent and the last key's outTangent stay as they were; Evaluate reads
    // neither.
    for (int i = 0; i < length(); ++i) {
        if (i > 0) {
            float dt = keys_[i].time - keys_[i - 1].time;
            keys_[i].inTangent = dt > 0 ? (keys_[i].value - keys_[i - 1].value) / dt : 0;
        }
        if (i + 1 < length()) {
            float dt = keys_[i + 1].time - keys_[i].time;
            keys_[i].outTangent = dt > 0 ? (keys_[i + 1].value - keys_[i].value) / dt : 0;
        }
    }
}
