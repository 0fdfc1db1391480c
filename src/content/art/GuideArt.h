// The guide card's pictures, "Guide/level_1" .. "Guide/level_7": one match pattern per opening
// level, drawn with the rest of the art by the art loader (GameArt::Generate).
#pragma once

#include <string>
#include <vector>

namespace GuideArt {

inline constexpr int kPictureCount = 7;

// The tutorial's pictures: a lit cell's square and outline, the pointing hand, the card's arrow.
inline constexpr const char* kSquare = "Guide/help_square";
inline constexpr const char* kOutline = "Guide/help_outline";
inline constexpr const char* kHand = "Guide/hand";            // pointing up, pivot at the fingertip
inline constexpr const char* kHandDown = "Guide/hand_down";  // the same, pointing down
inline constexpr const char* kArrow = "Guide/arrow";

// The pictures' names in level order, to look up in the sprite cache.
const std::vector<std::string>& Names();
// Draws and registers the pictures (the tutorial's too); returns how many.
int Generate();

}  // namespace GuideArt
