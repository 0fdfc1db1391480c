/*
 * Values pass through three stages here: the server values, the fetched set and the active set.
 * Fetch copies the first into the second, Activate copies the second into the third, and Value
 * reads the active set before the defaults. A fetched value is therefore not seen by readers until
 * Activate runs. All of it sits in one shared state, where the setters script how the next fetch
 * or dependency check turns out.
 */
#include "platform/sdk/RemoteConfig.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/sdk/SdkLog.h"
#include "platform/sys/Resources.h"

namespace {

struct State {
    DependencyStatus dependency = DependencyStatus::Available;
    LastFetchStatus result = LastFetchStatus::Success;
    FetchFailureReason reason = FetchFailureReason::None;
    std::optional<RemoteConfig::Values> server;  // none: read the resource at the first fetch
    std::map<std::string, std::string> defaults, fetched, active;
    ConfigInfo info;
    int fetches = 0;
};

State& S() {
    static State s;
    return s;
}

RemoteConfig::Values ServerValues() {
    State& s = S();
    if (s.server) return *s.server;
    RemoteConfig::Values values;
    // The parse reports errors by its result instead of throwing, so a missing or malformed
    // resource gives an empty list. Text is taken without its quotes; other values become their
    // JSON text, such as true to "true" and 12 to "12".
    if (auto text = Resources::Exists("remote_config.json") ? Resources::LoadText("remote_config.json") : std::nullopt) {
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_object())
            for (auto& [k, v] : doc.items()) values.emplace_back(k, v.is_string() ? v.get<std::string>() : v.dump());
    }
    // An empty result is kept as well, so the resource is not looked up again before Reset.
    s.server = values;
    return values;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "Unknown";
}

void RemoteConfig::CheckDependencies(Sink sink, std::function<void(DependencyStatus)> done) {
    // Read at the time of the call, so a status set before the sink runs the callback does not
    // change this answer.
    DependencyStatus status = S().dependency;
    SdkLog::Write("remote_config", "check_dependencies", {{"status", DependencyStatusName(status)}});
    if (sink && done) sink([done, status] { done(status); });
}

void RemoteConfig::SetDefaults(const Values& defaults) {
    SdkLog::Args args;
    for (auto& [k, v] : defaults) {
        S().defaults[k] = v;
        args.emplace_back(k, v);
    }
    SdkLog::Write("remote_config", "set_defaults", args);
}

void RemoteConfig::Fetch(Sink sink, std::function<void(FetchOutcome)> done) {
    State& s = S();
    ++s.fetches;
    s.info.lastFetchStatus = s.result;
    s.info.lastFetchFailureReason = s.result == LastFetchStatus::Failure ? s.reason : FetchFailureReason::None;
    if (s.result == LastFetchStatus::Success) {
        s.info.fetchTime = DateTime::UtcNow();
        // Replaces the earlier set, so a key gone from the server goes here too. A failed fetch
        // skips this and keeps the last fetched values and fetchTime.
        s.fetched.clear();
        for (auto& [k, v] : ServerValues()) s.fetched[k] = v;
    } else if (s.reason == FetchFailureReason::Throttled) {
        s.info.throttledEndTime = DateTime::UtcNow().AddHours(1);
    }
    FetchOutcome outcome{false, s.result == LastFetchStatus::Failure};
    SdkLog::Write("remote_config", "fetch", {{"result", s.result == LastFetchStatus::Success ? "success" : "failure"}});
    if (sink && done) sink([done, outcome] { done(outcome); });
}

ConfigInfo RemoteConfig::Info() { return S().info; }

void RemoteConfig::Activate() {
    // A whole replacement: before the first successful fetch it leaves the active set empty, and
    // reads fall back to the defaults.
    S().active = S().fetched;
    SdkLog::Args args(S().active.begin(), S().active.end());
    SdkLog::Write("remote_config", "activate", args);
}

std::optional<std::string> RemoteConfig::Value(const std::string& key) {
    State& s = S();
    if (auto it = s.active.find(key); it != s.active.end()) return it->second;
    if (auto it = s.defaults.find(key); it != s.defaults.end()) return it->second;
    return std::nullopt;
}

std::optional<bool> RemoteConfig::GetBool(const std::string& key) {
    auto v = Value(key);
    if (!v) return std::nullopt;
    if (*v == "true" || *v == "1") return true;
    if (*v == "false" || *v == "0") return false;
    // Only the four exact spellings count. An active "True" gives nothing, and the default is not
    // tried instead.
    return std::nullopt;
}

std::optional<std::int64_t> RemoteConfig::GetLong(const std::string& key) {
    auto v = Value(key);
    if (!v) return std::nullopt;
    std::int64_t n = 0;
    auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
    // The whole text must be a number that fits: "12" gives 12, while "12.5", an empty text or an
    // overflow gives nothing.
    if (ec != std::errc{} || end != v->data() + v->size()) return std::nullopt;
    return n;
}

void RemoteConfig::SetServerValues(Values values) { S().server = std::move(values); }
void RemoteConfig::SetDependencyStatus(DependencyStatus status) { S().dependency = status; }
void RemoteConfig::SetFetchResult(LastFetchStatus status, FetchFailureReason reason) {
    S().result = status;
    S().reason = reason;
}
int RemoteConfig::FetchCount() { return S().fetches; }
void RemoteConfig::Reset() { S() = State{}; }
