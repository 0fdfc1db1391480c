// Scene changes. A SceneTransition on a screen or button names the scene it leads to; every change
// of the game goes through Transition::LoadLevel, which fades an overlay in, loads the scene under
// it and fades it out. "2.MapScene" means the world map the player visited last, and "3.PlayScene"
// runs the play scene's own entry: the guide card under the overlay, then the board's target popup.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class GameObject;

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
    // The canvas of the newest change; each change still ends only its own canvas.
    static Ref<GameObject> m_canvas;
    // "Background Layer": the full-screen picture of the fade colour.
    Ref<GameObject> m_overlay;

    // Starts the change and returns; it runs over the following frames.
    static void LoadLevel(const std::string& level, float duration, Color color);
    // A change runs from LoadLevel until its canvas goes; the game's buttons take no presses then.
    static bool InProgress() { return static_cast<bool>(m_canvas); }
    void StartFade(const std::string& level, float duration, Color fadeColor);

    void Awake() override;

private:
    Routine Fade(std::string level, float duration, Color fadeColor);
    Routine FadeOrdinary(std::string level, float duration);
    Routine FadeIntoPlayScene();
    bool FadeStep(float& t, float seconds, bool rising, bool withLoadingCard);
    void SetOpacity(float value, bool withLoadingCard);
    void EndChange();

    Ref<GameObject> ownCanvas_;
    Ref<GameObject> loadingCard_;
};
