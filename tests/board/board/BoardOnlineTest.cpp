// A level won on the board and its best score saved, pushed through the real game-server client
// to the loopback game server.
#include "board/board/BoardTestSupport.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include <unistd.h>

#include "data/GameData.h"
#include "data/PlayerUserInfor.h"
#include "online/ClientGameController.h"
#include "online/ServerGameController.h"
#include "online/StartupObjects.h"
#include "online/support/GameServerDouble.h"
#include "online/support/Pump.h"
#include "platform/net/Http.h"
#include "platform/sys/FakeDevice.h"
#include "platform/sys/Files.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/Settings.h"
#include "screens/PopupOpener.h"

using namespace boardtest;

// Joins the play scene to a live client and a game server double, with the save files in a folder
// of its own. The raw pointers are borrowed from components and must not be used after TearDown().
class BoardOnlineTest : public BoardTest {
protected:
    std::filesystem::path folder;
    GameServerDouble server;
    std::shared_ptr<FakeDevice> device;
    ServerGameController* client = nullptr;
    PlayerUserInfor* me = nullptr;

    // The order matters. The data folder and Prefs are switched first, so nothing starts from
    // earlier saves. BoardTest::SetUp() resets the engine, so the controllers are created after
    // it, and after the device and server address they depend on.
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("sweetgrid-board-online-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Files::SetDataFolder(folder);
        Prefs::Reload();
        BoardTest::SetUp();
        device = std::make_shared<FakeDevice>();
        Device::SetInstance(device);
        Settings::Override("game_server_url", server.BaseUrl());
        LinkProgressToOnline();
        me = GameObject::Create("ClientGameController")->AddComponent<ClientGameController>()->pMe.get();
        client = GameObject::Create("ServerGameController")->AddComponent<ServerGameController>();
    }
    void TearDown() override {
        // Requests are stopped while the objects that started them still exist; the engine reset
        // that follows destroys those objects.
        Http::AbortAll();
        BoardTest::TearDown();
        GameData::link = nullptr;
        Settings::ClearOverrides();
        Device::SetInstance(nullptr);
        Files::ClearDataFolderOverride();
        // Runs once the folder override is gone, so values from this test do not stay in memory
        // for the next one.
        Prefs::Reload();
        std::filesystem::remove_all(folder);
    }

};

TEST_F(BoardOnlineTest, AWonLevelIsSavedAndItsBestScorePushedToTheGameServer) {
    // The account must exist before the level is won, because its id is part of the push checked
    // below.
    ASSERT_TRUE(StepFramesUntil([&] { return client->bIsServerGameUserDone; }, std::chrono::seconds(20))) << "the account was never made";
    ASSERT_GT(me->iIndex_Id, 0);

    // Three blues by dragging (1, 2) down meet the target with moves left, so the sweep runs too.
    Fixture f;
    f.rows = {"KKKK", "bbgp", "pobo"};
    f.targets[0] = {TARGET_TYPE::COOKIE, 3, 1};
    f.moves = 3;
    // Opened as level 12, which the zero-based save arrays hold at index 11.
    Board* b = Open(f, 12);
    DragDown(1, 2);
    ASSERT_TRUE(Engine::StepUntil([&] { return b->winPopup->openRequests > 0; }, 60));
    ASSERT_TRUE(StepFramesUntil([] { return Http::InFlight() == 0; }, std::chrono::seconds(20)));
    Engine::StepFrames(2);

    ASSERT_GE(b->star, 1);
    EXPECT_EQ(GameData::GetLevelScore(12), b->score);
    // Reads the save files into a fresh object, so a score held only in memory by `me` would not
    // pass.
    PlayerUserInfor saved;
    ASSERT_TRUE(saved.new_readUserData(false));
    EXPECT_EQ(saved.arrLevelScore[11], b->score) << "the best score is in the save files";
    EXPECT_EQ(saved.arrStar[11], b->star);

    auto pushes = server.RequestsTo("PushLevelComplete.php");
    // One win must give exactly one push, with no repeat from the sweep or the popup.
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].Field("index_id"), std::to_string(me->iIndex_Id));
    EXPECT_EQ(pushes[0].Field("level"), "12");
    EXPECT_EQ(pushes[0].Field("score"), std::to_string(b->score));
    EXPECT_EQ(pushes[0].Field("star"), std::to_string(b->star)) << "the player's total, this level's stars only";
    EXPECT_EQ(server.ScoresOf(me->iIndex_Id).at(12), b->score);
    EXPECT_EQ(me->arrSynchMark[11], 1) << "the server confirmed the level";
}
