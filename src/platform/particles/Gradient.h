// Colour over a 0..1 span: colour keys and alpha keys blended linearly, held beyond the ends.
#pragma once

#include "platform/core/Math.h"

#include <vector>

struct GradientColorKey {
    Color color;
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

class Gradient {
public:
    Gradient() = default;
    // From one colour to another, alpha included.
    static Gradient Between(Color from, Color to);

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

private:
    std::vector<GradientColorKey> colorKeys_{{Color(1, 1, 1, 1), 0}, {Color(1, 1, 1, 1), 1}};
    std::vector<GradientAlphaKey> alphaKeys_{{1, 0}, {1, 1}};
};
