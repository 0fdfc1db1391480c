// Draws the game's art and makes its sounds once, with the game's own code, into the packs the game
// loads at run time (Art/<group>.sprites, Sound/Sounds.sounds).
// Usage: content_packs <output folder>
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/art/ArtPacks.h"
#include "content/sound/GameSounds.h"
#include "platform/sys/Log.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: content_packs <output folder>\n");
        return 2;
    }
    Log::SetConsoleLevel(LogLevel::Warning);
    const std::filesystem::path folder = argv[1];
    std::string error;
    if (!ArtPacks::WriteAll(folder, error) || !GameSounds::WritePack(folder, error)) {
        std::fprintf(stderr, "content_packs: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
