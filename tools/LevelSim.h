// Levels played to their end on the real board: the play scene on the virtual clock, swaps made
// with the drag gesture at the pieces' drawn positions, the board's own turn cycle, recolouring
// and bonus sweep. Two players: one that picks any legal swap at random, and a greedy one that
// looks one swap ahead for the one that clears the most target pieces, else the most pieces.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class SimPlayer { Random, Greedy };

const char* PlayerName(SimPlayer p);
bool ParsePlayer(const std::string& text, SimPlayer& p);

struct SimRun {
    int level = 0;
    uint64_t seed = 1;
    SimPlayer player = SimPlayer::Greedy;
    int moves = 0;                  // > 0 replaces the level's move limit
    std::array<int, 4> targets{};   // > 0 replaces a slot's amount
    bool stopWhenTargetsMet = false;  // end at the winning swap, before the bonus sweep
};

struct SimResult {
    int level = 0;
    uint64_t seed = 1;
    SimPlayer player = SimPlayer::Greedy;
    bool loaded = false;
    bool won = false;
    bool hung = false;  // a turn or the level's end never settled on the virtual clock
    int moveLimit = 0;
    int movesUsed = 0;  // swaps spent until the targets were met, or all of them
    // The fewest moves this run wins with: movesUsed, or one more when the targets were met by
    // the recolouring of a board left without a move, which the board does only while a move is
    // left. Only for a win.
    int movesNeeded = 0;
    int score = 0;
    int stars = 0;
    std::array<int, 4> targetAmounts{};  // what the level asked for
    std::array<int, 4> targetsLeft{};
    int turns = 0;
    double seconds = 0;  // wall-clock time of the run
};

// Plays one level once. The engine is reset first, so runs do not depend on each other.
SimResult PlayLevel(const SimRun& run);

std::string ToJsonLine(const SimResult& r);
bool FromJsonLine(const std::string& line, SimResult& r);

// Win rates by world and by 50 levels, both players, as a text table.
std::string SummaryTable(const std::vector<SimResult>& results);
