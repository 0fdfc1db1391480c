#include "screens/CanvasGuiController.h"

#include "platform/core/SingletonGuard.h"

Ref<CanvasGuiController> CanvasGuiController::Instance;

void CanvasGuiController::Awake() { SingletonGuard(Instance, this, true); }

void CanvasGuiController::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}
