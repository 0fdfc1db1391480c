// What the phone-service stand-ins were asked to do, so a run without a display can be checked from
// outside: each call is one JSON line (kind, game time t, the call's arguments) appended to
// <data-dir>/sdk/<service>.jsonl.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace SdkLog {

using Args = std::vector<std::pair<std::string, std::string>>;

void Write(std::string_view service, std::string_view kind, const Args& args = {});

}  // namespace SdkLog
