#include "screens/SceneTransition.h"

#include "data/Configure.h"
#include "platform/core/SceneManager.h"
#include "platform/sys/Prefs.h"
#include "screens/AudioManager.h"

void SceneTransition::PerformTransition() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
    Transition::LoadLevel(scene, duration, color);
}

// Until the fading overlay exists a change is a plain load.
void Transition::LoadLevel(const std::string& level, float, Color) {
    std::string target = level == "2.MapScene" ? Prefs::GetString("LAST-WORLD", Configure::WORLD_1) : level;
    SceneManager::LoadScene(target);
}
