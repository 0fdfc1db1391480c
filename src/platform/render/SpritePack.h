// A file of named sprites with their pixels as the renderer keeps them (premultiplied RGBA8), so a
// loaded sprite is the drawn one bit for bit. An index at the front names each sprite and where it
// lies, so one sprite is read without the rest.
#pragma once

#include "platform/render/Sprite.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SpritePack {

inline constexpr int kMaxSide = 8192;
inline constexpr std::size_t kMaxSprites = 4096;
inline constexpr std::size_t kMaxNameLength = 200;

struct Entry {
    std::string name;
    std::uint64_t offset = 0, length = 0;
};

struct Index {
    std::filesystem::path file;
    std::vector<Entry> entries;
};

// Every sprite keeps its own texture, named as the sprite; false, with the reason, otherwise.
bool Write(const std::filesystem::path& file, const std::vector<std::shared_ptr<Sprite>>& sprites,
           std::string& error);
// The index alone; nothing, with the reason, when the file is missing, not such a pack, or its
// index names records outside the file.
std::optional<Index> ReadIndex(const std::filesystem::path& file, std::string& error);
// One sprite; nothing, with the reason, when its record is cut short or out of its limits.
std::shared_ptr<Sprite> ReadSprite(const Index& index, const Entry& entry, std::string& error);

}  // namespace SpritePack
