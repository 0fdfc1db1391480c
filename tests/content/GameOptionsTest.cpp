/*
 * Checks how command-line arguments become game options: the defaults, a line that sets many
 * options at once, and what is refused. A result holds either the options or a reason in words,
 * and the refusal tests look at both sides of that.
 */
#include <gtest/gtest.h>

#include "content/app/GameOptions.h"

TEST(GameOptions, DefaultsArePortraitWindowRunningUntilClosed) {
    auto r = ParseGameOptions({});
    ASSERT_TRUE(r.options);
    EXPECT_FALSE(r.options->headless);
    // -1 stands for no frame limit; a negative count given on the command line is refused, as the
    // test of bad input shows.
    EXPECT_EQ(r.options->frames, -1);
    EXPECT_EQ(r.options->width, 720);
    EXPECT_EQ(r.options->height, 1280);
    EXPECT_EQ(r.options->safeAreaTop, 0);
}

TEST(GameOptions, ParsesEveryOption) {
    auto r = ParseGameOptions({"--headless", "--fast", "--frames", "900", "--seed", "42", "--data-dir", "/tmp/d",
                               "--size", "1080x2340", "--safe-area-top", "92", "--screenshot", "a.png", "--level", "12", "--input", "in.txt",
                               "--trace", "t.jsonl"});
    ASSERT_TRUE(r.options) << r.error;
    const GameOptions& o = *r.options;
    EXPECT_TRUE(o.headless && o.fast && o.seedGiven);
    EXPECT_EQ(o.frames, 900);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 2340);
    EXPECT_EQ(o.safeAreaTop, 92);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.level, 12);
    EXPECT_EQ(o.inputScript, "in.txt");
    EXPECT_EQ(o.traceFile, "t.jsonl");
}

TEST(GameOptions, RejectsBadInputWithAReason) {
    // Some of these depend on other options. --fast is refused without --headless. The safe area
    // must be smaller than the height, so 1280 fails against the default 1280, and 2400 fails
    // against the 2340 of a --size that comes after it: the check has to wait until all arguments
    // are read.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},           {"--frames", "-3"},     {"--frames", "ten"}, {"--size", "720"},
        {"--size", "10x10"},    {"--level", "0"},       {"--level", "4001"}, {"--fast"},
        {"--bogus"},            {"--headless", "--record", "r.txt"},         {"--seed", "1.5"},
        {"--safe-area-top"},    {"--safe-area-top", "-1"}, {"--safe-area-top", "1280"},
        {"--safe-area-top", "2400", "--size", "1080x2340"},
    };
    for (const auto& args : bad) {
        auto r = ParseGameOptions(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
    }
}

// One range for each side, enforced and stated: a refused size says what is allowed.
TEST(GameOptions, SizeIsHeldToOneStatedRange) {
    // Both ends of the range are allowed: 240 and 3200 pass, 239 and 3201 do not, whichever side
    // they are on.
    const struct {
        const char* size;
        bool ok;
    } cases[] = {
        {"240x240", true},  {"3200x3200", true}, {"1080x2340", true}, {"2340x1080", true}, {"239x1280", false},
        {"720x239", false}, {"3201x1280", false}, {"720x3201", false}, {"8192x8192", false}, {"1x1", false},
        {"20000x20000", false}, {"0x0", false},   {"-720x1280", false}, {"720x", false},     {"x1280", false},
    };
    for (const auto& c : cases) {
        auto r = ParseGameOptions({"--size", c.size});
        EXPECT_EQ(r.options.has_value(), c.ok) << c.size;
        if (!c.ok) {
            // Malformed sizes such as "720x" get the same stated range as sizes that are too small
            // or too large.
            EXPECT_NE(r.error.find("240 to 3200"), std::string::npos) << c.size << ": " << r.error;
        }
    }
    // The help text states the range in the same words, so a change to the limits has to reach the
    // error and the help together.
    EXPECT_NE(std::string(GameOptionsHelp()).find("240 to 3200"), std::string::npos);
}
