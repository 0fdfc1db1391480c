// Calendar time as the game stores it: 100-ns ticks since 0001-01-01 00:00, with a kind
// (UTC, local or unspecified), and the round-trip text form "2026-12-27T15:14:19.0000000Z".
// Arithmetic saturates at the minimum and maximum value instead of failing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class DateTimeKind { Unspecified, Utc, Local };

struct TimeSpan {
    std::int64_t ticks = 0;

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static TimeSpan FromSeconds(double s) { return {std::int64_t(s * double(TicksPerSecond))}; }
    static TimeSpan FromHours(double h) { return FromSeconds(h * 3600.0); }
    static TimeSpan FromDays(double d) { return FromSeconds(d * 86400.0); }
    double TotalSeconds() const { return double(ticks) / double(TicksPerSecond); }
    double TotalMinutes() const { return TotalSeconds() / 60.0; }
    double TotalHours() const { return TotalSeconds() / 3600.0; }
    double TotalDays() const { return TotalSeconds() / 86400.0; }
    auto operator<=>(const TimeSpan&) const = default;
};

class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86400;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    DateTime() = default;  // the minimum value
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Out-of-range fields give the minimum value.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    // The device's clock: the system clock, or the source a test installed, moved by the device's
    // scripted offset. Local time uses the machine's zone unless a fixed zone offset was set.
    static DateTime UtcNow();
    static DateTime Now();
    struct DeviceClock {
        std::int64_t utcShiftSeconds = 0;
        std::optional<std::int64_t> localOffsetSeconds;
        DateTime (*source)() = nullptr;  // tests: a virtual clock
    };
    static void SetDeviceClock(DeviceClock clock);
    static const DeviceClock& GetDeviceClock();
    static DateTime FromUnixSeconds(std::int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    std::int64_t UnixSeconds() const;

    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    DateTime operator+(TimeSpan span) const { return AddTicks(span.ticks); }
    // The signed difference of the tick values (kinds are not converted).
    TimeSpan operator-(const DateTime& other) const { return {ticks_ - other.ticks_}; }
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    // Unspecified counts as local for ToUniversalTime and as UTC for ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // "yyyy-MM-ddTHH:mm:ss.fffffff" then "Z" (UTC), "+hh:mm" (local) or nothing.
    std::string ToRoundTripString() const;
    // The round-trip form (0 to 7 fraction digits, 'T' or ' '), a bare date, and the
    // HTTP date "Sun, 27 Dec 2026 15:14:19 GMT". "Z"/"GMT" give UTC, an offset gives
    // local time, no zone gives unspecified. Nothing on anything else.
    static std::optional<DateTime> Parse(std::string_view text);

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};
