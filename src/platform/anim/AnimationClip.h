// A keyframe clip: curves bound to properties of an object and its children, sampled at a time.
// Clips can be authored in code: curves on local position, scale and rotation, on the active flag
// of an object, on the enabled flag of a component, or on any float a setter reaches.
#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

enum class WrapMode {
    Default,       // the playing component's own wrap mode
    Once,          // stops at the end, holding the last frame
    Loop,
    PingPong,
    ClampForever,  // holds the last frame and keeps reporting itself as playing
};

class AnimationClip {
public:
    struct Binding {
        std::string path;      // child path from the animated object, "" = the object itself
        std::string property;  // "localPosition.x", "m_IsActive", "m_Enabled", ...
        AnimationCurve curve;
        std::function<void(GameObject&, float)> apply;
    };

    AnimationClip() = default;
    explicit AnimationClip(std::string clipName) : name(std::move(clipName)) {}

    std::string name;
    WrapMode wrapMode = WrapMode::Default;
    bool legacy = true;

    // Transform and object properties: "localPosition.x|y|z", "localScale.x|y|z",
    // "localEulerAngles.z", "m_IsActive". An unknown property logs one line and adds nothing.
    void SetCurve(const std::string& path, const std::string& property, AnimationCurve curve);

    // "m_Enabled" of the first component of type T on the object at path.
    template <class T>
    void SetCurve(const std::string& path, const std::string& property, AnimationCurve curve);

    // Any float of a component of type T, through a setter.
    template <class T>
    void SetCurve(const std::string& path, const std::string& property, AnimationCurve curve,
                  std::function<void(T&, float)> setter);

    void ClearCurves() { bindings_.clear(); }
    const std::vector<Binding>& bindings() const { return bindings_; }

    // Seconds: the last key of any curve unless set explicitly.
    float length() const;
    void SetLength(float seconds) { length_ = seconds; }

    // Time within the clip for a play time, by wrap mode.
    float WrapTime(float time, WrapMode mode) const;
    // Writes every curve's value at `time` (already wrapped) into root and its children.
    void SampleAnimation(GameObject& root, float time) const;

private:
    void AddBinding(const std::string& path, const std::string& property, AnimationCurve curve,
                    std::function<void(GameObject&, float)> apply);
    std::vector<Binding> bindings_;
    float length_ = -1;
};

template <class T>
void AnimationClip::SetCurve(const std::string& path, const std::string& property, AnimationCurve curve) {
    if (property != "m_Enabled") {
        SetCurve<T>(path, property, std::move(curve), nullptr);
        return;
    }
    AddBinding(path, property, std::move(curve), [](GameObject& go, float v) {
        if (T* c = go.GetComponent<T>()) {
            bool on = v > 0.5f;
            if (c->enabled() != on) c->SetEnabled(on);
        }
    });
}

template <class T>
void AnimationClip::SetCurve(const std::string& path, const std::string& property, AnimationCurve curve,
                             std::function<void(T&, float)> setter) {
    if (!setter) {
        AddBinding(path, property, std::move(curve), nullptr);
        return;
    }
    AddBinding(path, property, std::move(curve), [setter](GameObject& go, float v) {
        if (T* c = go.GetComponent<T>()) setter(*c, v);
    });
}
