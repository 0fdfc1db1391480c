// A run of the game's screens in a test: its own data folder, the registry and level loader, a
// player record behind the progress access point, and the play scene registered.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "board/LevelLoader.h"
#include "content/scenes/PlayScene.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "data/PlayerUserInfor.h"
#include "platform/core/EngineTesting.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/sys/Files.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/SysTestSupport.h"
#include "support/RecordLink.h"

class ScreenFixture : public ::testing::Test {
protected:
    systest::TempDir data;
    std::unique_ptr<PlayerUserInfor> me;
    RecordLink link;

    void SetUp() override {
        Engine::ResetForTests();
        Files::SetDataFolder(data.path());
        Prefs::Reload();
        GameObject::Create("Configure")->AddComponent<Configure>();
        GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        me = std::make_unique<PlayerUserInfor>();
        link.record = me.get();
        GameData::link = &link;
        RegisterPlayScene();
    }
    void TearDown() override {
        Engine::ResetForTests();
        RenderSystem::Shutdown();
        GameData::link = nullptr;
        Files::ClearDataFolderOverride();
        Prefs::Reload();
    }
};
