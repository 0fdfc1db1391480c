/*
 * Turns the configuration text into settings for the ads, the remote values, the reachability
 * schedule and the device clock. LoadFromSettings reads the file and hands it to Apply, where a
 * Reader checks the document and collects the results in a Parsed. Only when the whole document
 * passes does Apply push them to their owners. The reachability steps are kept here, and
 * ReachableAt looks them up by game time.
 */
#include "platform/sdk/SdkConfig.h"

#include <algorithm>
#include <utility>

#include "platform/sdk/AdsNetwork.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sys/DateTime.h"
#include "platform/sys/Files.h"
#include "platform/sys/Json.h"
#include "platform/sys/Settings.h"

namespace {

// The state holds from this game time, in seconds, until the next step begins.
struct Step {
    float from = 0;
    bool reachable = true;
};

std::vector<Step>& Reachability() {
    static std::vector<Step> steps;
    return steps;
}

constexpr std::pair<const char*, AdFormat> kFormats[] = {
    {"banner", AdFormat::Banner},
    {"interstitial", AdFormat::Interstitial},
    {"rewarded_video", AdFormat::RewardedVideo},
    {"rewarded_interstitial", AdFormat::RewardedInterstitial},
    {"app_open", AdFormat::AppOpen},
};

// Everything is checked before anything is applied, so a bad file changes nothing.
struct Parsed {
    // Holds only the formats the file names, so Apply leaves the scripts of the others alone.
    std::vector<std::pair<AdFormat, AdFormatScript>> ads;
    // Absent and empty differ: without a "remote" section the server values stay as they are,
    // while an empty one sets an empty list.
    std::optional<RemoteConfig::Values> remote;
    std::optional<std::vector<Step>> reachability;
    std::optional<DateTime::DeviceClock> clock;
};

struct Reader {
    // Refers to the caller's string, which must outlive the reader. It is written only on failure.
    std::string& error;

    // Returns false so that a check can record its reason and leave in one statement.
    bool Fail(const std::string& key, const std::string& why) {
        error = "key \"" + key + "\" " + why;
        return false;
    }

    bool OnlyKeys(const Json::json& object, const std::string& at, std::initializer_list<std::string_view> known) {
        // The path is joined to the key for the message: an unknown "fil" inside "ads.banner" is
        // reported as "ads.banner.fil". At the top level the path is empty and the key stands
        // alone.
        for (auto& [k, v] : object.items())
            if (std::find(known.begin(), known.end(), k) == known.end())
                return Fail(at.empty() ? k : at + "." + k, "is not known");
        return true;
    }

    // Leaves out untouched when the value is not a boolean; numbers and texts such as 1 or "true"
    // are refused.
    bool Bool(const Json::json& v, const std::string& key, std::optional<bool>& out) {
        if (!v.is_boolean()) return Fail(key, "must be true or false");
        out = v.get<bool>();
        return true;
    }

    // Members the object does not give keep the values out came with, which is a fresh script in
    // Read.
    bool Ad(const Json::json& v, const std::string& at, AdFormatScript& out) {
        if (!v.is_object()) return Fail(at, "must be an object");
        if (!OnlyKeys(v, at, {"fill", "load_error", "show_fails", "earn"})) return false;
        if (auto* f = Json::Member(v, "fill"); f && !Bool(*f, at + ".fill", out.fill)) return false;
        if (auto* f = Json::Member(v, "load_error")) {
            std::optional<bool> b;
            if (!Bool(*f, at + ".load_error", b)) return false;
            out.loadError = *b;
        }
        if (auto* f = Json::Member(v, "show_fails"); f && !Bool(*f, at + ".show_fails", out.showFails)) return false;
        if (auto* f = Json::Member(v, "earn")) {
            // A value that is not text becomes an empty mode, which matches no choice and ends in
            // the same error as an unknown word.
            const std::string mode = f->is_string() ? f->get<std::string>() : "";
            if (mode == "once") out.earnedReports = 1, out.earnedAfterClose = false;
            else if (mode == "none") out.earnedReports = 0;
            else if (mode == "twice") out.earnedReports = 2, out.earnedAfterClose = false;
            else if (mode == "after_close") out.earnedReports = 1, out.earnedAfterClose = true;
            else return Fail(at + ".earn", "must be one of \"once\", \"none\", \"twice\", \"after_close\"");
        }
        return true;
    }

