// One level button of a world map: its number, its locked / current / opened look, the stars the
// player earned on it, and the tap that sets the level and opens its popup.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Image;
class Text;

enum class MAP_LEVEL_STATUS { LOCKED = 0, CURRENT = 1, OPENED = 2 };

class UILevel : public Component {
public:
    int level = 0;
    MAP_LEVEL_STATUS status = MAP_LEVEL_STATUS::LOCKED;
    Ref<Image> background;
    Ref<Text> number;
    Ref<Image> star1, star2, star3;
    Ref<GameObject> button;  // carries the AnimatedButton
    Ref<GameObject> Particle;  // template of the effect on the current level

    void Start() override;

    void LevelClick();
    void ShowHelp(int level);
    // The locked look, without changing the status (the unlock animation starts from it).
    void SetStatusNotActive();

private:
    void ShowStars(int stars);
    Routine ShowHelpAfterTap();
};
