// The game's local reminders: one per kind, so scheduling the next cancels the previous one, whose
// identifier is kept in a preference.
#pragma once

#include "platform/sdk/LocalNotifications.h"

namespace Reminder {

void Replace(const NotificationChannel& channel, Notification notice, const char* idKey);

}  // namespace Reminder
