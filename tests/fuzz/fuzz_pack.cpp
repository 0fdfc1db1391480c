// The readers of the build's packs (sprites and sounds), which a resource folder named by
// SWEETGRID_RESOURCES may replace: any bytes as a pack file. Whatever is read lies within the
// readers' limits; everything else is refused without a crash, a hang or a huge allocation.
#include <cstdint>
#include <fstream>

#include "FuzzSupport.h"
#include "platform/audio/ClipPack.h"
#include "platform/render/SpritePack.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshDataFolder();
    const auto file = fuzz::DataFolder() / "input.pack";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    if (auto index = SpritePack::ReadIndex(file, error)) {
        fuzz::Check(index->entries.size() <= SpritePack::kMaxSprites, "an index within its limit");
        for (const auto& entry : index->entries) {
            fuzz::Check(entry.offset + entry.length <= size, "an entry inside the file");
            if (auto sprite = SpritePack::ReadSprite(*index, entry, error)) {
                const Texture& t = *sprite->texture;
                fuzz::Check(t.width() >= 1 && t.width() <= SpritePack::kMaxSide && t.height() >= 1 &&
                                t.height() <= SpritePack::kMaxSide,
                            "a picture within the limits");
                fuzz::Check(sprite->rect.x >= 0 && sprite->rect.xMax() <= t.width() && sprite->rect.y >= 0 &&
                                sprite->rect.yMax() <= t.height(),
                            "a sprite inside its picture");
            }
        }
    }
    if (auto clips = ClipPack::Read(file, error)) {
        std::size_t samples = 0;
        for (const auto& c : *clips) samples += c->samples.size();
        fuzz::Check(clips->size() <= ClipPack::kMaxClips && samples * 2 <= size, "clips no larger than the file");
    }
    return 0;
}
