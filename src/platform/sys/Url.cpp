/*
 * Escapes and unescapes form text and takes the scheme and host out of an address by searching for
 * separators, without a full parser. The functions share no state and report failure through an
 * empty string or false instead of throwing. IsLoopbackHost() expects what Host() returns: no
 * port, and brackets around an IPv6 literal.
 */
#include "platform/sys/Url.h"

#include <cctype>

namespace Url {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string EscapeForm(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Three characters per byte is the worst case, so the string does not grow again in the loop.
    out.reserve(text.size() * 3);
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // High four bits first, then the low four: "&" is 0x26 and becomes "%26".
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string UnescapeForm(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            // "%2B" gives 2 * 16 + 11 = 43, the plus sign. Decoded characters are not looked at
            // again, so "%252B" becomes "%2B" and not "+".
            out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Scheme(std::string_view url) {
    size_t pos = url.find("://");
    if (pos == std::string_view::npos || pos == 0) return "";
    for (size_t i = 0; i < pos; ++i) {
        char c = url[i];
        // A character outside this set means the "://" belongs to something later in the text,
        // such as a query, and not to a scheme.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.')) return "";
    }
    return lower(url.substr(0, pos));
}

std::string Host(std::string_view url) {
    size_t pos = url.find("://");
    if (pos == std::string_view::npos) return "";
    std::string_view rest = url.substr(pos + 3);
    // Cut before the search for "@", so an "@" in the path or query is not taken for user info.
    // Example: "u@HOST:80/x" shrinks to "u@HOST:80", then "HOST:80", then "host".
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    // Handled before the port cut, since an IPv6 literal has colons of its own.
    if (!rest.empty() && rest.front() == '[') {
        size_t close = rest.find(']');
        if (close == std::string_view::npos) return "";
        return lower(rest.substr(0, close + 1));
    }
    return lower(rest.substr(0, rest.find(':')));
}

bool IsLoopbackHost(std::string_view host) {
    std::string h = lower(host);
    if (h == "localhost" || h == "[::1]") return true;
    // Dotted IPv4 with first octet 127 and four numeric parts 0..255.
    int parts = 0;
    size_t start = 0;
    int first = -1;
    while (true) {
        size_t end = h.find('.', start);
        std::string_view part = std::string_view(h).substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Three digits at most keep value far from overflow; the empty test refuses "127..0.1" and
        // a trailing dot.
        if (part.empty() || part.size() > 3) return false;
        int value = 0;
        for (char c : part) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
            value = value * 10 + (c - '0');
        }
        if (value > 255) return false;
        if (parts == 0) first = value;
        ++parts;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Short forms such as "127.1" have only two parts and are refused.
    return parts == 4 && first == 127;
}

}  // namespace Url
