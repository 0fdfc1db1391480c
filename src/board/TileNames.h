// Picture names of the level files' tileset and the kinds they stand for in each layer.
// A tile is named by its picture's base name ("blue_bomb_breaker" for .../blue_bomb_breaker.png).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/BoardEnums.h"
#include "board/ItemType.h"

namespace TileNames {

// Unknown names give NONE, as the layers expect.
TILE_TYPE TileType(std::string_view name);
WAFFLE_TYPE WaffleType(std::string_view name);
CAGE_TYPE CageType(std::string_view name);
ITEM_TYPE ItemType(std::string_view name);

// The name a level file uses for a kind; empty for NONE and for kinds without a file name.
std::string_view TileName(TILE_TYPE t);
std::string_view WaffleName(WAFFLE_TYPE t);
std::string_view CageName(CAGE_TYPE t);
std::string_view ItemName(ITEM_TYPE t);

// "Levels/a/b/blue.png" -> "blue": the last '/' piece cut before its first '.'.
std::string BaseName(std::string_view picture);

// Every name a tileset may carry, in one fixed order (floors, waffles, cage, pieces).
const std::vector<std::string>& AllNames();

}  // namespace TileNames
