/*
 * Registers the channel before scheduling on it, takes a stored identifier of 0 as nothing to
 * cancel, and saves the new identifier for the next call to cancel.
 */
#include "screens/rewards/Reminder.h"

#include "platform/sys/Prefs.h"

namespace Reminder {

void Replace(const NotificationChannel& channel, Notification notice, const char* idKey) {
    LocalNotifications::RegisterChannel(channel);
    if (const int previous = Prefs::GetInt(idKey, 0); previous != 0) LocalNotifications::Cancel(previous);
    notice.channel = channel.id;
    Prefs::SetInt(idKey, LocalNotifications::Schedule(notice));
    Prefs::Save();
}

}  // namespace Reminder
