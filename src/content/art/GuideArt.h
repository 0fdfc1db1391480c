// The guide card's pictures, "Guide/level_1" .. "Guide/level_7": one match pattern per opening
// level, drawn with the rest of the art by the art loader (GameArt::Generate).
#pragma once

#include <string>
#include <vector>

namespace GuideArt {

inline constexpr int kPictureCount = 7;

// The pictures' names in level order, to look up in the sprite cache.
const std::vector<std::string>& Names();
// Draws and registers the pictures; returns how many.
int Generate();

}  // namespace GuideArt
