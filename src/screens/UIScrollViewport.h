// The viewport of a scroll view, laid out for the 720 x 1280 reference screen.
#pragma once

#include "platform/core/Component.h"

class UIScrollViewport : public Component {
protected:
    void Start() override;
};
