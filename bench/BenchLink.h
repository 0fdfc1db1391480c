// A player record of the bench's own behind the progress access point: no hub and no server.
#pragma once

#include "board/LevelLoader.h"
#include "data/GameDataLink.h"
#include "data/PlayerUserInfor.h"

class BenchLink : public GameDataLink {
public:
    PlayerUserInfor* record = nullptr;
    PlayerUserInfor* LiveRecord() override { return record; }
    int LoadedLevel() override { return LevelLoader::instance ? LevelLoader::instance->level : 0; }
    void SVF_PushLevelsComplete(int, int) override {}
};
