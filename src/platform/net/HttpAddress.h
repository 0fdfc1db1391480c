// Which addresses the game may talk to, and how they appear in logs.
// Only https:// leaves the machine; plain http:// is allowed to loopback hosts alone, so tests and a
// server on the same machine work without ever sending a player's data in clear over a network.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class HttpAddress {
public:
    // Empty when the address may be requested, else the reason it may not (for the log line).
    static std::string Refusal(std::string_view url);
    static bool IsAllowed(std::string_view url) { return Refusal(url).empty(); }

    // scheme://host[:port]/path: no user, no query, no fragment, so a key or token never reaches a log.
    static std::string ForLog(std::string_view url);

    // The game-server base address (setting "game_server_url") as requests use it, ending in "/";
    // nothing when the setting is empty or refused, and the caller then plays offline.
    static std::optional<std::string> GameServerBase();
};
