/*
 * Turns script text into events and a single event back into its line. Parsing goes line by line:
 * it cuts comments, splits the rest into words, and checks time order, word counts and ranges
 * before it keeps an event. The first bad line empties the list and leaves only an error. The key
 * table serves both directions, and numbers are written so that they read back unchanged, which
 * lets a recorded script pass through the parser again.
 */
#include "platform/replay/InputScript.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <sstream>

namespace {

struct KeyName {
    const char* name;
    KeyCode key;
};
// Searched by name when parsing and by key when formatting. The error text for an unknown key
// lists these names by hand, so a new entry belongs there as well.
constexpr KeyName kKeys[] = {
    {"back", KeyCode::Back},     {"return", KeyCode::Return}, {"space", KeyCode::Space},
    {"backspace", KeyCode::Backspace}, {"tab", KeyCode::Tab},
};

// The whole word must be the number: for \"1.5s\" from_chars stops before the end, so it is
// refused. \"inf\" and \"nan\" are read by from_chars and turned away by isfinite.
bool ToDouble(const std::string& s, double& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size() && std::isfinite(out);
}

// Coordinates are read straight into floats, so the shortest text of a float reads back as it.
bool ToFloat(const std::string& s, float& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size() && std::isfinite(out);
}

// The shortest decimal text that reads back as exactly this number: a replay must see the
// recorded events themselves, not their neighbours.
template <typename T>
std::string Exact(T v) {
    char buf[400];  // room for the longest fixed-point double
    // Fixed notation keeps exponents out of the script, so a tiny time is written as 0.00001 and
    // not as 1e-05.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return ec == std::errc{} ? std::string(buf, end) : "0";
}

// Only pads, never rounds: 2 becomes 2.00, 1.5 becomes 1.50 and 0.125 stays as it is.
std::string Num(double v) {
    std::string s = Exact(v);
    // At least two decimals, so that times line up when read.
    auto dot = s.find('.');
    if (dot == std::string::npos) s += ".00";
    else if (s.size() - dot == 2) s += "0";
    return s;
}

std::string Coord(float v) { return Exact(v); }

std::string Trim(std::string_view s) {
    const char* space = " \t\r\n";
    auto first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return "";
    return std::string(s.substr(first, s.find_last_not_of(space) - first + 1));
}

}  // namespace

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
    // Drops the events parsed so far, so a script with an error cannot be run in part.
    auto fail = [&](const std::string& why) {
        script.events.clear();
        script.error = "line " + std::to_string(lineNo) + ": " + why;
        return script;
    };
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // text.
        ++lineNo;
        // A '#' cuts the line wherever it stands, so neither an object path nor a file name can
        // contain one.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty()) continue;

        ScriptEvent e;
        e.line = lineNo;
        if (!ToDouble(w[0], e.time) || e.time < 0) return fail("the time '" + w[0] + "' is not a number of seconds >= 0");
        // Equal times are allowed and keep their order. The player stops at the first event that
        // is not yet due, so it relies on times never going backwards.
        if (e.time < lastTime) return fail("the time " + w[0] + " is earlier than the previous event's");
        if (w.size() < 2) return fail("a verb (tap, drag, key, screenshot) must follow the time");
        const std::string& verb = w[1];

        // Reads words i and i + 1, so the caller checks the word count first. The result is the
        // reason for a refusal, empty when the point is good. The upper bounds are exclusive: at a
        // width of 720, 719.5 passes and 720 does not.
        auto point = [&](size_t i, float& x, float& y) -> std::string {
            if (!ToFloat(w[i], x) || !ToFloat(w[i + 1], y)) return "coordinates must be numbers";
            if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight)
                return "the point " + w[i] + " " + w[i + 1] + " is outside the " + std::to_string(screenWidth) + "x" +
                       std::to_string(screenHeight) + " screen";
            return "";
        };

        if (verb == "tap") {
            e.verb = ScriptEvent::Verb::Tap;
            // Words split by >> are never empty, so w[2][0] exists. The time and the verb before
            // it hold no '@', so the first one in the raw line is the start of this path.
            if (w.size() >= 3 && w[2][0] == '@') {
                // Object names may hold spaces ("Scroll View"): the path is the rest of the line.
                e.target = Trim(std::string_view(raw).substr(raw.find('@') + 1));
                if (e.target.empty()) return fail("tap takes 'X Y' or '@path/to/object'");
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
            // The count includes the time and the verb, which leaves one word for the file name;
            // it cannot hold spaces.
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

// Writes no line break, which is left to the caller, and leaves out the event's line number.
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
