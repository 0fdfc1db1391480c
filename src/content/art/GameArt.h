// The game's art, drawn by code (at build time into packs, see ArtPacks.h) and registered in the sprite cache by name:
//   Cookies/<colour>[_column_breaker|_row_breaker|_bomb_breaker|_x_breaker], Cookies/rainbow
//   Items/marshmallow, chocolate_1..6, gingerbread_1..6, gingerbread_generic, rock_candy_1..6,
//   rock_candy_generic, collectible_1..20, waffle_1..3, cage_1, collectible_box,
//   column_row_breaker, generic_bomb_breaker, generic_x_breaker
//   TileLayer/LightTile, DarkTile, NoneTile, Mask, TileLayer/<Top|Bottom|Left|Right>/<piece name>
//   UI/..., Icons/..., Boosters/..., Map/..., Backgrounds/..., Guide/level_1..7 (GuideArt.h),
//   Promo/default, Promo/icon_default
// Pieces and tiles are 96 px at 100 px per unit: one board cell (0.96 units) on a 720 x 1280
// screen is drawn pixel for pixel.
#pragma once

#include <string>
#include <vector>

namespace GameArt {

constexpr float kPixelsPerUnit = 100.0f;
constexpr int kPieceSize = 96;

// Draws everything in-process and registers it; a second call does nothing. Returns the number of
// sprites. The build runs this once to write the art packs (ArtPacks.h).
int Generate();
// Makes the build's art packs the sprite cache's loader, so each sprite is read at its first lookup.
void InstallLoader();

// The colour names in the game's order (1 blue .. 6 yellow).
const std::vector<std::string>& ColourNames();

// Parts, for the generators in the other source files.
int GeneratePieces();
int GenerateBoard();
int GenerateInterface();
int GenerateServices();
int GenerateSocial();
int GenerateRewards();

}  // namespace GameArt
