// A progress link over a player record the test owns, in place of the hub, the level loader and
// the game-server client: it keeps every push it is asked for.
#pragma once

#include <utility>
#include <vector>

#include "board/LevelLoader.h"
#include "data/GameDataLink.h"
#include "data/PlayerUserInfor.h"

class RecordLink : public GameDataLink {
public:
    PlayerUserInfor* record = nullptr;
    int loadedLevel = 0;  // used while no level loader exists
    std::vector<std::pair<int, int>> pushes;  // (level, score)

    PlayerUserInfor* LiveRecord() override { return record; }
    int LoadedLevel() override { return LevelLoader::instance ? LevelLoader::instance->level : loadedLevel; }
    void SVF_PushLevelsComplete(int level, int score) override { pushes.emplace_back(level, score); }
};
