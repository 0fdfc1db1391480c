// A running engine with the client data hub awake, its save folder and preferences in a fresh
// temporary folder, and the small fixture levels (stars at 100 / 200 / 300) in front of the shipped ones.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "data/PlayerUserInfor.h"
#include "online/ClientGameController.h"
#include "platform/core/EngineTesting.h"
#include "platform/sys/Files.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/Resources.h"
#include "BuildPaths.h"

class HubFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');  // parameterised names hold a '/'
        folder = std::filesystem::temp_directory_path() / ("sweetgrid-hub-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Files::SetDataFolder(folder);
        Prefs::Reload();
        Resources::AddRoot(std::filesystem::path(SWEETGRID_TEST_DIR) / "online" / "fixtures");
        hub = GameObject::Create("ClientGameController")->AddComponent<ClientGameController>();
        me = hub->pMe.get();
    }
    void TearDown() override {
        Engine::ResetForTests();
        Resources::ClearAddedRoots();
        Files::ClearDataFolderOverride();
        Prefs::Reload();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    ClientGameController* hub = nullptr;
    PlayerUserInfor* me = nullptr;
};
