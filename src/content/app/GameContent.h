// Registers everything the game builds by code: art, sounds, scenes and templates.
#pragma once

#include "content/app/GameOptions.h"

void RegisterGameContent(const GameOptions& options);
// Asks for the scene to start in: the play scene when a level was asked for and could be loaded,
// else the first scene.
void StartGameContent(const GameOptions& options);
