/*
 * Converts between UTF-8 bytes and code points, with one strict decoder behind validation,
 * counting and repair. decodeOne() moves the index by at least one byte whatever it meets, so the
 * loops over it end. Encode() replaces values that are not legal code points, so what it builds is
 * well-formed.
 */
#include "platform/sys/Utf8.h"

namespace Utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one sequence at text[i]; advances i. Returns kReplacement (advancing one byte) when ill-formed.
char32_t decodeOne(std::string_view text, size_t& i, bool& ok) {
    auto b0 = static_cast<unsigned char>(text[i]);
    ok = true;
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra;
    char32_t cp;
    char32_t min;
    // The lead byte gives the number of continuation bytes, its own payload bits and the smallest
    // value that needs this length. E2 82 AC starts with 2, grows to 0x82 and ends as U+20AC.
    if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; min = 0x10000; }
    else { ok = false; ++i; return kReplacement; }
    // Tested before the loop, which would otherwise read past the end of the text.
    if (i + size_t(extra) >= text.size()) {  // cut off
        ok = false;
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        auto b = static_cast<unsigned char>(text[i + size_t(k)]);
        // Only the lead byte is skipped, so the next bytes are examined afresh: E2 82 41 reads as
        // two replacements and then "A".
        if ((b & 0xC0) != 0x80) { ok = false; ++i; return kReplacement; }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Below min is an overlong form, such as C0 80 for zero; ED A0 80 would give the surrogate
    // U+D800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ok = false; ++i; return kReplacement; }
    i += size_t(extra) + 1;
    return cp;
}

}  // namespace

bool IsValid(std::string_view text) {
    size_t i = 0;
    bool ok = true;
    while (i < text.size()) {
        decodeOne(text, i, ok);
        // The flag is needed because U+FFFD can also stand in the text legitimately.
        if (!ok) return false;
    }
    return true;
}

std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    size_t i = 0;
    bool ok;
    while (i < text.size()) out.push_back(decodeOne(text, i, ok));
    return out;
}

// Counts code points, not bytes or visible characters: a letter followed by a combining accent
// counts as 2.
size_t Length(std::string_view text) { return CodePoints(text).size(); }

std::string Encode(char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    std::string out;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string FromCodePoints(const std::vector<char32_t>& cps) {
    std::string out;
    for (char32_t cp : cps) out += Encode(cp);
    return out;
}

std::string Sanitize(std::string_view text) {
    if (IsValid(text)) return std::string(text);
    // The text can grow, as one bad byte becomes the three bytes of U+FFFD.
    return FromCodePoints(CodePoints(text));
}

}  // namespace Utf8
