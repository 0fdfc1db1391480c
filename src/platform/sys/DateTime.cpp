/*
 * Times are held as a count of 100-ns ticks, and this code converts that count to and from
 * calendar fields, Unix seconds, zone offsets and text. Field input from the constructor and the
 * text parsers passes through one validating helper, and arithmetic through a saturating one, so a
 * value stays between 0 and MaxTicks. Local conversions and the current time both consult one
 * process-wide device clock. That clock is read without a lock, so it has to be set while no other
 * thread asks for the time.
 */
#include "platform/sys/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

using namespace std::chrono;

// chrono counts days from 1970-01-01 and ticks start at 0001-01-01; this is the distance,
// subtracted in civil and added in ticksOf.
constexpr std::int64_t kDaysToUnixEpoch = DateTime::UnixEpochTicks / DateTime::TicksPerDay;  // 719162

// Takes a floating sum because an int64 sum could overflow before it was compared. The cast comes
// after both limits are checked and drops any part of a tick.
std::int64_t clampTicks(long double t) {
    if (t <= 0) return 0;
    if (t >= (long double)DateTime::MaxTicks) return DateTime::MaxTicks;
    return std::int64_t(t);
}

// The division drops the time of day. Ticks are never negative, so it rounds down: tick 0 gives
// day -719162, which is 0001-01-01.
year_month_day civil(std::int64_t ticks) {
    return year_month_day(sys_days(days(ticks / DateTime::TicksPerDay - kDaysToUnixEpoch)));
}

