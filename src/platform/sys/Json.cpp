/*
 * Turns outside JSON into C++ values without throwing on bad input. The As functions convert one
 * value and give nothing when it does not fit. The Get functions chain Member, the matching As
 * function and the fallback, so a missing member, a null and a wrong type all end the same way.
 */
#include "platform/sys/Json.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>

namespace Json {

std::optional<json> Parse(std::string_view text) {
    // No callback, and exceptions off: a syntax error comes back as a discarded value.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}

std::string Dump(const json& value, int indent) {
    return value.dump(indent, ' ', false, json::error_handler_t::replace);
}

// The pointer leads into value, so it must not outlive it or be used after the member is removed.
// A member holding JSON null still gives a pointer, not nullptr.
const json* Member(const json& value, std::string_view key) {
    if (!value.is_object()) return nullptr;
    auto it = value.find(std::string(key));
    return it == value.end() ? nullptr : &*it;
}

std::optional<std::int64_t> AsInt64(const json& v) {
    // Tested first because is_number_integer is also true for unsigned numbers, and reading one
    // above INT64_MAX as signed would wrap.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > std::uint64_t(INT64_MAX)) return std::nullopt;
        return std::int64_t(u);
    }
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_number_float()) {
        double d = v.get<double>();
        // The cast is defined only within the int64 range, which ends near 9.223e18, so the limit
        // sits just below. 3.0 reads as 3; 3.5 gives nothing.
        if (!std::isfinite(d) || d != std::floor(d) || d < -9.2e18 || d > 9.2e18) return std::nullopt;
        return std::int64_t(d);
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        std::int64_t out = 0;
        const char* b = s.data();
        const char* e = s.data() + s.size();
        // from_chars does not accept a leading plus sign, so "+42" needs it skipped.
        if (b != e && *b == '+') ++b;
        auto [p, ec] = std::from_chars(b, e, out);
        // p must reach the end, so "42x" is rejected and not read as 42.
        if (ec != std::errc() || p != e || b == e) return std::nullopt;
        return out;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> AsUInt64(const json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>();
    // Parsed directly as unsigned, so text above INT64_MAX still reads.
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        std::uint64_t out = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
        return out;
    }
    // Signed integers and floats are left; they share the whole-number and range rules of AsInt64.
    auto i = AsInt64(v);
    if (!i || *i < 0) return std::nullopt;
    return std::uint64_t(*i);
}

std::optional<double> AsDouble(const json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.empty()) return std::nullopt;
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        // Rejects trailing text, and also "1e999", which strtod turns into infinity.
        if (end != s.c_str() + s.size() || !std::isfinite(d)) return std::nullopt;
        return d;
    }
    return std::nullopt;
}

std::optional<std::string> AsString(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number() || v.is_boolean()) return Dump(v);
    return std::nullopt;
}

std::optional<bool> AsBool(const json& v) {
    if (v.is_boolean()) return v.get<bool>();
    // AsInt64 reads text too, so this also covers "1", "0" and 1.0.
    if (auto i = AsInt64(v); i && (*i == 0 || *i == 1)) return *i == 1;
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (s == "true") return true;
        if (s == "false") return false;
    }
    return std::nullopt;
}

int GetInt(const json& object, std::string_view key, int fallback) {
    const json* m = Member(object, key);
    auto v = m ? AsInt64(*m) : std::nullopt;
    // Checked before narrowing: 3000000000 gives the fallback and not a wrapped negative number.
    if (!v || *v < INT_MIN || *v > INT_MAX) return fallback;
    return int(*v);
}

std::int64_t GetInt64(const json& object, std::string_view key, std::int64_t fallback) {
    const json* m = Member(object, key);
    auto v = m ? AsInt64(*m) : std::nullopt;
    return v.value_or(fallback);
}

double GetDouble(const json& object, std::string_view key, double fallback) {
    const json* m = Member(object, key);
    auto v = m ? AsDouble(*m) : std::nullopt;
    return v.value_or(fallback);
}

std::string GetString(const json& object, std::string_view key, std::string_view fallback) {
    const json* m = Member(object, key);
    auto v = m ? AsString(*m) : std::nullopt;
    return v ? *v : std::string(fallback);
}

bool GetBool(const json& object, std::string_view key, bool fallback) {
    const json* m = Member(object, key);
    auto v = m ? AsBool(*m) : std::nullopt;
    return v.value_or(fallback);
}

}  // namespace Json
