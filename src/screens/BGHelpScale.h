// Stretches its sprite exactly over the main camera's view, as a full-screen shade.
#pragma once

#include "platform/core/Component.h"

class BGHelpScale : public Component {
protected:
    void Start() override;
};
