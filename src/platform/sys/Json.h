// JSON through nlohmann-json, with readers that never throw: server replies and files
// from disk are outside input, so a wrong type or a missing member reads as the fallback.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Json {

using json = nlohmann::json;

// Nothing when the text is not JSON.
std::optional<json> Parse(std::string_view text);
// Text form; ill-formed UTF-8 in strings is replaced instead of failing.
std::string Dump(const json& value, int indent = -1);

// The member, or nullptr when value is not an object or has no such member.
const json* Member(const json& value, std::string_view key);

// Integers read from JSON integers, from floats that are whole numbers, and from
// decimal text ("42"), as servers often send numbers as text. Nothing otherwise,
// and nothing when the value does not fit.
std::optional<std::int64_t> AsInt64(const json& value);
std::optional<std::uint64_t> AsUInt64(const json& value);
std::optional<double> AsDouble(const json& value);
// Strings as they are; numbers and booleans in their JSON text form; nothing for the rest.
std::optional<std::string> AsString(const json& value);
// true/false, 0/1, and the texts "true"/"false"/"1"/"0" (any case).
std::optional<bool> AsBool(const json& value);

int GetInt(const json& object, std::string_view key, int fallback = 0);
std::int64_t GetInt64(const json& object, std::string_view key, std::int64_t fallback = 0);
double GetDouble(const json& object, std::string_view key, double fallback = 0.0);
std::string GetString(const json& object, std::string_view key, std::string_view fallback = "");
bool GetBool(const json& object, std::string_view key, bool fallback = false);

}  // namespace Json
