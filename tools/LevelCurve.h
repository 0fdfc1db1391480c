// The game's levels: the hand-made lesson levels and the curve that makes the rest.
#pragma once

#include "LevelDesign.h"

// Scores the generator assumes, from the registry's tuning file.
struct ScoreTuning {
    int scoreItem = 20;
};

inline constexpr int kLevelCount = 4000;
inline constexpr int kLevelsPerWorld = 500;
inline constexpr int kDebugLevel = 9999;

// Lesson levels: their boards put the taught mechanic at the cells the lesson points at.
bool IsTutorialLevel(int n);
LevelDesign MakeTutorialLevel(int n, const ScoreTuning& tuning);

// Any level 1..4000 and the debug level; deterministic for a given number.
LevelDesign MakeLevel(int n, const ScoreTuning& tuning);

// Difficulty 0 (gentle) .. 1 (hardest) of a level on the curve.
double LevelDifficulty(int n);

// Star thresholds from the moves and the targets, and the text the level popup shows.
void FinishLevel(LevelDesign& d, const ScoreTuning& tuning);
