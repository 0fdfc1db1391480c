/*
 * Chooses at start which side the CanvasScaler matches: 1 is the height, for what AdmobManager
 * counts as a tablet, and 0 the width.
 */
#include "screens/ScalerCanvasController.h"

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "services/AdmobManager.h"

void ScalerCanvasController::Start() {
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler) return;
    const bool tablet = AdmobManager::IsTablet(Screen::width(), Screen::height(), Screen::dpi());
    scaler->matchWidthOrHeight = tablet ? 1.0f : 0.0f;
}
