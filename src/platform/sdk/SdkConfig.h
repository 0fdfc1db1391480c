// Scripts the phone-service stand-ins from a JSON file (the setting "sdk_config"), so a run without a
// display can be driven and checked end to end: what each ad format does, the remote values, the
// device's reachability over game time and the device's clock. A file that cannot be used is an error
// at start that names the offending key; nothing of it is applied then.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SdkConfig {

// Reads the file the setting names (none set: nothing to do, true). On a bad file, false with the
// reason in `error`.
bool LoadFromSettings(std::string& error);
// Parses and applies the text; `source` names it in the error.
bool Apply(std::string_view text, std::string_view source, std::string& error);

// The scripted reachability at game time t, or nothing when the file does not script it.
std::optional<bool> ReachableAt(float t);

// Back to an unscripted run (tests).
void Reset();

}  // namespace SdkConfig
