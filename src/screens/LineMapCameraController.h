// The map camera: it follows the scrolled level path, so the world-space scenery behind the path
// moves with the buttons. Each world's path has its own length, hence its own pair of limits.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class RectTransform;

class LineMapCameraController : public Component {
public:
    Ref<RectTransform> container;  // the scrolled content
    float distance = 0;            // camera units per canvas unit
    float m_iLimitCameraCur = 0, m_iLimitCanvasCur = 0;

    void Start() override;
    void CameraPosUpdate();

    struct Limits {
        float camera, canvas;
    };
    // The pair of the scene's world; a name of no world takes world 1's.
    static Limits LimitsFor(std::string_view sceneName);

private:
    void ChooseLimits();

    static constexpr float ILIMIT_CAMERA_W1 = 653, ILIMIT_CANVAS_W1 = 52400;
    static constexpr float ILIMIT_CAMERA_W2 = 450, ILIMIT_CANVAS_W2 = 36016;
    static constexpr float ILIMIT_CAMERA_W3 = 528.3f, ILIMIT_CANVAS_W3 = 42354;
    static constexpr float ILIMIT_CAMERA_W4 = 670, ILIMIT_CANVAS_W4 = 53703;
    static constexpr float ILIMIT_CAMERA_W5 = 670, ILIMIT_CANVAS_W5 = 53703;
    static constexpr float ILIMIT_CAMERA_W6 = 670, ILIMIT_CANVAS_W6 = 53703;
    static constexpr float ILIMIT_CAMERA_W7 = 898.3f, ILIMIT_CANVAS_W7 = 71859;
    static constexpr float ILIMIT_CAMERA_W8 = 634, ILIMIT_CANVAS_W8 = 50890;
};
