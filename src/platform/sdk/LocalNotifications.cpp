#include "platform/sdk/LocalNotifications.h"

#include <algorithm>
#include <mutex>

#include "platform/sdk/SdkLog.h"

namespace {

struct State {
    std::mutex mutex;
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotifications::Scheduled> scheduled;
    int lastId = 0;
};

State& S() {
    static State s;
    return s;
}

constexpr const char* kService = "notifications";

}  // namespace

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    {
        std::lock_guard lock(S().mutex);
        auto& list = S().channels;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.id == channel.id; }), list.end());
        list.push_back(channel);
    }
    SdkLog::Write(kService, "register_channel", {{"id", channel.id}, {"name", channel.name}});
}

int LocalNotifications::SendNotification(const LocalNotification& n, const std::string& channelId) {
    int id;
    {
        std::lock_guard lock(S().mutex);
        id = ++S().lastId;
        S().scheduled.push_back({id, channelId, n});
    }
    SdkLog::Write(kService, "send",
                  {{"id", std::to_string(id)}, {"channel", channelId}, {"title", n.title}, {"text", n.text},
                   {"fire", n.fireTime.ToRoundTripString()}, {"repeat_s", std::to_string(n.repeatSeconds)}});
    return id;
}

void LocalNotifications::CancelNotification(int id) {
    {
        std::lock_guard lock(S().mutex);
        auto& list = S().scheduled;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& s) { return s.id == id; }), list.end());
    }
    SdkLog::Write(kService, "cancel", {{"id", std::to_string(id)}});
}

void LocalNotifications::CancelAllNotifications() {
    {
        std::lock_guard lock(S().mutex);
        S().scheduled.clear();
    }
    SdkLog::Write(kService, "cancel_all");
}

std::vector<LocalNotifications::Scheduled> LocalNotifications::ScheduledNotifications() {
    std::lock_guard lock(S().mutex);
    return S().scheduled;
}

std::vector<NotificationChannel> LocalNotifications::Channels() {
    std::lock_guard lock(S().mutex);
    return S().channels;
}

void LocalNotifications::Reset() {
    std::lock_guard lock(S().mutex);
    S().channels.clear();
    S().scheduled.clear();
    S().lastId = 0;
}
