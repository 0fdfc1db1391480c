/*
 * Turns a time into a colour by blending two independent key lists, one for RGB and one for alpha.
 * SetKeys sorts both lists, and Blend depends on that order when it looks for the pair of keys
 * around the time.
 */
#include "platform/particles/Gradient.h"

#include <algorithm>

Gradient Gradient::Between(Color from, Color to) {
    Gradient g;
    g.SetKeys({{from, 0}, {to, 1}}, {{from.a, 0}, {to.a, 1}});
    return g;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    // Stable, so keys sharing a time keep their given order. Such a pair between the ends makes a
    // hard step: the first applies at that time, the second just after it.
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

namespace {
template <class Key, class Get, class T>
T Blend(const std::vector<Key>& keys, float t, Get get, T fallback) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25, a quarter of the way.
            float f = span > 0 ? (t - keys[i - 1].time) / span : 1;
            T a = get(keys[i - 1]), b = get(keys[i]);
            return a + (b - a) * f;
        }
    }
    return get(keys.back());
}
struct Rgb {
    float r, g, b;
    Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float f) const { return {r * f, g * f, b * f}; }
};
}  // namespace

Color Gradient::Evaluate(float time) const {
    Rgb c = Blend(colorKeys_, time, [](const GradientColorKey& k) { return Rgb{k.color.r, k.color.g, k.color.b}; },
                  Rgb{1, 1, 1});
    float a = Blend(alphaKeys_, time, [](const GradientAlphaKey& k) { return k.alpha; }, 1.0f);
    return Color(c.r, c.g, c.b, a);
}
