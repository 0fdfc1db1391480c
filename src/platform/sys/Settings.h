// The build's settings: addresses and keys read once from resources/settings.json, each
// overridable by the environment variable SWEETGRID_<KEY IN UPPER CASE>. Secrets
// (the save cipher key, the score-service secret) are never printed or logged:
// use Describe() for anything that goes to a log or the console.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Settings {
public:
    // Unknown keys read as "" / false / 0.
    static std::string GetString(std::string_view key);
    static bool GetBool(std::string_view key);
    static int GetInt(std::string_view key, int fallback = 0);
    static double GetDouble(std::string_view key, double fallback = 0.0);
    static bool Has(std::string_view key);
    static std::vector<std::string> Keys();

    static bool IsSecret(std::string_view key);
    // "key = value", with a secret's value masked.
    static std::string Describe(std::string_view key);

    // The address setting when it may be used, else nothing (the feature it serves stays off).
    // https:// only; the store base may also be market://, the game server and the score service plain
    // http on a loopback host (local server, tests). A refused value logs one clear line;
    // an empty one means "not configured" and is silent.
    static std::optional<std::string> CheckedAddress(std::string_view key);
    static bool IsAcceptableAddress(std::string_view key, std::string_view value);
    // The feedback recipient: a plain mail address that cannot add parts to a mailto: link.
    static std::optional<std::string> CheckedMailAddress(std::string_view key);

    // Logs one line per address setting that is refused; called once at start.
    static void CheckAddressesAtStart();

    // Tests: in-memory values that win over file and environment.
    static void Override(std::string_view key, std::string value);
    static void ClearOverrides();
    // Reads the file and the environment again (tests that change the environment).
    static void Reload();
};
