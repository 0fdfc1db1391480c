// The guide card's pictures, "Guide/level_1" .. "Guide/level_7": one match pattern per opening
// level, drawn by code like the rest of the art.
#pragma once

#include <string>
#include <vector>

namespace GuideArt {

inline constexpr int kPictureCount = 7;

// Draws and registers the pictures; a second call does nothing. Returns their names in level order.
const std::vector<std::string>& Generate();

}  // namespace GuideArt
