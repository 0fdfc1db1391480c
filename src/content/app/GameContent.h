// Registers everything the game builds by code: art, sounds, scenes and templates.
#pragma once

#include "content/app/GameOptions.h"

void RegisterGameContent(const GameOptions& options);
