// The map's newly opened level: its button's show animation, then the stand loop after it.
#pragma once

#include <string>

#include "screens/SkeletonActionPlayer.h"

class LevelActiveActionController : public SkeletonActionPlayer {
public:
    std::string show_ActionName = "show", stand_ActionName = "stand";

    void runLevelActiveAction();
};
