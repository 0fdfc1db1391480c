#include "content/art/GameArt.h"

#include "content/art/AvatarArt.h"

#include "content/art/GuideArt.h"
#include "platform/render/Sprites.h"

namespace GameArt {

const std::vector<std::string>& ColourNames() {
    static const std::vector<std::string> names = {"blue", "green", "orange", "purple", "red", "yellow"};
    return names;
}

int Generate() {
    static int count = -1;
    if (count >= 0 && Sprites::Find("Cookies/blue")) return count;
    count = GeneratePieces() + GenerateBoard() + GenerateInterface() + GuideArt::Generate() + GenerateServices() +
            AvatarArt::Generate() + GenerateSocial() + GenerateRewards();
    return count;
}

void InstallLoader() {
    Sprites::SetLoader([] { Generate(); });
}

}  // namespace GameArt
