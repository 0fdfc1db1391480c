// UTF-8 checks and code-point access for player names and text from the server.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Utf8 {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, <= U+10FFFF.
bool IsValid(std::string_view text);
// Code points; each ill-formed sequence reads as U+FFFD.
std::vector<char32_t> CodePoints(std::string_view text);
size_t Length(std::string_view text);
std::string Encode(char32_t codePoint);
std::string FromCodePoints(const std::vector<char32_t>& codePoints);
// Ill-formed sequences replaced by U+FFFD, so the text can go into JSON or XML.
std::string Sanitize(std::string_view text);

}  // namespace Utf8