    bool Read(const Json::json& doc, Parsed& out) {
        if (!doc.is_object()) return Fail("(top)", "must be an object");
        if (!OnlyKeys(doc, "", {"ads", "remote", "reachability", "clock", "facebook"})) return false;
        // The Facebook stand-in reads its own section when it starts.
        if (auto* facebook = Json::Member(doc, "facebook"); facebook && !facebook->is_object())
            return Fail("facebook", "must be an object");
        if (auto* ads = Json::Member(doc, "ads")) {
            if (!ads->is_object()) return Fail("ads", "must be an object");
            for (const auto& item : ads->items()) {
                const std::string name = item.key();
                const Json::json& v = item.value();
                auto it = std::find_if(std::begin(kFormats), std::end(kFormats),
                                       [&](const auto& f) { return name == f.first; });
                if (it == std::end(kFormats)) return Fail("ads." + name, "is not an ad format");
                // Starts from the defaults for each format, so applying it replaces that format's
                // former script as a whole instead of merging with it.
                AdFormatScript script;
                if (!Ad(v, "ads." + name, script)) return false;
                out.ads.emplace_back(it->second, script);
            }
        }
        if (auto* remote = Json::Member(doc, "remote")) {
            if (!remote->is_object()) return Fail("remote", "must be an object");
            RemoteConfig::Values values;
            for (auto& [k, v] : remote->items()) {
                if (!v.is_string() && !v.is_number() && !v.is_boolean())
                    return Fail("remote." + k, "must be a text, a number or true/false");
                // Text goes in without quotes, the rest as JSON text: true becomes "true" and 5
                // becomes "5", the forms GetBool and GetLong read.
                values.emplace_back(k, v.is_string() ? v.get<std::string>() : v.dump());
            }
            out.remote = std::move(values);
        }
        if (auto* steps = Json::Member(doc, "reachability")) {
            if (!steps->is_array()) return Fail("reachability", "must be a list of {\"from\", \"reachable\"}");
            std::vector<Step> list;
            for (std::size_t i = 0; i < steps->size(); ++i) {
                const auto& s = (*steps)[i];
                const std::string at = "reachability[" + std::to_string(i) + "]";
                if (!s.is_object()) return Fail(at, "must be an object");
                if (!OnlyKeys(s, at, {"from", "reachable"})) return false;
                auto* from = Json::Member(s, "from");
                if (!from || !from->is_number() || from->get<double>() < 0)
                    return Fail(at + ".from", "must be the game time in seconds, 0 or more");
                std::optional<bool> reachable;
                auto* r = Json::Member(s, "reachable");
                if (!r) return Fail(at + ".reachable", "is missing");
                if (!Bool(*r, at + ".reachable", reachable)) return false;
                const float t = float(from->get<double>());
                // ReachableAt stops at the first later step, so the list must be in time order.
                // Equal times are allowed, and the last of them wins.
                if (!list.empty() && t < list.back().from) return Fail(at + ".from", "must not go back in time");
                list.push_back({t, *reachable});
            }
            out.reachability = std::move(list);
        }
        if (auto* clock = Json::Member(doc, "clock")) {
            if (!clock->is_object()) return Fail("clock", "must be an object");
            if (!OnlyKeys(*clock, "clock", {"utc_offset_s", "local_offset_s"})) return false;
            // Starts from the clock in force, so a section that gives only one of the two offsets
            // keeps the other.
            DateTime::DeviceClock c = DateTime::GetDeviceClock();
            if (auto* u = Json::Member(*clock, "utc_offset_s")) {
                auto n = u->is_number_integer() ? Json::AsInt64(*u) : std::nullopt;
                if (!n) return Fail("clock.utc_offset_s", "must be a whole number of seconds");
                c.utcShiftSeconds = *n;
            }
            if (auto* l = Json::Member(*clock, "local_offset_s")) {
                auto n = l->is_number_integer() ? Json::AsInt64(*l) : std::nullopt;
                // Both ends are allowed, -50400 to 50400 seconds. A value written with a decimal
                // point, such as 3600.0, is not an integer to the parser and is refused.
                if (!n || *n < -14 * 3600 || *n > 14 * 3600)
                    return Fail("clock.local_offset_s", "must be a whole number of seconds within 14 hours");
                c.localOffsetSeconds = *n;
            }
            out.clock = c;
        }
        return true;
    }
};

}  // namespace

namespace SdkConfig {

bool Apply(std::string_view text, std::string_view source, std::string& error) {
    auto doc = Json::Parse(text);
    if (!doc) {
        error = std::string(source) + ": not a JSON document";
        return false;
    }
    Parsed parsed;
    std::string why;
    // Nothing outside parsed and why has changed up to here, so returning now leaves the earlier
    // setup in force.
    if (!Reader{why}.Read(*doc, parsed)) {
        error = std::string(source) + ": " + why;
        return false;
    }
    for (auto& [format, script] : parsed.ads) AdsNetwork::Options().script[static_cast<int>(format)] = script;
    if (parsed.remote) RemoteConfig::SetServerValues(*parsed.remote);
    // Replaces the old schedule; an empty list clears it, and ReachableAt then answers nothing.
    if (parsed.reachability) Reachability() = *parsed.reachability;
    if (parsed.clock) DateTime::SetDeviceClock(*parsed.clock);
    return true;
}

bool LoadFromSettings(std::string& error) {
    const std::string path = Settings::GetString("sdk_config");
    // No setting is a normal run, not an error. A path that is set but cannot be read does fail.
    if (path.empty()) return true;
    auto text = Files::ReadAll(path);
    if (!text) {
        error = "sdk_config: can not read " + path;
        return false;
    }
    if (!Apply(*text, "sdk_config " + path, error)) return false;
    return true;
}

std::optional<bool> ReachableAt(float t) {
    const auto& steps = Reachability();
    std::optional<bool> state;
    // The last step begun by t decides. With steps 10 false and 20 true, t = 15 gives false, t =
    // 20 gives true, and t = 5 passes no step and gets true from the check below.
    for (const Step& s : steps) {
        if (s.from > t) break;
        state = s.reachable;
    }
    // Before the first step the device is reachable, as an unscripted run is.
    if (!state && !steps.empty()) return true;
    return state;
}

void Reset() {
    Reachability().clear();
    // Puts each format's script back to its defaults, including the formats no file named.
    for (auto& script : AdsNetwork::Options().script) script = {};
    DateTime::SetDeviceClock({});
}

}  // namespace SdkConfig
