// Keyframe curves evaluated in code: cubic hermite between keys, tangents per key.
// Outside the keys the curve holds its first or last value (the flight paths of collected
// icons rely on that).
#pragma once

#include <vector>

struct Keyframe {
    float time = 0, value = 0;
    float inTangent = 0, outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
    // Flat tangents at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    // Keeps the keys sorted by time; a key at an existing time is refused (-1).
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(int index);
    void MoveKey(int index, const Keyframe& key);

    // Tangents that make the key smooth: the slope between its neighbours.
    void SmoothTangents(int index);
    // Straight segments: each key's tangents point at its neighbours.
    void SetLinearTangents();

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int i) const { return keys_[i]; }
    float firstTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float lastTime() const { return keys_.empty() ? 0 : keys_.back().time; }

private:
    void Sort();
    std::vector<Keyframe> keys_;
};
