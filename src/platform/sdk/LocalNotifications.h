// The desktop stand-in for the phone's local notifications: channels, scheduled notifications with
// a repeat interval, and cancelling. Nothing pops up on a desktop; each call is a line in
// <data-dir>/sdk/notifications.jsonl and the scheduled set can be read back.
#pragma once

#include <string>
#include <vector>

#include "platform/sys/DateTime.h"

struct NotificationChannel {
    std::string id, name, description;
    enum class Importance { Low, Default, High } importance = Importance::Default;
};

struct LocalNotification {
    std::string title, text, smallIcon, largeIcon;
    std::string colour;             // "#RRGGBB"
    bool showInForeground = false;
    bool showTimestamp = false;
    bool bigTextStyle = false;
    DateTime fireTime;              // the device's local clock
    double repeatSeconds = 0;       // 0: once
};

class LocalNotifications {
public:
    static void RegisterChannel(const NotificationChannel& channel);
    // The id of the scheduled notification (never 0).
    static int SendNotification(const LocalNotification& notification, const std::string& channelId);
    static void CancelNotification(int id);
    static void CancelAllNotifications();

    struct Scheduled {
        int id;
        std::string channelId;
        LocalNotification notification;
    };
    static std::vector<Scheduled> ScheduledNotifications();
    static std::vector<NotificationChannel> Channels();
    static void Reset();
};
