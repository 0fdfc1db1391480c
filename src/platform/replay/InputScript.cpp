/*
 * Converts between script text and ScriptEvents in both directions. The parser strips comments,
 * splits each line into words and checks them by verb; the first bad line empties the result and
 * sets the error. Formatting writes one event without a line break, rounding times to four
 * decimals and coordinates to one, so a formatted event may differ slightly from its source.
 */
#include "platform/replay/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

struct KeyName {
    const char* name;
    KeyCode key;
};
// Both name lookups scan this table, so a key added here can be read and written at once. The
// parser's message for an unknown key lists the names by hand and has to be kept in step.
constexpr KeyName kKeys[] = {
    {"back", KeyCode::Back},     {"return", KeyCode::Return}, {"space", KeyCode::Space},
    {"backspace", KeyCode::Backspace}, {"tab", KeyCode::Tab},
};

// The whole word must be a number: "1.5s" leaves characters over and fails. from_chars accepts
// "inf" and "nan", hence the finite check.
bool ToDouble(const std::string& s, double& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size() && std::isfinite(out);
}

// 1.5 is printed as "1.5000" and trimmed to "1.50", where the third character from the end is the
// point; 0.0167 has no zero to trim and stays whole.
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    // Trim trailing zeros but keep two decimals so times line up when read.
    while (s.size() > 1 && s.back() == '0' && s[s.size() - 3] != '.') s.pop_back();
    return s;
}

// Whole pixels are written without a point, so 360 gives "360" and 12.34 gives "12.3".
std::string Coord(float v) {
    if (v == std::floor(v)) return std::to_string(static_cast<long>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

}  // namespace

// The match is exact and case-sensitive, so "Back" gives None.
KeyCode ScriptKeyFromName(std::string_view name) {
    for (const auto& k : kKeys)
        if (name == k.name) return k.key;
    return KeyCode::None;
}

const char* ScriptKeyName(KeyCode key) {
    for (const auto& k : kKeys)
        if (key == k.key) return k.name;
    return nullptr;
}

InputScript ParseInputScript(std::string_view text, int screenWidth, int screenHeight) {
    InputScript script;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    double lastTime = 0;
    // Clears the events read so far, so a caller can't replay the first half of a broken script.
    auto fail = [&](const std::string& why) {
        script.events.clear();
        script.error = "line " + std::to_string(lineNo) + ": " + why;
        return script;
    };
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so the number matches what a text editor shows.
        ++lineNo;
        // The cut is made at the first '#' wherever it stands, so an object path or file name
        // can't contain one. Nor can it contain a space, as words are split on whitespace.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty()) continue;

        ScriptEvent e;
        e.line = lineNo;
        if (!ToDouble(w[0], e.time) || e.time < 0) return fail("the time '" + w[0] + "' is not a number of seconds >= 0");
        // Equal times pass, so several events may share a moment. The player depends on this
        // order, because it stops at the first event that is not yet due.
        if (e.time < lastTime) return fail("the time " + w[0] + " is earlier than the previous event's");
        if (w.size() < 2) return fail("a verb (tap, drag, key, screenshot) must follow the time");
        const std::string& verb = w[1];

        // Returns an empty string on success and the reason otherwise. It reads w[i] and w[i + 1]
        // unchecked, so callers must test the word count first. The far edges are excluded: on a
        // screen 720 wide, 719.5 passes and 720 fails.
        auto point = [&](size_t i, float& x, float& y) -> std::string {
            double dx, dy;
            if (!ToDouble(w[i], dx) || !ToDouble(w[i + 1], dy)) return "coordinates must be numbers";
            if (dx < 0 || dy < 0 || dx >= screenWidth || dy >= screenHeight)
                return "the point " + w[i] + " " + w[i + 1] + " is outside the " + std::to_string(screenWidth) + "x" +
                       std::to_string(screenHeight) + " screen";
            x = static_cast<float>(dx);
            y = static_cast<float>(dy);
            return "";
        };

        if (verb == "tap") {
            e.verb = ScriptEvent::Verb::Tap;
            // A lone "@" is too short to name an object and falls through to the usage message.
            if (w.size() == 3 && w[2].size() > 1 && w[2][0] == '@') {
                e.target = w[2].substr(1);
            } else if (w.size() == 4) {
                if (auto why = point(2, e.x0, e.y0); !why.empty()) return fail(why);
            } else {
                return fail("tap takes 'X Y' or '@path/to/object'");
            }
        } else if (verb == "drag") {
            e.verb = ScriptEvent::Verb::Drag;
            if (w.size() != 7) return fail("drag takes 'X0 Y0 X1 Y1 SECONDS'");
            if (auto why = point(2, e.x0, e.y0); !why.empty()) return fail(why);
            if (auto why = point(4, e.x1, e.y1); !why.empty()) return fail(why);
            if (!ToDouble(w[6], e.duration) || e.duration < 0 || e.duration > 60)
                return fail("the drag time '" + w[6] + "' must be 0 to 60 seconds");
        } else if (verb == "key") {
            e.verb = ScriptEvent::Verb::Key;
            if (w.size() != 3) return fail("key takes one key name");
            e.key = ScriptKeyFromName(w[2]);
            if (e.key == KeyCode::None) return fail("unknown key '" + w[2] + "' (back, return, space, backspace, tab)");
        } else if (verb == "screenshot") {
            e.verb = ScriptEvent::Verb::Screenshot;
            if (w.size() != 3) return fail("screenshot takes one file name");
            e.file = w[2];
        } else {
            return fail("unknown verb '" + verb + "' (tap, drag, key, screenshot)");
        }
        lastTime = e.time;
        script.events.push_back(std::move(e));
    }
    return script;
}

// Prints the fields that belong to the verb. A key that is missing from the table is written as
// "back", so the line still parses.
std::string FormatScriptEvent(const ScriptEvent& e) {
    std::string s = Num(e.time) + " ";
    switch (e.verb) {
        case ScriptEvent::Verb::Tap:
            return s + "tap " + (e.target.empty() ? Coord(e.x0) + " " + Coord(e.y0) : "@" + e.target);
        case ScriptEvent::Verb::Drag:
            return s + "drag " + Coord(e.x0) + " " + Coord(e.y0) + " " + Coord(e.x1) + " " + Coord(e.y1) + " " +
                   Num(e.duration);
        case ScriptEvent::Verb::Key: {
            const char* name = ScriptKeyName(e.key);
            return s + "key " + (name ? name : "back");
        }
        case ScriptEvent::Verb::Screenshot:
            return s + "screenshot " + e.file;
    }
    return s;
}
