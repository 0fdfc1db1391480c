// The desktop stand-in for the remote-configuration service: in-app defaults, a fetch that takes
// the "server" values (the optional resource "remote_config.json", a flat JSON object, or what a
// test sets), activation, and typed reads. Like the phone service it answers through callbacks,
// here handed to the sink given with each call so that they reach the caller's thread of choice.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sys/DateTime.h"

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { None = 0, Throttled = 1, Error = 2 };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    DateTime fetchTime;
    DateTime throttledEndTime;
};

struct FetchOutcome {
    bool cancelled = false;
    bool faulted = false;
};

class RemoteConfig {
public:
    using Sink = std::function<void(std::function<void()>)>;
    // A default or server value, as text: "true"/"false" or a number.
    using Values = std::vector<std::pair<std::string, std::string>>;

    static void CheckDependencies(Sink sink, std::function<void(DependencyStatus)> done);
    static void SetDefaults(const Values& defaults);
    // Takes the server values into the fetched set; `done` goes through the sink.
    static void Fetch(Sink sink, std::function<void(FetchOutcome)> done);
    static ConfigInfo Info();
    // Makes the fetched values the active ones.
    static void Activate();

    // Active value, else the in-app default, else nothing.
    static std::optional<std::string> Value(const std::string& key);
    static std::optional<bool> GetBool(const std::string& key);
    static std::optional<std::int64_t> GetLong(const std::string& key);

    // What the stand-in's "server" does, for tests and local runs.
    static void SetServerValues(Values values);
    static void SetDependencyStatus(DependencyStatus status);
    static void SetFetchResult(LastFetchStatus status, FetchFailureReason reason = FetchFailureReason::None);
    static int FetchCount();
    static void Reset();
};
