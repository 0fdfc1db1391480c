/*
 * Keeps channels and notices in one in-memory state that mirrors a JSON file. Each public call
 * except Reset begins with Load, which reads the file once, and the calls that change something
 * end with Save, which rewrites the whole file. Schedule hands out the ids, and Tick compares fire
 * times with the clock and counts what went off. Without Load first, a call would work on an empty
 * state and its Save would overwrite the stored one.
 */
#include "platform/sdk/LocalNotifications.h"

#include <algorithm>
#include <optional>

#include "platform/sdk/SdkLog.h"
#include "platform/sys/Files.h"
#include "platform/sys/Json.h"
#include "platform/sys/Log.h"

namespace {

struct State {
    bool loaded = false;
    int nextId = 1;
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> notices;
};

State& S() {
    static State s;
    return s;
}

std::filesystem::path StoreFile() { return Files::DataFolder() / "sdk" / "notifications.json"; }

// Writes the full state, so it must have been loaded before. Load takes the time back from
// fire_ticks; fire_time is the same moment as readable text. A failed write only warns, and the
// change stays in memory.
void Save() {
    const State& s = S();
    Json::json doc = {{"next_id", s.nextId}, {"channels", Json::json::array()}, {"notices", Json::json::array()}};
    for (const auto& c : s.channels)
        doc["channels"].push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", int(c.importance)}});
    for (const auto& n : s.notices)
        doc["notices"].push_back({{"id", n.id},
                                  {"channel", n.notice.channel},
                                  {"title", n.notice.title},
                                  {"text", n.notice.text},
                                  {"small_icon", n.notice.smallIcon},
                                  {"large_icon", n.notice.largeIcon},
                                  {"fire_time", n.notice.fireTime.ToRoundTripString()},
                                  {"fire_ticks", n.notice.fireTime.Ticks()},
                                  {"repeat_s", n.notice.repeat.TotalSeconds()},
                                  {"fired", n.fired}});
    Files::CreateFolder(StoreFile().parent_path());
    if (!Files::WriteAtomic(StoreFile(), Json::Dump(doc, 2))) Log::Warning("Can not save the scheduled notifications");
}

void Load() {
    State& s = S();
    if (s.loaded) return;
    // Set before the file is read, so a missing or unreadable file is tried once and the run goes
    // on with an empty state, without reading and warning again at each call.
    s.loaded = true;
    auto text = Files::ReadAll(StoreFile());
    if (!text) return;
    auto doc = Json::Parse(*text);
    if (!doc || !doc->is_object()) {
        Log::Warning("The scheduled notifications file does not read; starting with none");
        return;
    }
    s.nextId = std::max(1, Json::GetInt(*doc, "next_id", 1));
    if (auto* channels = Json::Member(*doc, "channels"); channels && channels->is_array())
        for (const auto& c : *channels)
            s.channels.push_back({Json::GetString(c, "id"), Json::GetString(c, "name"),
                                  Json::GetString(c, "description"),
                                  NotificationImportance(Json::GetInt(c, "importance", 3))});
    if (auto* notices = Json::Member(*doc, "notices"); notices && notices->is_array())
        for (const auto& n : *notices) {
            ScheduledNotification sn;
            sn.id = Json::GetInt(n, "id");
            sn.notice = {Json::GetString(n, "channel"),    Json::GetString(n, "title"),
                         Json::GetString(n, "text"),       Json::GetString(n, "small_icon"),
                         Json::GetString(n, "large_icon"), DateTime(Json::GetInt64(n, "fire_ticks"), DateTimeKind::Local),
                         TimeSpan::FromSeconds(Json::GetDouble(n, "repeat_s"))};
            sn.fired = Json::GetInt(n, "fired");
            // Ids start at 1 and 0 is Schedule's refusal, so an entry without a positive id is
            // dropped.
            if (sn.id <= 0) continue;
            // Keeps new ids clear of the loaded ones even when next_id lags: next_id 2 with a
            // stored notice 7 gives 8.
            s.nextId = std::max(s.nextId, sn.id + 1);
            s.notices.push_back(sn);
        }
}

}  // namespace

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    Load();
    SdkLog::Write("notifications", "register_channel",
                  {{"id", channel.id},
                   {"name", channel.name},
                   {"description", channel.description},
                   {"importance", std::to_string(int(channel.importance))}});
    auto& channels = S().channels;
    auto it = std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.id == channel.id; });
    // Registering an id again replaces the channel where it stands, so the list gains no second
    // entry for it.
    if (it != channels.end()) *it = channel;
    else channels.push_back(channel);
    Save();
}

int LocalNotifications::Schedule(const Notification& notice) {
    Load();
    State& s = S();
    const bool known = std::any_of(s.channels.begin(), s.channels.end(), [&](const auto& c) { return c.id == notice.channel; });
    // A refused notice uses up no number, but the call is still logged, with id 0.
    const int id = known ? s.nextId++ : 0;
    SdkLog::Write("notifications", "schedule",
                  {{"id", std::to_string(id)},
                   {"channel", notice.channel},
                   {"title", notice.title},
                   {"text", notice.text},
                   {"small_icon", notice.smallIcon},
                   {"large_icon", notice.largeIcon},
                   {"fire_time", notice.fireTime.ToRoundTripString()},
                   {"repeat_s", std::to_string(std::int64_t(notice.repeat.TotalSeconds()))}});
    if (!known) {
        Log::Warning("A notification for the unknown channel " + notice.channel + " was not scheduled");
        return 0;
    }
    s.notices.push_back({id, notice, 0});
    Save();
    return id;
}

void LocalNotifications::Cancel(int id) {
    Load();
    SdkLog::Write("notifications", "cancel", {{"id", std::to_string(id)}});
    auto& n = S().notices;
    n.erase(std::remove_if(n.begin(), n.end(), [&](const auto& x) { return x.id == id; }), n.end());
    Save();
}

void LocalNotifications::CancelAll() {
    Load();
    SdkLog::Write("notifications", "cancel_all");
    // The channels and nextId stay, so the ids of cancelled notices are not handed out again.
    S().notices.clear();
    Save();
}

void LocalNotifications::Tick() {
    Load();
    if (S().notices.empty()) return;
    const DateTime now = DateTime::Now();
    bool changed = false;
    for (auto& n : S().notices) {
        if (n.notice.fireTime > now) continue;
        // A notice without a repeat stays in the list after it fires; this check keeps later ticks
        // from counting it again.
        if (n.notice.repeat.ticks <= 0 && n.fired > 0) continue;
        ++n.fired;
        changed = true;
        SdkLog::Write("notifications", "fired", {{"id", std::to_string(n.id)}, {"title", n.notice.title}});
        // Moves past now in whole repeats, so several missed times count as one firing: due at
        // 10:00, repeating hourly and seen at 12:30, it adds 1 to fired and is next due at 13:00.
        // A time equal to now must move too, or the next tick would fire it again.
        if (n.notice.repeat.ticks > 0)
            while (n.notice.fireTime <= now) n.notice.fireTime = n.notice.fireTime + n.notice.repeat;
    }
    if (changed) Save();
}

std::vector<NotificationChannel> LocalNotifications::Channels() {
    Load();
    return S().channels;
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() {
    Load();
    return S().notices;
}

// Clears only the memory; the file stays, and loaded is false again, so the next call reads it.
void LocalNotifications::Reset() { S() = State{}; }
