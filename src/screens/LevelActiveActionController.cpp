/*
 * Sets the one-shot animation first, then queues the looping one behind it.
 */
#include "screens/LevelActiveActionController.h"

void LevelActiveActionController::runLevelActiveAction() {
    SetOnTrack0(show_ActionName, false);
    QueueOnTrack0(stand_ActionName, true);
}
