/*
 * Plays the animation for the given star count once, then queues the matching glass animation
 * behind it on the same track.
 */
#include "screens/StarActionController.h"

void StarActionController::runStarAction(int iStar) {
    m_iCurStar = iStar;
    SetOnTrack0(iStar == 1 ? star1ActionName : iStar == 2 ? star2ActionName : star3ActionName, false);
    runStarGlassAction();
}

void StarActionController::runStarGlassAction() {
    QueueOnTrack0(m_iCurStar == 1 ? star1GlassActionName : m_iCurStar == 2 ? star2GlassActionName : star3GlassActionName,
                  true);
}
