// The registry's tuning values and resource paths as the board reads them, in one place. Without
// a registry (a bare test scene) the board runs on the shipped tuning values.
#pragma once

#include <string>

#include "board/ItemType.h"

namespace BoardTuning {

float swapTime();
float destroyTime();
float dropTime();
float changingTime();
int scoreItem();
int finishedScoreItem();
bool checkSwap();
int encouragingPopup();
bool touchIsSwallowed();
bool beginFiveMoves();
int beginGiftVideo();
void SetAutoPopup(int level);

// Template of a concrete piece kind; empty for placeholders and NONE.
std::string PiecePath(ITEM_TYPE type);
// Colour 1..6 families of effects and animations; empty outside 1..6.
std::string CookieExplosion(int k);
std::string BreakerExplosion(int k);
std::string ColRowBreaker(int k);
std::string ColumnBreakerAnimation(int k);
std::string BigColumnBreakerAnimation(int k);

}  // namespace BoardTuning
