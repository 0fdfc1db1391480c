// Writes small sprite and sound packs as the pack fuzzer's seeds: the build's own packs are
// megabytes, far above the fuzzer's input size.
#include <cstdio>
#include <filesystem>

#include "platform/audio/ClipPack.h"
#include "platform/render/SpritePack.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path folder = argv[1];
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 3; ++i) {
        auto t = std::make_shared<Texture>(3 + i, 2 + i, Color(0.2f * i, 0.5f, 1, 0.5f + 0.2f * i));
        t->name = "Seed/" + std::to_string(i);
        auto s = Sprite::Create(t, 100);
        s->name = t->name;
        s->borderLeft = static_cast<float>(i);
        sprites.push_back(s);
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = "seed";
    clip->samples = {0, 1000, -1000};
    std::string error;
    if (!SpritePack::Write(folder / "seed.sprites", sprites, error) || !ClipPack::Write(folder / "seed.sounds", {clip}, error)) {
        std::fprintf(stderr, "make_pack_seeds: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
