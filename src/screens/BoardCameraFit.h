// Places the play camera so that the board sits in the room the top bar and the bottom row leave,
// and widens the view when the measured size would cut the board or hide it under a bar.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class CanvasScaler;
class GameObject;

class BoardCameraFit : public Component {
public:
    Ref<CanvasScaler> topScaler;     // the top bar's canvas
    float topUnits = 0;              // the bar's height on it, from the top edge
    Ref<CanvasScaler> bottomScaler;  // the canvas of the bottom row
    float bottomUnits = 0;           // the row's height on it, from the bottom edge
    Rect boardBox;                   // world units, y up: the largest board with its frame
    float margin = 0.1f;             // world units kept free around the board
    Ref<GameObject> background;      // moved with the camera, so it stays behind the whole view

    // Sets the main camera's size (never below its current one) and height.
    void Fit();

protected:
    void Start() override { Fit(); }
};
