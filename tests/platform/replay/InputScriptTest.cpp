/*
 * Checks the text form of input scripts in both directions: ParseInputScript turns lines into
 * events or into one error, and FormatScriptEvent turns an event back into a line. The parser is
 * given the screen size because it refuses points outside the screen. Most of the round trips go
 * from events to text and back, since a recorded session is only useful if it is read back
 * unchanged. Times in a script may repeat but not go backwards, so the lists built here are kept
 * in time order.
 */
#include <gtest/gtest.h>

#include "platform/replay/InputScript.h"

#include <random>
#include <string>
#include <vector>

using Verb = ScriptEvent::Verb;

TEST(InputScript, ReadsEveryVerbAndSkipsCommentsAndBlankLines) {
    auto s = ParseInputScript(
        "# seed 7\n"
        "\n"
        "1.50 tap 360 900\n"
        "2.00 drag 300 700 380 700 0.15   # swap right\n"
        "3.00 tap @CanvasUIPopup/LevelPopup(Clone)/BtnPlay\n"
        "4.00 key back\n"
        "5 screenshot out/shot.png\n",
        720, 1280);
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.events.size(), 5u);
    EXPECT_EQ(s.events[0].verb, Verb::Tap);
    EXPECT_FLOAT_EQ(s.events[0].x0, 360);
    EXPECT_FLOAT_EQ(s.events[0].y0, 900);
    EXPECT_EQ(s.events[0].line, 3);
    EXPECT_EQ(s.events[1].verb, Verb::Drag);
    EXPECT_FLOAT_EQ(s.events[1].x1, 380);
    // The comment after the duration must not become part of the number.
    EXPECT_DOUBLE_EQ(s.events[1].duration, 0.15);
    EXPECT_EQ(s.events[2].target, "CanvasUIPopup/LevelPopup(Clone)/BtnPlay");
    EXPECT_EQ(s.events[3].key, KeyCode::Back);
    EXPECT_EQ(s.events[4].file, "out/shot.png");
    EXPECT_DOUBLE_EQ(s.events[4].time, 5.0);
}

TEST(InputScript, MalformedLinesNameTheLineAndTheReason) {
    struct Case {
        const char* text;
        const char* expect;  // start of the error
    };
    // Coordinates run from 0 up to but not including the size, so x = 720 is refused on a 720 wide
    // screen. In the first case the opening line is good and only the second is at fault.
    const Case cases[] = {
        {"1.0 tap 10 10\n0.5 tap 10 10\n", "line 2: the time 0.5 is earlier"},
        {"1.0 poke 10 10\n", "line 1: unknown verb 'poke'"},
        {"1.0 tap 720 10\n", "line 1: the point 720 10 is outside the 720x1280 screen"},
        {"1.0 tap -1 10\n", "line 1: the point -1 10 is outside"},
        {"abc tap 1 1\n", "line 1: the time 'abc' is not a number"},
        {"-1 tap 1 1\n", "line 1: the time '-1'"},
        {"1.0\n", "line 1: a verb"},
        {"1.0 tap 10\n", "line 1: tap takes"},
        {"1.0 tap @\n", "line 1: tap takes"},
        {"1.0 drag 1 1 2 2\n", "line 1: drag takes"},
        {"1.0 drag 1 1 2 2 -0.1\n", "line 1: the drag time"},
        {"1.0 key menu\n", "line 1: unknown key 'menu'"},
        {"1.0 screenshot\n", "line 1: screenshot takes"},
        {"1.0 tap x 10\n", "line 1: coordinates must be numbers"},
    };
    for (const auto& c : cases) {
        auto s = ParseInputScript(c.text, 720, 1280);
        EXPECT_FALSE(s.ok()) << c.text;
        // One bad line refuses the whole script, so no events are left over from the good lines
        // before it.
        EXPECT_TRUE(s.events.empty());
        // rfind with position 0 can match only at the start, so this checks that the error begins
        // with the expected words.
        EXPECT_EQ(s.error.rfind(c.expect, 0), 0u) << "got: " << s.error;
    }
}

