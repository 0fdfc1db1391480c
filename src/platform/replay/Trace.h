// A trace of what the game did: one flat JSON object a line with its kind, the game time and the
// frame number. Only virtual-clock values go in, so the same run gives the same file.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

class Trace {
public:
    using Fields = nlohmann::ordered_json;

    // Starts writing to the file (replacing it) and hooks the log; false when it cannot be opened.
    static bool Open(const std::string& path);
    static void Close();
    static bool active();

    // No-op while no trace is open, so callers need not check.
    static void Write(std::string_view kind, const Fields& fields = Fields::object());
};
