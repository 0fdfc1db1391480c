#include "services/AdmobManager.h"

#include "platform/core/SingletonGuard.h"

Ref<AdmobManager> AdmobManager::instance;

void AdmobManager::Awake() { SingletonGuard(instance, this, true); }

void AdmobManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}