TEST(InputScript, FormattedEventsReadBackTheSame) {
    auto s = ParseInputScript("0.0333 tap 10 20\n1.25 drag 1 2 3.5 4 0.2\n2 tap @A/B\n3 key back\n4 screenshot a.png\n",
                              100, 100);
    ASSERT_TRUE(s.ok()) << s.error;
    std::string text;
    // FormatScriptEvent gives the line without its end, so the line break is added here.
    for (const auto& e : s.events) text += FormatScriptEvent(e) + "\n";
    auto again = ParseInputScript(text, 100, 100);
    ASSERT_TRUE(again.ok()) << again.error << "\n" << text;
    ASSERT_EQ(again.events.size(), s.events.size());
    for (size_t i = 0; i < s.events.size(); ++i) {
        // Formatting both sides compares all that a line can carry, whatever the verb.
        EXPECT_EQ(FormatScriptEvent(again.events[i]), FormatScriptEvent(s.events[i]));
        EXPECT_NEAR(again.events[i].time, s.events[i].time, 1e-4);
    }
}

// What the recorder writes must read back as exactly the events it recorded, or a replay acts
// elsewhere (or is refused): fractions near the screen's edge, long times and fine durations.
TEST(InputScript, WrittenEventsReadBackAsExactlyTheSameEvents) {
    // Compares with == and no tolerance. The line number is left out, since events built by hand
    // do not come from a line.
    auto same = [](const ScriptEvent& a, const ScriptEvent& b) {
        return a.verb == b.verb && a.time == b.time && a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 &&
               a.duration == b.duration && a.target == b.target && a.key == b.key && a.file == b.file;
    };
    auto tap = [](double t, float x, float y) {
        ScriptEvent e;
        e.time = t;
        e.x0 = x;
        e.y0 = y;
        return e;
    };
    std::vector<ScriptEvent> events = {tap(1.0, 719.96f, 10), tap(2.0, 0.05f, 1279.99f), tap(2.0, 359.5f, 0),
                                       tap(123456789012345678901234567890.5, 1, 2)};
    ScriptEvent drag = tap(98765432109876543210.125, 10.125f, 20.3f);
    drag.verb = Verb::Drag;
    drag.x1 = 700.7f;
    drag.y1 = 1200.01f;
    drag.duration = 0.1666666666;
    // Goes in before the last event, because its time of about 9.9e19 lies between 2.0 and 1.2e29
    // and the parser refuses a time earlier than the one before it.
    events.insert(events.end() - 1, drag);
    // And a few hundred events as a window would record them: any pixel fraction, any frame time.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, 719.999f), y(0, 1279.999f);
    std::uniform_real_distribution<double> gap(0, 3), hold(0, 2);
    // Later than the 1.2e29 above, which keeps the list in order. It is also beyond the range of a
    // float, so times have to stay doubles all the way.
    double t = 1e41;
    for (int i = 0; i < 300; ++i) {
        ScriptEvent e = tap(t += gap(random), x(random), y(random));
        if (i % 2) {
            e.verb = Verb::Drag;
            e.x1 = x(random);
            e.y1 = y(random);
            e.duration = hold(random);
        }
        events.push_back(e);
    }
    // Takes the place of the last random event, which is a drag. Building it from zeros matters: a
    // key line carries no coordinates, so these fields must already hold what a parsed key event
    // has.
    events[events.size() - 1] = tap(t + 1, 0, 0);
    events.back().verb = Verb::Key;
    events.back().key = KeyCode::Back;

    std::string text;
    for (const auto& e : events) text += FormatScriptEvent(e) + "\n";
    auto again = ParseInputScript(text, 720, 1280);
    ASSERT_TRUE(again.ok()) << again.error;
    ASSERT_EQ(again.events.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_TRUE(same(again.events[i], events[i])) << "written as: " << FormatScriptEvent(events[i]);
}

// The trace prints object paths as they are, spaces and all; a tap takes the rest of its line.
TEST(InputScript, TapByPathTakesTheRestOfTheLine) {
    // Spaces inside the path are kept, while blanks before the @, blanks at the end and a trailing
    // comment are dropped.
    const struct {
        const char* line;
        const char* target;
    } cases[] = {
        {"1 tap @CanvasMap/Scroll View/Content/levels/Level1", "CanvasMap/Scroll View/Content/levels/Level1"},
        {"1 tap   @Scroll View/Btn Play   # the play button", "Scroll View/Btn Play"},
        {"1 tap @A/B\t", "A/B"},
    };
    for (const auto& c : cases) {
        auto s = ParseInputScript(c.line, 720, 1280);
        ASSERT_TRUE(s.ok()) << c.line << ": " << s.error;
        ASSERT_EQ(s.events.size(), 1u);
        EXPECT_EQ(s.events[0].target, c.target);
        // The path has to survive being written out as well, so the formatted line is parsed once
        // more.
        auto again = ParseInputScript(FormatScriptEvent(s.events[0]), 720, 1280);
        ASSERT_TRUE(again.ok()) << again.error;
        EXPECT_EQ(again.events[0].target, c.target);
    }
}
