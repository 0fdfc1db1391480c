// The guide card shown while the play scene loads, one for the whole run. The card itself comes
// with the scene change; for now the board's request to hide it is only counted.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CanvasGuiController : public Component {
public:
    static Ref<CanvasGuiController> Instance;

    int hideCalls = 0;

    void HideImageGui() { ++hideCalls; }

    void Awake() override;
    void OnDestroy() override;
};
