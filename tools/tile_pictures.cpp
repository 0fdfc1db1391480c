// Writes the pictures of the level files' tileset next to the levels (Levels/Tiles/*.png).
// Usage: tile_pictures <output folder>
#include <cstdio>
#include <filesystem>

#include "TilePictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tile_pictures <output folder>\n");
        return 2;
    }
    std::string error;
    if (!WriteTilePictures(std::filesystem::path(argv[1]) / "Levels" / "Tiles", error)) {
        std::fprintf(stderr, "tile_pictures: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
