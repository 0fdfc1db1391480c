// Fields of a URL-encoded POST body, kept in the order they were added. Every name and value is
// escaped, so a player's name holding "&" or "=" can never add or change a field.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class WWWForm {
public:
    void AddField(std::string_view name, std::string_view value);
    void AddField(std::string_view name, long long value);

    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }

    // "name=value&name=value" in form encoding (a space becomes "+", "&", "=" and "+" are escaped).
    std::string Encode() const;

    static std::string Escape(std::string_view text);

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};
