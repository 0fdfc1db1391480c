// A canvas that follows the screen's width on phones and its height on tablets, so a tablet's
// wide screen does not blow the interface up past its height.
#pragma once

#include "platform/core/Component.h"

class ScalerCanvasController : public Component {
protected:
    void Start() override;
};
