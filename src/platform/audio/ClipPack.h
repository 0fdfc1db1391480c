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

}  // namespace ClipPack
