// Sizes its rectangle to its content: a text to its lines, a list to its rows.
#pragma once

#include "platform/core/Component.h"

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // The canvas calls it during its layout, children before parents.
    void Fit();
};
