/*
 * Turns each public call into one AnalyticsRecord and passes it to Record, where it may become a
 * JSON line in the log file, is kept in memory and reaches the listener. The two services differ
 * only in the service text and in how arguments are spread over name and params. One mutex covers
 * recording, the setters and Reset, so a record is written and stored as one step.
 */
#include "platform/sdk/Analytics.h"

#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/core/Time.h"
#include "platform/sys/Log.h"

namespace {

struct State {
    std::mutex mutex;  // SDK callbacks may log from other threads
    std::string file;
    Analytics::Listener listener;
    std::vector<AnalyticsRecord> records;
    bool warned = false;
};

State& S() {
    static State s;
    return s;
}

void Record(AnalyticsRecord r) {
    Analytics::Listener listener;
    {
        // Held across the file write as well, so lines from two threads can not mix and the file
        // keeps the order of the records in memory.
        std::lock_guard lock(S().mutex);
        if (!S().file.empty()) {
            // The same line shape as the other stand-ins' records (kind, game time), plus the service.
            nlohmann::ordered_json j = {{"kind", r.type}, {"t", Time::time()}, {"service", r.service},
                                        {"type", r.type}, {"name", r.name}};
            // Parameters go in last: one called "name" replaces the fixed value in the file line,
            // while the record in memory keeps both.
            for (auto& [k, v] : r.params) j[k] = v;
            // With the replace handler, bytes that are not valid UTF-8 become a replacement
            // character; the default handler would throw out of the logging call.
            std::string line = j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
            if (std::FILE* f = std::fopen(S().file.c_str(), "a")) {
                std::fwrite(line.data(), 1, line.size(), f);
                std::fclose(f);
            } else if (!S().warned) {
                // One warning per path: SetLogFile clears the flag, so a new path can warn again.
                S().warned = true;
                Log::Warning("Can not write the analytics log " + S().file);
            }
        }
        S().records.push_back(r);
        listener = S().listener;
    }
    // Called on a copy after the lock is released: the mutex is not recursive, so a listener that
    // logs would otherwise block on itself.
    if (listener) listener(r);
}

}  // namespace

void Analytics::LogEvent(std::string_view name, const Params& params) {
    Record({"events", "event", std::string(name), params});
}

void Analytics::SetUserProperty(std::string_view name, std::string_view value) {
    Record({"events", "user_property", std::string(name), {{"value", std::string(value)}}});
}

void Analytics::SetUserId(std::string_view id) { Record({"events", "user_id", std::string(id), {}}); }

void Analytics::NewDesignEvent(std::string_view eventId) { Record({"design", "design", std::string(eventId), {}}); }

void Analytics::NewProgressionEvent(std::string_view status, std::string_view progression) {
    Record({"design", "progression", std::string(progression), {{"status", std::string(status)}}});
}

void Analytics::NewAdEvent(std::string_view action, std::string_view adType, std::string_view placement) {
    Record({"design", "ad", std::string(action), {{"ad_type", std::string(adType)}, {"placement", std::string(placement)}}});
}

void Analytics::SetCustomId(std::string_view id) { Record({"design", "user_id", std::string(id), {}}); }

void Analytics::SetLogFile(std::string path) {
    std::lock_guard lock(S().mutex);
    S().file = std::move(path);
    S().warned = false;
}

void Analytics::SetListener(Listener listener) {
    std::lock_guard lock(S().mutex);
    S().listener = std::move(listener);
}

const std::vector<AnalyticsRecord>& Analytics::records() { return S().records; }

void Analytics::Reset() {
    std::lock_guard lock(S().mutex);
    S().records.clear();
    S().listener = {};
    S().file.clear();
}