// Nothing for a date that does not exist, such as 29 February 2027, or for second 60. The fraction
// is not checked: callers pass 0 to 9,999,999. Example: 1970-01-02 00:00:01 is day 719163, so
// 719163 * TicksPerDay + 10,000,000.
std::optional<std::int64_t> ticksOf(int y, int mo, int d, int h, int mi, int s, std::int64_t frac) {
    if (y < 1 || y > 9999 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    year_month_day ymd{year(y), month(unsigned(mo)), day(unsigned(d))};
    if (!ymd.ok()) return std::nullopt;
    std::int64_t dayNumber = sys_days(ymd).time_since_epoch().count() + kDaysToUnixEpoch;
    return dayNumber * DateTime::TicksPerDay + (std::int64_t(h) * 3600 + mi * 60 + s) * DateTime::TicksPerSecond + frac;
}

// Seconds east of UTC at a UTC instant, from the C library's zone rules.
DateTime::DeviceClock& deviceClock() {
    static DateTime::DeviceClock clock;
    return clock;
}

// A fixed offset wins over the machine's zone. The instant matters because daylight saving gives
// one zone two offsets; a failed lookup counts as UTC.
std::int64_t localOffsetAt(std::int64_t unixSeconds) {
    if (deviceClock().localOffsetSeconds) return *deviceClock().localOffsetSeconds;
    std::time_t t = std::time_t(unixSeconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    return tm.tm_gmtoff;
}

// Rounds down on both sides of 1970. One tick before the epoch gives -1, where plain division
// would give 0.
std::int64_t unixOf(std::int64_t ticks) {
    std::int64_t rel = ticks - DateTime::UnixEpochTicks;
    return rel >= 0 ? rel / DateTime::TicksPerSecond : -((-rel + DateTime::TicksPerSecond - 1) / DateTime::TicksPerSecond);
}

// A cursor over text it does not own. eat moves only on a match, so callers can try one separator
// and then another.
struct Reader {
    std::string_view s;
    size_t i = 0;
    bool done() const { return i >= s.size(); }
    bool eat(char c) {
        if (i < s.size() && s[i] == c) { ++i; return true; }
        return false;
    }
    // Exactly n digits (n > 0) or, with n == 0, one or more.
    std::optional<int> digits(size_t minN, size_t maxN) {
        // Stops at maxN even when more digits follow: digits(2, 2) on "1234" gives 12 and leaves
        // the cursor on the 3. Callers ask for at most 7 digits, which fit an int.
        size_t start = i;
        int v = 0;
        while (i < s.size() && i - start < maxN && s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i++] - '0');
        if (i - start < minN) return std::nullopt;
        return v;
    }
};

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::optional<DateTime> parseHttpDate(std::string_view text) {
    // "Sun, 27 Dec 2026 15:14:19 GMT"
    if (text.size() != 29 || text[3] != ',' || text.substr(25) != " GMT") return std::nullopt;
    // Index 5 is just past "Sun, ". The weekday is not compared with the date.
    Reader r{text, 5};
    auto d = r.digits(2, 2);
    if (!d || !r.eat(' ')) return std::nullopt;
    // The length of 29 checked above keeps these three characters in range.
    std::string_view mon = text.substr(r.i, 3);
    int month = 0;
    for (int k = 0; k < 12; ++k)
        if (mon == kMonths[k]) month = k + 1;
    r.i += 3;
    if (!month || !r.eat(' ')) return std::nullopt;
    auto y = r.digits(4, 4);
    if (!y || !r.eat(' ')) return std::nullopt;
    auto h = r.digits(2, 2);
    if (!h || !r.eat(':')) return std::nullopt;
    auto mi = r.digits(2, 2);
    if (!mi || !r.eat(':')) return std::nullopt;
    // The seconds end at index 25, where " GMT" has already been matched, so nothing is left to
    // read.
    auto s = r.digits(2, 2);
    if (!s) return std::nullopt;
    auto t = ticksOf(*y, month, *d, *h, *mi, *s, 0);
    if (!t) return std::nullopt;
    return DateTime(*t, DateTimeKind::Utc);
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind)
    : ticks_(ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks), kind_(kind) {}

DateTime::DateTime(int y, int mo, int d, int h, int mi, int s, DateTimeKind kind) : kind_(kind) {
    ticks_ = ticksOf(y, mo, d, h, mi, s, 0).value_or(0);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds, DateTimeKind kind) {
    // Seconds near the int64 limits would overflow when multiplied as integers; here they end at 0
    // or MaxTicks.
    return DateTime(clampTicks((long double)UnixEpochTicks + (long double)seconds * TicksPerSecond), kind);
}

DateTime DateTime::UtcNow() {
    const DeviceClock& clock = deviceClock();
    DateTime now;
    if (clock.source) {
        // Only the ticks of the source are used, and the result is marked UTC whatever kind it
        // had. A source must not call UtcNow or Now, which would call it again.
        now = DateTime(clock.source().Ticks(), DateTimeKind::Utc);
    } else {
        auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
        now = DateTime(UnixEpochTicks + ns / 100, DateTimeKind::Utc);
    }
    return clock.utcShiftSeconds ? now.AddTicks(clock.utcShiftSeconds * TicksPerSecond) : now;
}

// Replaces the whole clock: setting one with only a source also clears an earlier shift and zone
// offset.
void DateTime::SetDeviceClock(DeviceClock clock) { deviceClock() = clock; }
const DateTime::DeviceClock& DateTime::GetDeviceClock() { return deviceClock(); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

int DateTime::Year() const { return int(civil(ticks_).year()); }
int DateTime::Month() const { return int(unsigned(civil(ticks_).month())); }
int DateTime::Day() const { return int(unsigned(civil(ticks_).day())); }
// Days begin at multiples of TicksPerDay, so the time of day needs only division and remainder, no
// calendar.
int DateTime::Hour() const { return int(ticks_ / TicksPerSecond / 3600 % 24); }
int DateTime::Minute() const { return int(ticks_ / TicksPerSecond / 60 % 60); }
int DateTime::Second() const { return int(ticks_ / TicksPerSecond % 60); }
std::int64_t DateTime::UnixSeconds() const { return unixOf(ticks_); }

DateTime DateTime::AddTicks(std::int64_t t) const {
    return DateTime(clampTicks((long double)ticks_ + (long double)t), kind_);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN has no rounded value, so the time is returned unchanged.
    if (std::isnan(seconds)) return *this;
    // Rounded to the millisecond, as the usual engine's AddSeconds does.
    long double ms = std::llround((long double)seconds * 1000.0L);
    // A millisecond is 10,000 ticks: 0.0016 s rounds to 2 ms and adds 20,000.
    return DateTime(clampTicks((long double)ticks_ + ms * 10000.0L), kind_);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset of the local time read as UTC, then corrected once for a zone change in between.
    std::int64_t off = localOffsetAt(unixOf(ticks_));
    // Example: a zone goes from +1 to +2 hours at 01:00 UTC. Local 01:30 read as UTC gives +2, but
    // the instant 23:30 that follows from it gives +1, so the result is 00:30 UTC.
    off = localOffsetAt(unixOf(ticks_) - off);
    return DateTime(clampTicks((long double)ticks_ - (long double)off * TicksPerSecond), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    // One lookup is enough, because the ticks already count as UTC.
    std::int64_t off = localOffsetAt(unixOf(ticks_));
    return DateTime(clampTicks((long double)ticks_ + (long double)off * TicksPerSecond), DateTimeKind::Local);
}

std::string DateTime::ToRoundTripString() const {
    year_month_day ymd = civil(ticks_);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()), Hour(), Minute(), Second(), (long long)(ticks_ % TicksPerSecond));
    std::string out = buf;
    if (kind_ == DateTimeKind::Utc) {
        out += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        // The offset belongs to the UTC instant, so the local ticks are converted first. An offset
        // of -12600 seconds prints as "-03:30"; the sign is split off so that both parts divide as
        // positive numbers.
        std::int64_t off = localOffsetAt(unixOf(ToUniversalTime().ticks_));
        char sign = off < 0 ? '-' : '+';
        off = off < 0 ? -off : off;
        std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", sign, (long long)(off / 3600), (long long)(off / 60 % 60));
        out += buf;
    }
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\r' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' || text.back() == '\t'))
        text.remove_suffix(1);
    // The two forms can not be confused: this one needs a comma at index 3, where the other has a
    // year digit.
    if (auto http = parseHttpDate(text)) return http;

    Reader r{text};
    auto y = r.digits(4, 4);
    if (!y || !r.eat('-')) return std::nullopt;
    auto mo = r.digits(2, 2);
    if (!mo || !r.eat('-')) return std::nullopt;
    auto d = r.digits(2, 2);
    if (!d) return std::nullopt;
    int h = 0, mi = 0, s = 0;
    std::int64_t frac = 0;
    if (!r.done()) {
        if (!r.eat('T') && !r.eat(' ')) return std::nullopt;
        auto hh = r.digits(2, 2);
        if (!hh || !r.eat(':')) return std::nullopt;
        auto mm = r.digits(2, 2);
        if (!mm) return std::nullopt;
        h = *hh;
        mi = *mm;
        if (r.eat(':')) {
            auto ss = r.digits(2, 2);
            if (!ss) return std::nullopt;
            s = *ss;
            if (r.eat('.')) {
                size_t start = r.i;
                auto f = r.digits(1, 7);
                if (!f) return std::nullopt;
                frac = *f;
                // Scales the digits read to seven places: ".5" reads 5, is multiplied by ten six
                // times and gives 5,000,000 ticks. An eighth digit stays unread and is refused as
                // a zone below.
                for (size_t n = r.i - start; n < 7; ++n) frac *= 10;
            }
        }
    }
    auto ticks = ticksOf(*y, *mo, *d, h, mi, s, frac);
    if (!ticks) return std::nullopt;
    if (r.done()) return DateTime(*ticks, DateTimeKind::Unspecified);
    if (r.eat('Z')) {
        if (!r.done()) return std::nullopt;
        return DateTime(*ticks, DateTimeKind::Utc);
    }
    int sign = r.eat('+') ? 1 : r.eat('-') ? -1 : 0;
    if (!sign) return std::nullopt;
    auto oh = r.digits(2, 2);
    if (!oh) return std::nullopt;
    // The colon is optional, so "+05:30" and "+0530" read alike.
    r.eat(':');
    auto om = r.digits(2, 2);
    if (!om || !r.done() || *oh > 14 || *om > 59) return std::nullopt;
    std::int64_t offset = sign * (std::int64_t(*oh) * 3600 + *om * 60);
    // Local time is ahead of UTC for a positive offset, so it is subtracted: 12:00+05:30 is 06:30
    // UTC.
    DateTime utc(clampTicks((long double)*ticks - (long double)offset * TicksPerSecond), DateTimeKind::Utc);
    // The result is in the device's zone, not the one written in the text.
    return utc.ToLocalTime();
}
