// The lives counter and its popup. The game has no lives: both are kept for the screens that show
// them and do nothing but the popup's click.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

class Life : public Component {
public:
    float oneLifeRecoveryTime = 0;
    bool runTimer = false;
    Ref<Text> lifeText, timerText;

    void AddLife(int count) {}
    void ReduceLife(int count) {}
};

class LifePopup : public Component {
public:
    Ref<Text> lifeRemain, recoveryCost;
    Ref<GameObject> recoveryButton;

    void RecoveryButtonClick() {}
    void ButtonClickAudio();

private:
    [[maybe_unused]] int cost = 0;  // named by the design; no recovery price is shown yet
};
