// The title screen "1.HomeScene": the game's name over its background and the button that leads
// to the world map.
#pragma once

inline constexpr const char* kHomeSceneName = "1.HomeScene";

void RegisterHomeScene();
