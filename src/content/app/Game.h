// Starts the engine and the game's content from parsed options and runs until the window closes,
// the frame limit is reached or the game quits. Returns the process exit code.
#pragma once

#include "content/app/GameOptions.h"

int RunGame(const GameOptions& options);

// The scene the game starts in.
inline constexpr const char* kFirstScene = "0.SplashScene";
