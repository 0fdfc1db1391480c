/*
 * Turns the argument list into a GameOptions, or into one message that says what is wrong.
 * ParseGameOptions walks the arguments once, and an option that needs a value consumes the
 * argument after it. Limits on a single value are checked on the spot, while rules that tie two
 * options together wait until the loop is done, so options may come in any order. Nothing is
 * started or opened here.
 */
#include "content/app/GameOptions.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace {

// Accepts the text only if all of it is a number that fits T: "12abc" gives 12 but stops at the
// "a", so it fails. Empty text, spaces and a leading plus fail as well. `out` may already be
// written when the result is false.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// Every frame is drawn in software: past about ten million pixels a frame takes seconds, and a
// screen smaller than a small phone has no room for the interface.
constexpr int kMinSide = 240, kMaxSide = 3200;

// Shared by the check for a bad or negative value inside the loop and the check against the height
// after it.
constexpr const char* kSafeAreaTopError = "--safe-area-top needs a whole number of pixels >= 0, less than the screen's height";

// Splits at the first "x": "720x1280" gives 720 and 1280, while "720x12x3" leaves "12x3" for the
// height, which ParseNumber refuses.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= kMinSide &&
           h >= kMinSide && w <= kMaxSide && h <= kMaxSide;
}

}  // namespace

// The side limits and the default size are written out by hand here, so change them together with
// kMinSide, kMaxSide and the defaults in GameOptions.
const char* GameOptionsHelp() {
    return "Usage: sweetgrid [options]\n"
           "  --headless          no window and no audio device (frames still paced at 60 per second)\n"
           "  --fast              with --headless: run the virtual clock as fast as possible\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            random seed (default: from the clock)\n"
           "  --data-dir DIR      folder for saves and preferences (also SWEETGRID_DATA_DIR)\n"
           "  --size WxH          window or headless screen size in pixels, each side 240 to 3200\n"
           "                      (default 720x1280)\n"
           "  --safe-area-top N   pixels at the top of the screen that a notch takes (default 0)\n"
           "  --screenshot FILE   write the last frame as PNG when the game stops\n"
           "  --level N           open level N straight in the play scene\n"
           "  --input FILE        replay a script of timed input\n"
           "  --record FILE       record the window's input as such a script\n"
           "  --trace FILE        write what the game did, one JSON object a line\n"
           "  --help              this text\n";
}

ParseResult ParseGameOptions(const std::vector<std::string>& args) {
    GameOptions o;
    // A failure carries no options at all, so a half-filled `o` never reaches the caller.
    auto fail = [](std::string why) { return ParseResult{std::nullopt, std::move(why)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances the loop's own index, so the value is not read again as an option. It takes the
        // next argument whatever it looks like: in "--frames --fast" the text "--fast" is the
        // value and fails as a number.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--fast") o.fast = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--frames") {
            // A typed negative is refused because -1 is the default that means no limit. 0 is
            // allowed, and RunGame then runs no frames.
            if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0) return fail("--frames needs a whole number >= 0");
        } else if (a == "--seed") {
            if (!value(v) || !ParseNumber(v, o.seed)) return fail("--seed needs a whole number >= 0");
            // Tells "--seed 0" apart from no seed, for which RunGame takes one from the clock. The
            // seed is unsigned, so from_chars itself refuses a minus sign.
            o.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--size") {
            if (!value(v) || !ParseSize(v, o.width, o.height))
                return fail("--size needs WxH with each side " + std::to_string(kMinSide) + " to " +
                            std::to_string(kMaxSide) + " pixels, e.g. 720x1280");
        } else if (a == "--safe-area-top") {
            if (!value(v) || !ParseNumber(v, o.safeAreaTop) || o.safeAreaTop < 0)
                return fail(kSafeAreaTopError);
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file name");
        } else if (a == "--level") {
            // 0 is refused because it is the default that means no level was asked for.
            if (!value(v) || !ParseNumber(v, o.level) || o.level < 1 || (o.level > 4000 && o.level != 9999))
                return fail("--level needs a level number from 1 to 4000 (or 9999)");
        } else if (a == "--input") {
            if (!value(o.inputScript) || o.inputScript.empty()) return fail("--input needs a file name");
        } else if (a == "--record") {
            if (!value(o.recordFile) || o.recordFile.empty()) return fail("--record needs a file name");
        } else if (a == "--trace") {
            if (!value(o.traceFile) || o.traceFile.empty()) return fail("--trace needs a file name");
        } else {
            // Options are compared whole, so "--frames=10" and a bare file name end up here too.
            return fail("unknown option: " + a);
        }
    }
    // Checked after the loop: --size may come after it.
    if (o.safeAreaTop >= o.height)
        return fail(kSafeAreaTopError);
    if (o.fast && !o.headless) return fail("--fast only works with --headless");
    if (!o.recordFile.empty() && o.headless) return fail("--record needs a window (no --headless)");
    return ParseResult{o, ""};
}
