// The picture decoder: any bytes as a downloaded picture (promotion art, avatars). A picture
// comes back only when its header named a size within the limits and the decoder gave exactly
// that size; everything else is refused without a crash, a hang or a huge allocation.
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "platform/render/Texture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    auto texture = Texture::LoadImage(bytes, "fuzz input");
    if (!texture) return 0;
    auto header = Texture::PictureSizeOf(bytes);
    fuzz::Check(header.has_value(), "a decoded picture had a header");
    fuzz::Check(texture->width() == static_cast<int>(header->width) && texture->height() == static_cast<int>(header->height),
                "a decoded picture has its header's size");
    fuzz::Check(texture->width() >= 1 && texture->width() <= 8192 && texture->height() >= 1 && texture->height() <= 8192,
                "a decoded picture lies within the limits");
    return 0;
}
