// Breaking text into lines: "\n" always breaks; with wrapping on, a line also breaks at the last
// space that keeps it within the width (a single word wider than the width breaks inside it).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TextLayout {
public:
    using Measure = std::function<float(std::string_view)>;

    static std::vector<std::string> BreakLines(std::string_view text, float maxWidth, bool wrap, const Measure& measure);
    // Length in bytes of the UTF-8 sequence that starts at s[i].
    static std::size_t CharLength(std::string_view s, std::size_t i);
};
