// "First copy wins": call in Awake. The first component to claim becomes the instance; a later copy
// destroys its own object and returns false, so Awake should return at once.
//     void Awake() override { if (!SingletonGuard(instance, this, true)) return; ... }
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

template <class T>
bool SingletonGuard(Ref<T>& instance, T* self, bool keepAcrossScenes = false) {
    if (instance && instance.get() != self) {
        Destroy(self->gameObject());
        return false;
    }
    instance = self;
    if (keepAcrossScenes) DontDestroyOnLoad(self->gameObject());
    return true;
}
