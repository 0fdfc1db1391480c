/*
 * Passes the popup's click to the shared audio manager, if there is one.
 */
#include "screens/Life.h"

#include "screens/AudioManager.h"

void LifePopup::ButtonClickAudio() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->ButtonClickAudio();
}
