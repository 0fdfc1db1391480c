// Where a level lies among the eight worlds of 500 levels, and which world a map scene shows.
#pragma once

#include <string>
#include <string_view>

namespace MapWorlds {

constexpr int kLevelsPerWorld = 500;
constexpr int kWorldCount = 8;

// 1..500 within its world (500, 1000 .. 4000 give 500); 0 and below stay as they are.
int WorldPosition(int level);
// 1..8 for "2.MapScene_World1" .. "2.MapScene_World8", 0 for any other name.
int WorldOfScene(std::string_view sceneName);
// The scene name of world 1..8.
const std::string& SceneOfWorld(int world);
// 1..8: the world that holds a level, clamped to the existing worlds.
int WorldOfLevel(int level);

}  // namespace MapWorlds
