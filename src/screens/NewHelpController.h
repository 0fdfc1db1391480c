// The guided tutorial of the first levels. The board tells it when a swap starts, is undone and
// when the board is idle again; the lessons themselves come with the tutorial subsystem.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class NewHelpController : public Component {
public:
    static Ref<NewHelpController> instance;

    bool bIsHelp = false;
    int step = 0;
    int hideCalls = 0, hideOnSwapBackCalls = 0, showOnGamePlayCalls = 0;

    void Hide() { ++hideCalls; }
    void HideOnSwapBack() { ++hideOnSwapBackCalls; }
    void ShowOnGamePlay() { ++showOnGamePlayCalls; }

    void Awake() override;
    void OnDestroy() override;
};
