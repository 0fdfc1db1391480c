/*
 * SingletonGuard gets the shared slot on waking; only the controller held there clears it.
 */
#include "screens/NewHelpController.h"

#include "platform/core/SingletonGuard.h"

Ref<NewHelpController> NewHelpController::instance;

void NewHelpController::Awake() { SingletonGuard(instance, this); }

void NewHelpController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}
