/*
 * Waits kShowTime after its start, then closes the Popup on the same object through Closed.
 */
#include "screens/ShowNotificationController.h"

#include "screens/Popup.h"

void ShowNotificationController::Start() { StartCoroutine(CloseLater()); }

Routine ShowNotificationController::CloseLater() {
    co_await WaitForSeconds{kShowTime};
    if (auto* popup = GetComponent<Popup>()) popup->Closed();
}
