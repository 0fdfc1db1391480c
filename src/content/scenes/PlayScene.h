// The play scene "3.PlayScene" and every template its board loads by path (cells, floors,
// borders, masks, pieces, waffles, cage, box, effects, stripe animations), drawn with the game's
// art. Call once at start-up, before the scene is loaded.
#pragma once

void RegisterPlayScene();
// Only the templates, for tests that build a board in a scene of their own.
void RegisterPlaySceneTemplates();

inline constexpr const char* kPlaySceneName = "3.PlayScene";

// Opens level n straight in the play scene (the game's --level option): makes the registry and the
// level loader when the run has none yet, loads "Levels/<n>" and asks for the scene, which loads
// at the start of the next frame. False, with nothing opened, when the level cannot be loaded.
bool OpenLevelInPlayScene(int level);
