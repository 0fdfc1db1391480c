// The desktop stand-in for the game's two analytics services: one takes named events with text
// parameters, user properties and a user id; the other design, progression and ad events with a
// custom user id. Here both write one JSON object a line to a log file and tell a listener (the run
// trace). Nothing leaves the machine.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct AnalyticsRecord {
    std::string service;  // "events" or "design"
    std::string type;     // "event", "user_property", "user_id", "design", "progression", "ad"
    std::string name;     // event name, property name, design id, progression text, ad action
    std::vector<std::pair<std::string, std::string>> params;
};

class Analytics {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;

    // Named-event service.
    static void LogEvent(std::string_view name, const Params& params = {});
    static void SetUserProperty(std::string_view name, std::string_view value);
    static void SetUserId(std::string_view id);

    // Design-event service.
    static void NewDesignEvent(std::string_view eventId);
    static void NewProgressionEvent(std::string_view status, std::string_view progression);
    static void NewAdEvent(std::string_view action, std::string_view adType, std::string_view placement);
    static void SetCustomId(std::string_view id);

    // Where records are appended ("" = no file). The game sets "analytics.jsonl" in its data folder.
    static void SetLogFile(std::string path);
    using Listener = std::function<void(const AnalyticsRecord&)>;
    static void SetListener(Listener listener);
    // Records so far in this run, for tests.
    static const std::vector<AnalyticsRecord>& records();
    static void Reset();
};
