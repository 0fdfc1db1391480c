// UTF-8, number formatting and address escaping.
#include <gtest/gtest.h>

#include "platform/sys/Format.h"
#include "platform/sys/Url.h"
#include "platform/sys/Utf8.h"

TEST(Utf8, ValidatesAndDecodes) {
    EXPECT_TRUE(Utf8::IsValid(""));
    EXPECT_TRUE(Utf8::IsValid("Player_00000"));
    EXPECT_TRUE(Utf8::IsValid("Zoë – 草莓 🍓"));
    EXPECT_EQ(Utf8::CodePoints("aé草🍓"), (std::vector<char32_t>{U'a', 0xE9, 0x8349, 0x1F353}));
    // Counts code points, not bytes: these four characters take 1 + 2 + 3 + 4 = 10 bytes.
    EXPECT_EQ(Utf8::Length("aé草🍓"), 4u);
    // One code point for each encoded length from one to four bytes; 0x7FF and 0x10FFFF are the
    // largest that fit two bytes and Unicode itself.
    for (char32_t cp : {char32_t(0x41), char32_t(0x7FF), char32_t(0xFFFD), char32_t(0x10FFFF)})
        EXPECT_EQ(Utf8::CodePoints(Utf8::Encode(cp)), std::vector<char32_t>{cp});
}

TEST(Utf8, IllFormedSequencesAreFlaggedAndReplaced) {
    const std::string bad[] = {
        "\x80",              // stray continuation
        "\xC3",              // cut off
        "\xC0\xAF",          // overlong '/'
        "\xED\xA0\x80",      // surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "ab\xE2\x82",        // cut off at the end
    };
    for (auto& b : bad) {
        EXPECT_FALSE(Utf8::IsValid(b)) << testing::PrintToString(b);
        EXPECT_TRUE(Utf8::IsValid(Utf8::Sanitize(b)));
    }
    // The stray byte becomes U+FFFD, encoded as EF BF BD, and its valid neighbours are kept.
    EXPECT_EQ(Utf8::Sanitize("a\x80z"), "a\xEF\xBF\xBDz");
}

// INT64_MIN is in the table because its magnitude does not fit a long long, so simply negating the
// value would overflow.
TEST(Format, N0GroupsThousands) {
    struct Case { long long v; const char* text; } cases[] = {
        {0, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {12345, "12,345"}, {1234567, "1,234,567"},
        {-1234, "-1,234"}, {-999, "-999"}, {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (auto& c : cases) EXPECT_EQ(Format::N0(c.v), c.text);
}

// A space becomes +, so a real + has to be written %2B to survive the way back. Other characters
// are escaped byte by byte in UTF-8, which gives é two escapes.
TEST(Url, FormEscaping) {
    struct Case { const char* in; const char* out; } cases[] = {
        {"abc-_.~XYZ09", "abc-_.~XYZ09"}, {"a b", "a+b"}, {"a+b", "a%2Bb"}, {"&=?/#%", "%26%3D%3F%2F%23%25"},
        {"é", "%C3%A9"}, {"\n", "%0A"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Url::EscapeForm(c.in), c.out);
        EXPECT_EQ(Url::UnescapeForm(c.out), c.in);
    }
    // A % without two hex digits after it is kept as it stands instead of being dropped or
    // failing.
    EXPECT_EQ(Url::UnescapeForm("100%"), "100%");
    EXPECT_EQ(Url::UnescapeForm("%zz%4"), "%zz%4");
}

TEST(Url, SchemeHostAndLoopback) {
    EXPECT_EQ(Url::Scheme("HTTPS://Game.Example/x"), "https");
    EXPECT_EQ(Url::Host("HTTPS://Game.Example:8443/x?y"), "game.example");
    // User info and port are cut off, and the next case keeps the brackets of an IPv6 host.
    EXPECT_EQ(Url::Host("http://u:p@127.0.0.1:9/"), "127.0.0.1");
    EXPECT_EQ(Url::Host("http://[::1]:80/"), "[::1]");
    EXPECT_EQ(Url::Scheme("no scheme"), "");
    struct Case { const char* host; bool loop; } cases[] = {
        {"127.0.0.1", true}, {"127.255.0.9", true}, {"localhost", true}, {"LOCALHOST", true}, {"[::1]", true},
        {"128.0.0.1", false}, {"127.0.0", false}, {"127.0.0.256", false}, {"127.0.0.1.example", false}, {"", false},
    };
    for (auto& c : cases) EXPECT_EQ(Url::IsLoopbackHost(c.host), c.loop) << c.host;
}
