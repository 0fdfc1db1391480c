// The desktop stand-in for the phone's local notifications: channels, notices scheduled for a time on
// the device's local clock (optionally repeating), cancelling one or all. As on a phone the scheduled
// notices outlive the run: they are kept in <data-dir>/sdk/notifications.json. A notice whose time
// passes while the game runs is marked fired (a repeating one moves on to its next time).
#pragma once

#include <string>
#include <vector>

#include "platform/sys/DateTime.h"

enum class NotificationImportance { Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct Notification {
    std::string channel;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    DateTime fireTime;     // device local time
    TimeSpan repeat = {};  // 0: fires once
};

struct ScheduledNotification {
    int id = 0;
    Notification notice;
    int fired = 0;  // times it went off while the game ran
};

class LocalNotifications {
public:
    static void RegisterChannel(const NotificationChannel& channel);
    // The notice's id (above 0), or 0 when its channel was never registered.
    static int Schedule(const Notification& notice);
    static void Cancel(int id);
    static void CancelAll();

    // Marks the notices whose time has come; the hub calls it about once a second.
    static void Tick();

    static std::vector<NotificationChannel> Channels();
    static std::vector<ScheduledNotification> Scheduled();
    // Forgets what was read, so the next call reads the data folder again (tests, a new run).
    static void Reset();
};
