// What simulated play decided for each level: its move limit, its three star scores and, for a
// level that was beyond reach, smaller target amounts. Stored in LevelTuning.json beside the
// generator and applied over the designed level, so a build never re-simulates.
#pragma once

#include <array>
#include <map>
#include <string>

#include "LevelDesign.h"

struct LevelTune {
    int moves = 0;
    std::array<int, 3> stars{};    // one, two and three stars
    std::array<int, 4> targets{};  // per slot; 0 keeps the designed amount
};

using TuningTable = std::map<int, LevelTune>;

// Reads the table; false with a reason for a file that is missing or not in the form above.
bool ReadTuning(const std::string& path, TuningTable& table, std::string& error);
// The table as text, one level a line so that a re-tune shows up as a short diff.
std::string WriteTuning(const TuningTable& table);

// Puts a tuned level's moves, stars and targets over its design (and its popup text after them).
struct ScoreTuning;
void ApplyTune(LevelDesign& d, const LevelTune& tune, const ScoreTuning& scores);

// The share of the ten tuning seeds of greedy play that should win level n: easy through level
// 30, then in each world from about 90 % at its start to about 20-25 % at its end, a breather
// every fifth level and a gentle run-in after each world boundary.
double GreedyWinGoal(int n);
// Level n is one of the breathers.
bool IsBreatherLevel(int n);
