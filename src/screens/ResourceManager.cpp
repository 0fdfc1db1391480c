/*
 * Walks the replacement list in a coroutine started on waking, one entry a frame, decoding each
 * picture and moving it into the Texture object already in use. An entry that fails is passed over
 * and the walk goes on.
 */
#include "screens/ResourceManager.h"

#include <span>
#include <utility>

#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/sys/Log.h"
#include "platform/sys/Resources.h"

std::string ResourceManager::VariantPrefix(int screenHeight) {
    return screenHeight < kLowScreenHeight ? "360p/" : "";
}

void ResourceManager::Awake() { StartCoroutine(LoadTextures()); }

Routine ResourceManager::LoadTextures() {
    const std::string prefix = VariantPrefix(Screen::height());
    for (size_t i = 0; i < ReplacementTextures.size(); ++i) {
        const MyTexture record = ReplacementTextures[i];
        const std::string path = prefix + record.TextAssetPath;
        // A missing or broken picture leaves the texture as it was drawn.
        std::optional<std::vector<std::uint8_t>> bytes = Resources::LoadBytes(path);
        std::shared_ptr<Texture> picture;
        if (!bytes) Log::Warning("Can not load replacement picture " + path);
        else picture = Texture::LoadImage(std::span<const std::uint8_t>(*bytes), path);
        if (picture && record.TextureRef) {
            // The move assignment overwrites the whole object, so the name and filter mode are
            // saved first and put back after. Assigning through the pointer, not replacing it, is
            // what lets other holders of the texture see the new pixels.
            std::string name = record.TextureRef->name;
            FilterMode filter = record.TextureRef->filterMode;
            *record.TextureRef = std::move(*picture);
            record.TextureRef->name = std::move(name);
            record.TextureRef->filterMode = filter;
        }
        co_await NextFrame{};
    }
}
