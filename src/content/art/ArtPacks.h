// The game's art reaches it from packs the build draws once (`content_packs`, into the build's
// generated folder as "Art/<group>.sprites"): each sprite is read from its pack the first time a
// screen looks it up, so the splash reads only its own picture. A group whose pack is missing or
// unusable is drawn in-process instead, with a warning, so tests and tools without the build's
// content still get every sprite.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ArtPacks {

struct Group {
    const char* name;  // the pack's file name
    int (*generate)();
};
// Every art group in the order the art generator draws them (a later group wins a shared name).
const std::vector<Group>& Groups();
// The resource path of a group's pack ("Art/Pieces.sprites").
std::string PathOf(const Group& group);

// Draws every group and writes its pack into `generatedFolder`; false, with the reason, on failure.
bool WriteAll(const std::filesystem::path& generatedFolder, std::string& error);

// Makes the packs the sprite cache's loader.
void InstallLoader();

}  // namespace ArtPacks
