/*
 * Turns authored curves into writes on an object and its children. Each curve is stored with a
 * child path, a property name and a setter fixed when the curve is added, so SampleAnimation only
 * finds the target, evaluates the curve and calls the setter. Callers first pass their running
 * play time through WrapTime, which folds it into the clip's length.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/sys/Log.h"

#include <algorithm>
#include <cmath>

namespace {

std::function<void(GameObject&, float)> TransformSetter(const std::string& property) {
    auto axis = [](const std::string& p, const std::string& prefix) -> int {
        // Only the prefix, a dot and one letter will match: "localScale.x" has 10 + 2 characters
        // and gives 0, while any other length or letter gives -1.
        if (p.size() != prefix.size() + 2 || p.compare(0, prefix.size(), prefix) != 0 || p[prefix.size()] != '.') return -1;
        char c = p.back();
        return c == 'x' ? 0 : c == 'y' ? 1 : c == 'z' ? 2 : -1;
    };
    auto component = [](Vec3& v, int i) -> float& { return i == 0 ? v.x : i == 1 ? v.y : v.z; };
    if (int i = axis(property, "localPosition"); i >= 0)
        return [i, component](GameObject& go, float v) { component(go.transform()->localPosition, i) = v; };
    if (int i = axis(property, "localScale"); i >= 0)
        return [i, component](GameObject& go, float v) { component(go.transform()->localScale, i) = v; };
    if (int i = axis(property, "localEulerAngles"); i >= 0)
        return [i, component](GameObject& go, float v) { component(go.transform()->localEulerAngles, i) = v; };
    if (property == "m_IsActive")
        return [](GameObject& go, float v) {
            // A value of exactly 0.5 counts as off. SetActive is called only on a change, so
            // sampling every frame does not repeat it.
            bool on = v > 0.5f;
            if (go.activeSelf() != on) go.SetActive(on);
        };
    // The empty function tells AddBinding that the property is unknown.
    return nullptr;
}

}  // namespace

void AnimationClip::AddBinding(const std::string& path, const std::string& property, AnimationCurve curve,
                               std::function<void(GameObject&, float)> apply) {
    if (!apply) {
        Log::Warning("Clip " + name + ": can not animate property " + property);
        return;
    }
    // A second curve on the same property replaces the first, as in the editor.
    for (Binding& b : bindings_) {
        if (b.path == path && b.property == property) {
            b.curve = std::move(curve);
            b.apply = std::move(apply);
            return;
        }
    }
    bindings_.push_back(Binding{path, property, std::move(curve), std::move(apply)});
}

void AnimationClip::SetCurve(const std::string& path, const std::string& property, AnimationCurve curve) {
    AddBinding(path, property, std::move(curve), TransformSetter(property));
}

float AnimationClip::length() const {
    // A negative length_ means not set. An explicit 0 counts as set and makes WrapTime return 0.
    if (length_ >= 0) return length_;
    float len = 0;
    for (const Binding& b : bindings_) len = std::max(len, b.curve.lastTime());
    return len;
}

float AnimationClip::WrapTime(float time, WrapMode mode) const {
    float len = length();
    if (len <= 0) return 0;
    // Animation passes a mode that is already resolved; this covers callers that pass Default
    // themselves.
    if (mode == WrapMode::Default) mode = wrapMode == WrapMode::Default ? WrapMode::Once : wrapMode;
    switch (mode) {
        case WrapMode::Loop: {
            // fmod keeps the sign of the time, hence the shift: with len 2, -0.5 becomes 1.5. A
            // time of exactly 2 becomes 0, the start of the next pass.
            float t = std::fmod(time, len);
            return t < 0 ? t + len : t;
        }
        case WrapMode::PingPong: {
            // A full cycle is out and back. With len 2, time 3 is on the way back and gives 4 - 3
            // = 1.
            float t = std::fmod(time, 2 * len);
            if (t < 0) t += 2 * len;
            return t <= len ? t : 2 * len - t;
        }
        // Once and ClampForever share this clamp; they differ in Animation::Advance, which stops
        // playing only for Once.
        default:
            return std::clamp(time, 0.0f, len);
    }
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    for (const Binding& b : bindings_) {
        // The path is resolved on every sample, so children may come and go between frames; a
        // curve whose target is missing is skipped.
        GameObject* target = b.path.empty() ? &root : root.FindChild(b.path);
        if (!target || !target->alive()) continue;
        b.apply(*target, b.curve.Evaluate(time));
    }
}
