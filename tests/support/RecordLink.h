// A progress link over a player record the test owns: no hub, no server.
#pragma once

#include "board/LevelLoader.h"
#include "data/GameDataLink.h"
#include "data/PlayerUserInfor.h"

class RecordLink : public GameDataLink {
public:
    PlayerUserInfor* record = nullptr;
    int pushes = 0;
    PlayerUserInfor* LiveRecord() override { return record; }
    int LoadedLevel() override { return LevelLoader::instance ? LevelLoader::instance->level : 0; }
    void SVF_PushLevelsComplete(int, int) override { ++pushes; }
};
