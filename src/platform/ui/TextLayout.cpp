/*
 * Splits text into display lines, first at newlines, then at spaces, and inside a word only when
 * no space gives a line that fits. Widths come from the caller's measure function, so maxWidth
 * must be in the same unit. Both stages append to one list, which keeps the lines in reading
 * order.
 */
#include "platform/ui/TextLayout.h"

std::size_t TextLayout::CharLength(std::string_view s, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte counts as one, and a sequence cut off by the end is shortened to what is
    // left.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    return i + n <= s.size() ? n : s.size() - i;
}

namespace {

// Breaks one paragraph (no '\n') into lines no wider than maxWidth.
void Wrap(std::string_view para, float maxWidth, const TextLayout::Measure& measure, std::vector<std::string>& out) {
    std::size_t start = 0;
    while (start < para.size()) {
        std::string_view rest = para.substr(start);
        if (measure(rest) <= maxWidth) {
            out.emplace_back(rest);
            return;
        }
        // Grow word by word while it fits.
        std::size_t lastFit = std::string_view::npos;
        std::size_t pos = 0;
        while (true) {
            std::size_t space = rest.find(' ', pos);
            if (space == std::string_view::npos) break;
            if (measure(rest.substr(0, space)) > maxWidth) break;
            lastFit = space;
            pos = space + 1;
        }
        // A break at index 0 would add an empty line. With room for 8 characters, "one two three"
        // gives "one two" and goes on at "three".
        if (lastFit != std::string_view::npos && lastFit > 0) {
            out.emplace_back(rest.substr(0, lastFit));
            start += lastFit + 1;
            while (start < para.size() && para[start] == ' ') ++start;
            continue;
        }
        // One word wider than the line: break inside it, at least one character per line.
        std::size_t cut = TextLayout::CharLength(rest, 0);
        while (cut < rest.size()) {
            std::size_t next = cut + TextLayout::CharLength(rest, cut);
            if (rest[cut] == ' ' || measure(rest.substr(0, next)) > maxWidth) break;
            cut = next;
        }
        out.emplace_back(rest.substr(0, cut));
        start += cut;
        while (start < para.size() && para[start] == ' ') ++start;
    }
}

}  // namespace

std::vector<std::string> TextLayout::BreakLines(std::string_view text, float maxWidth, bool wrap, const Measure& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (!wrap || para.empty() || maxWidth <= 0) {
            lines.emplace_back(para);
        } else {
            Wrap(para, maxWidth, measure, lines);
        }
        if (nl == std::string_view::npos) break;
        // Text ending in a newline thus yields a final empty line, and empty text yields a single
        // one.
        start = nl + 1;
    }
    return lines;
}
