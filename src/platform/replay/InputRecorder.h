// Records the player's pointer and back key in a window as an input script that replays the
// session headless. A press released within one frame on the spot is a tap; anything held longer
// is a drag with its real duration, so buttons and the board see the same timing on replay.
#pragma once

#include <cstdint>
#include <string>

class InputRecorder {
public:
    // The header names the options that replay the session: seed, size and a notch's height.
    static void Start(uint64_t seed, int screenWidth, int screenHeight, int safeAreaTop = 0);
    // Writes the script; false (with a log line) when the file cannot be written.
    static bool Save(const std::string& path);
    static void Stop();
    static std::string Text();
};
