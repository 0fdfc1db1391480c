// The play scene "3.PlayScene" and every template its board loads by path (cells, floors,
// borders, masks, pieces, waffles, cage, box, effects, stripe animations), drawn with the game's
// art. Call once at start-up, before the scene is loaded.
#pragma once

void RegisterPlayScene();
// Only the templates, for tests that build a board in a scene of their own.
void RegisterPlaySceneTemplates();

inline constexpr const char* kPlaySceneName = "3.PlayScene";
