/*
 * Shows the badge only while requests wait. The count is read afresh on each UpdateStatus; without
 * the hub it is 0 and the badge hides.
 */
#include "online/FriendButtonNotif.h"

#include <string>

#include "online/ClientGameController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void FriendButtonNotif::Start() { UpdateStatus(); }

void FriendButtonNotif::UpdateStatus() {
    ClientGameController* hub = ClientGameController::Instance.get();
    const int n = hub ? hub->GET_NumberWaitForAccept() : 0;
    if (pObjNotif) pObjNotif->SetActive(n > 0);
    if (n > 0 && txWaitAcceptNotif) txWaitAcceptNotif->text = std::to_string(n);
}
