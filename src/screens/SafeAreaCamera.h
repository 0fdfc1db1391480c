// Keeps a camera off a phone's notch and records the usable screen size for the scene's fitting.
#pragma once

#include "platform/core/Component.h"

class SafeAreaCamera : public Component {
public:
    // How much of the top a shortened camera gives up; a deeper notch takes more.
    static constexpr int kNotchHeight = 92;
    // A safe area this close to the camera's height is rounding, not a notch.
    static constexpr int kNotchTolerance = 20;

protected:
    void Awake() override;
};
