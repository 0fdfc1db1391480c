// The win popup's stars: the animation of the stars won, then its glass shine looping after it.
#pragma once

#include <string>

#include "screens/SkeletonActionPlayer.h"

class StarActionController : public SkeletonActionPlayer {
public:
    std::string star1ActionName = "star_1", star2ActionName = "star_2", star3ActionName = "star_3";
    std::string star1GlassActionName = "star_1_glass", star2GlassActionName = "star_2_glass",
                star3GlassActionName = "star_3_glass";
    int m_iCurStar = 1;

    // 1 and 2 play their own animation; any other value plays the three stars.
    void runStarAction(int iStar);
    void runStarGlassAction();
};
