// Chooses the orthographic size of the map and play cameras from the screen's aspect ratio, and in
// the play scene the reference heights of the top-bar and popup canvases, from 14 measured shapes.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Camera;
class CanvasScaler;

class CameraResolution : public Component {
public:
    static constexpr int kPoints = 14;
    using Table = std::array<float, kPoints>;

    CameraResolution();

    Ref<CanvasScaler> pCanvas_UITop_Scaler;
    Ref<CanvasScaler> pCanvas_UIPopup_Scaler;
    std::vector<Ref<Camera>> arrCameraSet;

    // The camera size for the aspect ratio (width / height); in the play scene it also sets the
    // two canvases' reference resolutions. 0 outside the map and play scenes.
    float aiken(float fInputScreenSize);

protected:
    void Awake() override;

private:
    Table XMap{}, YMap{}, XPlay{}, YPlay{}, YReRe_UITop{};
    Table YReRe_UIPopup{};
};
