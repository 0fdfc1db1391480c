/*
 * Writes and reads the star score table as plain lines. The writer puts out the count, one
 * numbered line a level and a closing line; the reader walks the text once through the same three
 * stages and checks each line against the stage it is in. A failure returns no list at all, only
 * the reason with its line number.
 */
#include "board/LevelStarTable.h"

#include <charconv>
#include <climits>

namespace LevelStarTable {

namespace {

constexpr std::string_view kHeader = "star-scores";
constexpr std::string_view kEnd = "end";

// Splits a line at single spaces; a field never holds a space.
std::vector<std::string_view> Fields(std::string_view line) {
    // Doubled or trailing spaces give empty fields: "1 2 " splits into "1", "2" and "". The loop
    // runs while start <= size to produce that last one, and the reader's field counts then refuse
    // the line.
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t space = line.find(' ', start);
        if (space == std::string_view::npos) space = line.size();
        out.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    return out;
}

// The whole field must be digits within the int range. from_chars would take a minus sign, hence
// the test for v < 0.
std::optional<int> Whole(std::string_view field) {
    int v = 0;
    const char* end = field.data() + field.size();
    auto [p, ec] = std::from_chars(field.data(), end, v);
    if (field.empty() || ec != std::errc() || p != end || v < 0) return std::nullopt;
    return v;
}

}  // namespace

std::string Write(const std::vector<LevelStarScores>& levels) {
    std::string out =
        "# Star scores of every level, made by the level generator with the level files.\n"
        "# One line a level, in order: level, then the scores for one, two and three stars.\n";
    out += std::string(kHeader) + ' ' + std::to_string(levels.size()) + '\n';
    // The level number comes from the position alone, so the caller must pass the scores in level
    // order.
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const LevelStarScores& s = levels[k];
        out += std::to_string(k + 1) + ' ' + std::to_string(s.score1) + ' ' + std::to_string(s.score2) + ' ' +
               std::to_string(s.score3) + '\n';
    }
    out += std::string(kEnd) + '\n';
    return out;
}

std::optional<std::vector<LevelStarScores>> Read(std::string_view text, int expectedLevels, std::string& error) {
    std::vector<LevelStarScores> levels;
    bool header = false, ended = false;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(start, nl - start);
        start = nl + 1;
        // Skipped lines count too, so the number in an error matches the line in the file.
        ++lineNumber;
        // Lets a file with CR LF line ends read the same.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (ended) return fail("text after the end line");
        std::vector<std::string_view> f = Fields(line);
        if (!header) {
            std::optional<int> count = f.size() == 2 && f[0] == kHeader ? Whole(f[1]) : std::nullopt;
            if (!count) return fail("no \"star-scores <count>\" header");
            // Checked before the reserve, so memory is set aside for the count the caller expects
            // and not for whatever the text claims.
            if (*count != expectedLevels)
                return fail("the table holds " + std::to_string(*count) + " levels, not " +
                            std::to_string(expectedLevels));
            levels.reserve(static_cast<std::size_t>(expectedLevels));
            header = true;
            continue;
        }
        // Must stand before the check for surplus levels, or the end line of a full table would be
        // taken for one level too many.
        if (f.size() == 1 && f[0] == kEnd) {
            if (static_cast<int>(levels.size()) != expectedLevels)
                return fail("the end line after " + std::to_string(levels.size()) + " levels");
            ended = true;
            continue;
        }
        if (static_cast<int>(levels.size()) == expectedLevels) return fail("more levels than the header gives");
        if (f.size() != 4) return fail("not a level and three scores");
        std::optional<int> level = Whole(f[0]), s1 = Whole(f[1]), s2 = Whole(f[2]), s3 = Whole(f[3]);
        if (!level || !s1 || !s2 || !s3) return fail("not a level and three scores");
        // The next level must be the number stored so far plus one: after levels 1 and 2 only 3
        // passes, which rules out gaps, repeats and swaps.
        if (*level != static_cast<int>(levels.size()) + 1)
            return fail("level " + std::to_string(*level) + " out of order");
        // Equal scores pass, as in 100 100 200.
        if (!(*s1 <= *s2 && *s2 <= *s3)) return fail("the scores of level " + std::to_string(*level) + " do not rise");
        levels.push_back({*s1, *s2, *s3});
    }
    if (!header) return fail("empty table");
    // Reached when the text stops after the header without its end line, even if all levels were
    // read.
    if (!ended) return fail("no end line: the table is cut short");
    error.clear();
    return levels;
}

}  // namespace LevelStarTable
