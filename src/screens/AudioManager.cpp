#include "screens/AudioManager.h"

#include "platform/core/SingletonGuard.h"

Ref<AudioManager> AudioManager::instance;

void AudioManager::Awake() { SingletonGuard(instance, this); }

void AudioManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// A long cascade asks for hundreds of effects; keep only the recent ones.
void AudioManager::Record(const char* name) {
    if (requested.size() >= 256) requested.erase(requested.begin(), requested.begin() + 128);
    requested.emplace_back(name);
}
