// Scene changes. A SceneTransition on a screen or button names the scene it leads to; every change
// of the game goes through Transition::LoadLevel, which fades over the change. "2.MapScene" means
// the world map the player visited last, and "3.PlayScene" runs the play scene's own entry.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class SceneTransition : public Component {
public:
    std::string scene = "<Insert scene name>";
    float duration = 1.0f;
    Color color{0, 0, 0, 1};

    void PerformTransition();
    void ClickOutSide() { iCount = 0; }
    void ClickResetAll() {}

private:
    int iCount = 0;
};

class Transition : public Component {
public:
    // Starts the change and returns; it runs over the following frames.
    static void LoadLevel(const std::string& level, float duration, Color color);
};
