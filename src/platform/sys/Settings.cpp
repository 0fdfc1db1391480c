/*
 * Answers a setting from the strongest of four layers: an override, the environment, the settings
 * file, a built-in default. The last three are merged into one map of texts when first needed and
 * stay cached until Reload. The typed getters parse that text again on each call. The Checked
 * functions add a format test on top, so a value they refuse can still be read through GetString.
 */
#include "platform/sys/Settings.h"

#include "platform/sys/Log.h"
#include "platform/sys/Resources.h"
#include "platform/sys/Url.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>
#include <mutex>

namespace {

// Built-in defaults for when the file lacks a key. Secrets have none here: their shipped
// values live only in the settings file.
const std::map<std::string, std::string, std::less<>> kDefaults = {
    {"game_server_url", ""},
    {"score_service_url", ""},
    {"store_base_url", ""},
    {"privacy_policy_url", ""},
    {"feedback_mail_to", ""},
    {"save_cipher_key", ""},
    {"score_service_secret", ""},
    {"developer_panel", "false"},
    {"sdk_config", ""},
    {"request_timeout_s", "30"},
};

const char* const kAddressKeys[] = {"game_server_url", "score_service_url", "store_base_url", "privacy_policy_url"};

// The mutex guards the other three fields. It is not recursive, so code that holds it must not
// call lookup or the getters built on it.
struct Store {
    std::mutex mutex;
    bool loaded = false;
    std::map<std::string, std::string, std::less<>> values;
    // Kept apart from values, so loadLocked can rebuild that map without losing them.
    std::map<std::string, std::string, std::less<>> overrides;
};

Store& store() {
    static Store s;
    return s;
}

std::string envName(std::string_view key) {
    std::string name = "SWEETGRID_";
    for (char c : key) name += char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string jsonToText(const nlohmann::json& v) {
    // Strings are taken out directly because dump() would keep their quotes. The number 30 becomes
    // "30", and null becomes "", which replaces a default instead of keeping it.
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_null()) return "";
    return v.dump();
}

// Caller holds the mutex.
void loadLocked(Store& s) {
    s.values = {kDefaults.begin(), kDefaults.end()};
    if (auto text = Resources::LoadText("settings.json")) {
        // With exceptions off, bad JSON gives a discarded value, which is not an object and so
        // ends in the error branch below.
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_object()) {
            for (auto& [k, v] : doc.items()) s.values[k] = jsonToText(v);
        } else {
            Log::Error("Settings file is not a JSON object; using built-in defaults");
        }
    }
    // Runs after the file so that the environment wins, even with a variable set to empty text.
    // Only keys already in the map are tried: request_timeout_s reads SWEETGRID_REQUEST_TIMEOUT_S,
    // but a key in neither the defaults nor the file is not picked up.
    for (auto& [k, v] : s.values) {
        if (const char* env = std::getenv(envName(k).c_str())) v = env;
    }
    s.loaded = true;
}

std::optional<std::string> lookup(std::string_view key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // Looked up before loading, so a key with an override does not touch the file.
    if (auto it = s.overrides.find(key); it != s.overrides.end()) return it->second;
    if (!s.loaded) loadLocked(s);
    if (auto it = s.values.find(key); it != s.values.end()) return it->second;
    return std::nullopt;
}

bool hasControlOrSpace(std::string_view v) {
    return std::any_of(v.begin(), v.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

}  // namespace

std::string Settings::GetString(std::string_view key) { return lookup(key).value_or(""); }

bool Settings::GetBool(std::string_view key) {
    std::string v = GetString(key);
    for (char& c : v) c = char(std::tolower(static_cast<unsigned char>(c)));
    return v == "true" || v == "1" || v == "yes" || v == "on";
}

int Settings::GetInt(std::string_view key, int fallback) {
    std::string v = GetString(key);
    int out = 0;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole text must be the number: "30" gives 30, while "30s", " 30", "+30" and a value too
    // big for int give the fallback.
    if (ec != std::errc() || ptr != v.data() + v.size() || v.empty()) return fallback;
    return out;
}

double Settings::GetDouble(std::string_view key, double fallback) {
    std::string v = GetString(key);
    if (v.empty()) return fallback;
    char* end = nullptr;
    double out = std::strtod(v.c_str(), &end);
    if (end != v.c_str() + v.size()) return fallback;
    return out;
}

// True for a built-in key even while its value is "", which GetString can not tell from an unknown
// key.
bool Settings::Has(std::string_view key) { return lookup(key).has_value(); }

std::vector<std::string> Settings::Keys() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    if (!s.loaded) loadLocked(s);
    std::vector<std::string> keys;
    for (auto& [k, v] : s.values) keys.push_back(k);
    // Adds only the overrides that values lacks, so no key is listed twice.
    for (auto& [k, v] : s.overrides)
        if (!s.values.count(k)) keys.push_back(k);
    return keys;
}

