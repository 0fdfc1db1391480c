/*
 * Runs the generators of all art groups and remembers the total; a repeat call returns it at once
 * unless "Cookies/blue" is no longer found, in which case everything is drawn again.
 */
#include "content/art/GameArt.h"

#include "content/art/ArtPacks.h"
#include "platform/render/Sprites.h"

namespace GameArt {

const std::vector<std::string>& ColourNames() {
    static const std::vector<std::string> names = {"blue", "green", "orange", "purple", "red", "yellow"};
    return names;
}

int Generate() {
    static int count = -1;
    if (count >= 0 && Sprites::Find("Cookies/blue")) return count;
    count = 0;
    for (const ArtPacks::Group& group : ArtPacks::Groups()) count += group.generate();
    return count;
}

void InstallLoader() { ArtPacks::InstallLoader(); }

}  // namespace GameArt
