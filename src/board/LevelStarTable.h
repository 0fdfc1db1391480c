// The star scores of every level in one small text file, written by the level generator beside the
// level files, so that whoever needs a level's stars (a cloud copy of 4000 levels) does not have to
// read and parse 4000 level files. The format, one record a line:
//
//   # comment lines and blank lines are skipped anywhere
//   star-scores 4000                 header: the number of levels that follow
//   1 120 240 360                    level, then the scores for one, two and three stars
//   ...                              levels 1 to N, each once, in order
//   end                              a file cut short has no end line and is refused
//
// A table is refused whole when any line is out of this form, a score is negative or the three
// scores of a level are not in rising order; the reader then goes back to the level files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LevelStarScores {
    long long score1 = 0, score2 = 0, score3 = 0;
    bool operator==(const LevelStarScores&) const = default;
};

namespace LevelStarTable {

// The table's resource path, beside the levels ("Levels/<number>").
inline constexpr const char* kResourcePath = "Levels/StarScores";
inline constexpr const char* kFileName = "StarScores.txt";

// Scores of levels 1 .. N (element k is level k + 1).
std::string Write(const std::vector<LevelStarScores>& levels);

// The scores of exactly `expectedLevels` levels, or nothing with the reason in `error`.
std::optional<std::vector<LevelStarScores>> Read(std::string_view text, int expectedLevels, std::string& error);

// Stars of a score against a level's thresholds, as the end of a level gives them.
inline int StarsOf(const LevelStarScores& s, long long score) {
    if (score < s.score1) return 0;
    if (score < s.score2) return 1;
    if (score >= s.score3) return 3;
    return 2;
}

}  // namespace LevelStarTable
