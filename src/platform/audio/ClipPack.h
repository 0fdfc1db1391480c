// A file of named sound clips as the mixer plays them (16-bit mono at its rate), so a loaded clip
// is the made one sample for sample.
#pragma once

#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ClipPack {

inline constexpr std::size_t kMaxClips = 1024;
inline constexpr std::size_t kMaxSeconds = 120;

bool Write(const std::filesystem::path& file, const std::vector<std::shared_ptr<AudioClip>>& clips,
           std::string& error);
// Every clip, or nothing (with the reason) when the file is missing, not such a pack, cut short or
// out of its limits: a pack is used whole or not at all.
std::optional<std::vector<std::shared_ptr<AudioClip>>> Read(const std::filesystem::path& file, std::string& error);

// Where one clip's samples lie in its pack, so that a long clip can be read only while it is used.
struct Entry {
    std::string name;
    std::uint64_t offset = 0;  // of its first sample
    std::uint32_t samples = 0;
    std::uint64_t packSize = 0;  // the size of the whole pack its index was read from
};
// The index of a pack, with every check Read makes; nothing, with the reason, when it fails them.
std::optional<std::vector<Entry>> ReadIndex(const std::filesystem::path& file, std::string& error);
// One clip of a pack whose index was read before; nothing, with the reason, when the file is no
// longer that pack (another tag or size) or its samples can not be read.
std::shared_ptr<AudioClip> ReadClip(const std::filesystem::path& file, const Entry& entry, std::string& error);

}  // namespace ClipPack