bool Settings::IsSecret(std::string_view key) {
    // The suffixes include the underscore: "map_key" counts as secret, "monkey" does not. A new
    // secret setting needs a name that matches here, or Describe shows its value.
    auto endsWith = [&](std::string_view suffix) {
        return key.size() >= suffix.size() && key.substr(key.size() - suffix.size()) == suffix;
    };
    return key == "save_cipher_key" || key == "score_service_secret" || endsWith("_secret") ||
           endsWith("_key") || endsWith("_token") || endsWith("_password");
}

std::string Settings::Describe(std::string_view key) {
    std::string out(key);
    out += " = ";
    if (IsSecret(key)) return out + (GetString(key).empty() ? "(empty)" : "(secret, set)");
    return out + GetString(key);
}

bool Settings::IsAcceptableAddress(std::string_view key, std::string_view value) {
    if (value.empty() || hasControlOrSpace(value)) return false;
    std::string scheme = Url::Scheme(value);
    std::string host = Url::Host(value);
    // Decided before the host test, so a market address needs no host; under another key it is
    // refused.
    if (scheme == "market") return key == "store_base_url";
    if (host.empty()) return false;
    if (scheme == "https") return true;
    // Plain http only to this machine: a local server or service, as the tests run them.
    return scheme == "http" && (key == "game_server_url" || key == "score_service_url") && Url::IsLoopbackHost(host);
}

std::optional<std::string> Settings::CheckedAddress(std::string_view key) {
    std::string value = GetString(key);
    // Empty returns before the check, since IsAcceptableAddress would refuse it and an
    // unconfigured setting would log an error.
    if (value.empty()) return std::nullopt;
    if (IsAcceptableAddress(key, value)) return value;
    std::string why = key == "store_base_url" ? "https:// or market://"
                      : key == "game_server_url" || key == "score_service_url" ? "https:// (or http:// on a loopback host)"
                                                 : "https://";
    // Addresses are not secret, but a mistyped secret pasted here would be; name only the key.
    Log::Error("Setting " + std::string(key) + " refused: it must be an " + why + " address; the feature stays off");
    return std::nullopt;
}

std::optional<std::string> Settings::CheckedMailAddress(std::string_view key) {
    std::string value = GetString(key);
    if (value.empty()) return std::nullopt;
    size_t at = value.find('@');
    // Needs exactly one '@' with text on both sides: "a@b" passes, "@b", "a@" and "a@b@c" do not.
    // The listed characters include '?' and '&', which start header fields in a mailto link, and
    // '%', which could hide them in escaped form.
    bool ok = at != std::string::npos && at > 0 && at + 1 < value.size() && value.find('@', at + 1) == std::string::npos &&
              !hasControlOrSpace(value) && value.find_first_of("?&#:/%\"<>,;") == std::string::npos;
    if (ok) return value;
    Log::Error("Setting " + std::string(key) + " refused: it must be a plain mail address; the feature stays off");
    return std::nullopt;
}

void Settings::CheckAddressesAtStart() {
    // The results are dropped; the calls are made for the error lines they log.
    for (const char* key : kAddressKeys) (void)CheckedAddress(key);
    (void)CheckedMailAddress("feedback_mail_to");
}

void Settings::Override(std::string_view key, std::string value) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.overrides[std::string(key)] = std::move(value);
}

void Settings::ClearOverrides() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.overrides.clear();
}

// Reads again at once instead of on the next lookup. Overrides stay in place and still win.
void Settings::Reload() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    loadLocked(s);
}
