// The pictures the level files' tileset names (Levels/Tiles/<tile name>.png), drawn by the game's
// own art code so that the tile-map editor shows a level as the game does.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class Texture;

// The game's sprite for a tile name ("Cookies/blue_bomb_breaker", "Items/waffle_2"); empty for the
// two tiles the game draws as nothing special (a random cookie and a pass-through cell).
std::string GameSpriteOfTile(std::string_view tileName);

// The picture of one tile, one cell (kTilePixels square); nothing when the art lacks it.
std::shared_ptr<Texture> DrawTilePicture(std::string_view tileName);

// Writes every tile's picture into `folder`; false, with the reason in `error`, when one fails.
bool WriteTilePictures(const std::filesystem::path& folder, std::string& error);
