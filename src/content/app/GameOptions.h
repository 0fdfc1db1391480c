// The game's command line. Parsing is separate from running so it can be tested.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct GameOptions {
    bool headless = false;
    bool fast = false;            // with headless: step the virtual clock as fast as the machine allows
    long frames = -1;             // stop after this many frames; -1 = run until closed
    unsigned seed = 0;
    bool seedGiven = false;
    std::string dataDir;          // persistent-data folder; empty = default
    int width = 720, height = 1280;
    int safeAreaTop = 0;          // pixels at the top that a notch takes
    std::string screenshot;       // PNG written from the last frame
    int level = 0;                // > 0: open this level straight in the play scene
    std::string inputScript;      // replayed input
    std::string recordFile;       // input recorded from the window
    std::string traceFile;        // one JSON object a line of what the game did
    bool help = false;
};

struct ParseResult {
    std::optional<GameOptions> options;  // empty on error
    std::string error;
};

ParseResult ParseGameOptions(const std::vector<std::string>& args);
const char* GameOptionsHelp();
