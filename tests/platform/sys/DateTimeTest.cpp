/*
 * Checks DateTime, which counts ticks of 100 nanoseconds from the start of year one and carries a
 * kind: Utc, Local or Unspecified. The tests go from calendar fields and arithmetic to the system
 * clock and to text in both directions. Where local time matters, a FixedZone object sets TZ for
 * the length of the test, so the expected values do not depend on the machine.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/sys/DateTime.h"

namespace {

// A fixed zone without tz data: five and a half hours east of UTC.
class FixedZone {
public:
    FixedZone() {
        if (const char* tz = std::getenv("TZ")) old_ = tz, had_ = true;
        // POSIX counts offsets west of Greenwich as positive, so the minus sign means east. The C
        // library takes up the new value with tzset.
        setenv("TZ", "IST-5:30", 1);
        tzset();
    }
    // Runs on leaving the test, after a failed ASSERT too, so the zone does not leak into later
    // tests.
    ~FixedZone() {
        if (had_) setenv("TZ", old_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::string old_;
    // Tells a TZ that was not set from one set to an empty text, as the two are restored in
    // different ways.
    bool had_ = false;
};

}  // namespace

TEST(DateTime, TicksCountFromYearOne) {
    // A second has 10000000 ticks. From 2000-01-01 to the fourth row are 31 + 29 days, as 2000 is
    // a leap year, and 45015 seconds: 5229015 seconds in all, or 52290150000000 ticks more than
    // the row before.
    struct Case { int y, mo, d, h, mi, s; long long ticks; } cases[] = {
        {1, 1, 1, 0, 0, 0, 0LL},
        {1970, 1, 1, 0, 0, 0, 621355968000000000LL},
        {2000, 1, 1, 0, 0, 0, 630822816000000000LL},
        {2000, 3, 1, 12, 30, 15, 630875106150000000LL},
        {9999, 12, 31, 23, 59, 59, 3155378975990000000LL},
    };
    for (auto& c : cases) {
        DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Ticks(), c.ticks) << c.y;
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
    }
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    EXPECT_EQ(DateTime(2001, 2, 29).Ticks(), 0) << "an impossible date is the minimum value";
    EXPECT_EQ(DateTime(1970, 1, 1).UnixSeconds(), 0);
    EXPECT_EQ(DateTime::FromUnixSeconds(86400).Day(), 2);
}

TEST(DateTime, ArithmeticAndDifference) {
    // Two hours from here cross the day, the month and the year at once, and the kind must go
    // along.
    DateTime t(2026, 12, 31, 23, 0, 0, DateTimeKind::Utc);
    DateTime next = t.AddHours(2);
    EXPECT_EQ(next.Year(), 2027);
    EXPECT_EQ(next.Hour(), 1);
    EXPECT_EQ(next.Kind(), DateTimeKind::Utc);
    EXPECT_DOUBLE_EQ((next - t).TotalHours(), 2.0);
    EXPECT_DOUBLE_EQ((t - next).TotalHours(), -2.0) << "the difference is signed";
    EXPECT_EQ(t.AddDays(-7).Day(), 24);
    // 0.0015 seconds are 1.5 milliseconds, rounded to 2, and a millisecond has 10000 ticks.
    // Without rounding it would be 15000.
    EXPECT_EQ(t.AddSeconds(0.0015).Ticks() - t.Ticks(), 20000) << "seconds are rounded to the millisecond";
    // Going past either end of the range stops at that end instead of wrapping round.
    EXPECT_EQ(DateTime::MinValue().AddDays(-1).Ticks(), 0);
    EXPECT_EQ(DateTime::MaxValue().AddDays(1).Ticks(), DateTime::MaxTicks);
    EXPECT_LT(t, next);
}

TEST(DateTime, NowIsCloseToTheSystemClock) {
    DateTime utc = DateTime::UtcNow();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_NEAR(double(utc.UnixSeconds()), double(std::time(nullptr)), 5.0);
    FixedZone zone;
    DateTime local = DateTime::Now();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // Five and a half hours are 330 minutes. The subtraction takes the ticks as they stand,
    // whatever the kinds; brought to one zone first, the two times would differ by almost nothing.
    EXPECT_NEAR((local - DateTime::UtcNow()).TotalMinutes(), 330.0, 1.0);
}

TEST(DateTime, RoundTripText) {
    FixedZone zone;
    // The extra 1234567 ticks fill all seven decimals, so a digit lost on the way to text or back
    // would show.
    DateTime utc(DateTime(2026, 12, 27, 15, 14, 19).Ticks() + 1234567, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToRoundTripString(), "2026-12-27T15:14:19.1234567Z");
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.ToRoundTripString(), "2026-12-27T20:44:19.1234567+05:30");
    // With no kind given, the text has neither a Z nor an offset.
    DateTime plain(utc.Ticks());
    EXPECT_EQ(plain.ToRoundTripString(), "2026-12-27T15:14:19.1234567");
    // The end of the text is what carries the kind: Z, an offset or nothing. The two extreme
    // values must come through as well.
    for (const DateTime& t : {utc, local, plain, DateTime::MinValue(), DateTime::MaxValue()}) {
        auto back = DateTime::Parse(t.ToRoundTripString());
        ASSERT_TRUE(back.has_value()) << t.ToRoundTripString();
        EXPECT_EQ(back->Ticks(), t.Ticks()) << t.ToRoundTripString();
        EXPECT_EQ(back->Kind(), t.Kind()) << t.ToRoundTripString();
    }
    EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
}

TEST(DateTime, ParsesCommonServerForms) {
    FixedZone zone;
    const long long base = DateTime(2026, 12, 27, 15, 14, 19).Ticks();
    // A text with an offset is turned into local time: 10:14:19-0500 is 15:14:19 UTC, and 330
    // minutes more make 20:44:19. Z and GMT stay Utc, and a text without a zone is Unspecified.
    // Missing seconds count as zero, hence the 19 seconds less in the last row.
    struct Case { const char* text; long long ticks; DateTimeKind kind; } cases[] = {
        {"2026-12-27T15:14:19Z", base, DateTimeKind::Utc},
        {"2026-12-27 15:14:19", base, DateTimeKind::Unspecified},
        {"2026-12-27T15:14:19.5Z", base + 5000000, DateTimeKind::Utc},
        {"  2026-12-27T15:14:19Z\n", base, DateTimeKind::Utc},
        {"Sun, 27 Dec 2026 15:14:19 GMT", base, DateTimeKind::Utc},
        {"2026-12-27T15:14:19+00:00", base + 330LL * 60 * 10000000, DateTimeKind::Local},
        {"2026-12-27T10:14:19-0500", base + 330LL * 60 * 10000000, DateTimeKind::Local},
        {"2026-12-27", DateTime(2026, 12, 27).Ticks(), DateTimeKind::Unspecified},
        {"2026-12-27T15:14", base - 19LL * 10000000, DateTimeKind::Unspecified},
    };
    for (auto& c : cases) {
        auto t = DateTime::Parse(c.text);
        ASSERT_TRUE(t.has_value()) << c.text;
        EXPECT_EQ(t->Ticks(), c.ticks) << c.text;
        EXPECT_EQ(t->Kind(), c.kind) << c.text;
    }
    // Parsing is stricter than the constructor, which turns an impossible date into the minimum
    // value: here it gives no result. An eighth decimal, one-digit months and text after the end
    // are refused too.
    const char* bad[] = {"", "garbage", "2026-02-30", "2026-13-01", "2026-1-1", "2026-12-27T25:00:00",
                         "2026-12-27T15:14:19.12345678Z", "2026-12-27T15:14:19Zjunk", "<html>", "0000-01-01"};
    for (const char* b : bad) EXPECT_FALSE(DateTime::Parse(b).has_value()) << b;
}
