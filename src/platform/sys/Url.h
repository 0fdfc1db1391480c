// Small address helpers: form escaping for request bodies and mail links, and a
// scheme/host split good enough to check settings and tell loopback hosts apart.
#pragma once

#include <string>
#include <string_view>

namespace Url {

// Form encoding of the UTF-8 bytes: letters, digits and "-_.~" stay, a space
// becomes "+", every other byte (the "+" sign too) becomes "%XX" in upper-case hex.
std::string EscapeForm(std::string_view text);
// The reverse; nothing is lost on bad escapes: "%" not followed by two hex digits stays as is.
std::string UnescapeForm(std::string_view text);

// Lower-cased scheme before "://", or "" when the address has none.
std::string Scheme(std::string_view url);
// Host between "://" and the first of "/?#", without user info and port, lower-cased;
// an IPv6 literal keeps its brackets ("[::1]").
std::string Host(std::string_view url);

// 127.0.0.0/8, "localhost" and "[::1]".
bool IsLoopbackHost(std::string_view host);

}  // namespace Url
