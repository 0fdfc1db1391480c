// The account start step against the loopback game server: the decision in each of its branches,
// its repeat on a network regain, the push of improved levels and the catch-up of the ones a
// failed push left behind, and the long-lived objects the first scene makes.
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "board/LevelLoader.h"
#include "data/Configure.h"
#include "data/DataEncryptor.h"
#include "data/GameData.h"
#include "data/XMLParser.h"
#include "online/ServerGameController.h"
#include "online/StartupObjects.h"
#include "online/support/GameServerDouble.h"
#include "online/support/HubFixture.h"
#include "online/support/Pump.h"
#include "platform/core/SceneManager.h"
#include "platform/net/Http.h"
#include "platform/sys/FakeDevice.h"
#include "platform/sys/Settings.h"
#include "BuildPaths.h"

namespace {

// Unlike a fixture that makes its client in SetUp, this one leaves that to StartClient. A test
// first sets the network state, the save files and the replies, since the start step reads them in
// its first frame.
class AccountStartTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        device = std::make_shared<FakeDevice>();
        Device::SetInstance(device);
        Settings::Override("game_server_url", server.BaseUrl());
        LinkProgressToOnline();
    }
    void TearDown() override {
        Http::AbortAll();
        // The link is static, so it would otherwise outlast the test and lead the next one's level
        // results to a client that is gone.
        GameData::link = nullptr;
        Settings::ClearOverrides();
        Device::SetInstance(nullptr);
        HubFixture::TearDown();
    }

    // Makes the client; its start step runs in the next frame.
    void StartClient() {
        client = GameObject::Create("ServerGameController")->AddComponent<ServerGameController>();
        // The one frame runs the start decision and sends its requests, and Settle then waits for
        // the replies. Tests can check the outcome directly after StartClient.
        Engine::StepFrames(1);
        Settle();
    }
    bool StepUntil(const std::function<bool()>& done) { return StepFramesUntil(done); }
    void Settle() { SettleHttp(); }

    bool HasSave(const char* file) const {
        // Reads the folder and the encryption setting from the current record, so me must point to
        // a live one when this is called.
        return XMLParser::FileExistsInDirectory(file, me->names.strXML_PathToSave, me->names.bIsEncryp);
    }
    // Save files as an earlier run left them, written by a record of their own.
    void PlantSave(const std::function<void(PlayerUserInfor&)>& fill) const {
        PlayerUserInfor earlier;
        fill(earlier);
        // A failed ASSERT leaves this helper but not the test that called it, which then goes on
        // and reports further failures. The assertion also requires the function to return void.
        ASSERT_TRUE(earlier.save_AllData_pMe());
    }
    std::size_t Sent(const char* script) const { return server.RequestsTo(script).size(); }

    GameServerDouble server;
    std::shared_ptr<FakeDevice> device;
    ServerGameController* client = nullptr;
};

// --- The decision, branch by branch -----------------------------------------------------------

TEST_F(AccountStartTest, FirstRunOfflineWritesDefaultSavesAndTheRegainCreatesTheAccountWithTheProgress) {
    device->reachable = false;
    StartClient();
    EXPECT_TRUE(HasSave("UserData.xml"));
    EXPECT_TRUE(HasSave("UserLevelsScore1000.xml"));
    EXPECT_FALSE(me->bIsCreateOnServer);
    EXPECT_FALSE(client->bIsServerOnline);
    EXPECT_TRUE(server.Requests().empty());

    // Played offline meanwhile: nothing can be pushed yet.
    LevelLoader::instance = nullptr;
    // Level 1 with score 640 is kept at index 0 without a mark. The creation request below picks
    // it up from there.
    GameData::SaveLevelStatistics(1, 640, 2);
    EXPECT_TRUE(server.Requests().empty());

    device->reachable = true;
    client->RefreshServer();
    ASSERT_TRUE(StepUntil([&] { return client->bIsServerGameUserDone; }));
    ASSERT_EQ(Sent("CreateUser.php"), 1u);
    RecordedRequest create = server.RequestsTo("CreateUser.php")[0];
    EXPECT_EQ(create.Field("json_levels"), R"([{"Level":"1","Score":"640"}])");
    EXPECT_EQ(create.Field("imei_id"), device->deviceId);
    EXPECT_TRUE(me->bIsCreateOnServer);
    EXPECT_GT(me->iIndex_Id, 0);
    EXPECT_EQ(me->arrSynchMark[0], 1);
    EXPECT_TRUE(client->bIsServerOnline);

    // The second call finds bIsServerOnline raised and sends nothing. Otherwise every regain of
    // the network would create another account.
    client->RefreshServer();
    Settle();
    EXPECT_EQ(Sent("CreateUser.php"), 1u) << "an online start is final for the run";
}

TEST_F(AccountStartTest, FirstRunOnlineCreatesTheAccountSavesItAndFetchesItsSocialData) {
    server.SetNextAccountId(2024);
    StartClient();
    ASSERT_TRUE(StepUntil([&] { return client->bIsServerGameUserDone; }));
    // With no save file there is no progress to send, so the creation request carries just the key
    // and the device id.
    EXPECT_EQ(server.RequestsTo("CreateUser.php").at(0).FieldNames(), (std::vector<std::string>{"keycode", "imei_id"}));
    EXPECT_EQ(me->iIndex_Id, 2024);
    EXPECT_TRUE(client->bIsServerOnline);
    // A record of its own reads the file back, which shows that the id and the created flag
    // reached the disk and not just memory.
    PlayerUserInfor reread;
    ASSERT_TRUE(reread.new_readUserData(false));
    EXPECT_EQ(reread.iIndex_Id, 2024);
    EXPECT_TRUE(reread.bIsCreateOnServer);
    EXPECT_EQ(server.RequestsTo("GetUserInforFromServer.php").at(0).Field("index_id"), "2024");
}

class FailedAccountCreation : public AccountStartTest, public ::testing::WithParamInterface<const char*> {};

// Nothing is written, and the next switch to online tries again rather than leave the run unsynchronised.
TEST_P(FailedAccountCreation, WritesNothingAndIsTriedAgainOnTheNextRegain) {
    std::string kind = GetParam();
    // The bad reply is queued for one request. The second creation meets the double's normal
    // answer and succeeds.
    server.QueueReply("CreateUser.php", kind == "drop" ? ServerReply::Drop() : ServerReply::Text(kind));
    StartClient();
    EXPECT_EQ(Sent("CreateUser.php"), 1u);
    // Unlike an offline first start, a failed creation writes no default save. The next decision
    // therefore still finds a first run.
    EXPECT_FALSE(HasSave("UserData.xml"));
    // The flag must stay down after a failure, because RefreshServer decides again only while it
    // is down.
    EXPECT_FALSE(client->bIsServerOnline);
    EXPECT_TRUE(server.RequestsTo("GetUserInforFromServer.php").empty());

    client->RefreshServer();
    ASSERT_TRUE(StepUntil([&] { return client->bIsServerGameUserDone; }));
    EXPECT_EQ(Sent("CreateUser.php"), 2u);
    EXPECT_TRUE(me->bIsCreateOnServer);
    EXPECT_TRUE(HasSave("UserData.xml"));
}

INSTANTIATE_TEST_SUITE_P(Replies, FailedAccountCreation, ::testing::Values("404", "not json", "drop"));

// An offline start still loads the record from the files: id, coins and the score of level 5, at
// index 4. The flag stays down, so a regain can do the online part later.
TEST_F(AccountStartTest, SaveOfflineIsReadAndNothingIsSent) {
    PlantSave([](PlayerUserInfor& p) {
        p.iIndex_Id = 77;
        p.bIsCreateOnServer = true;
        p.iCoin = 345;
        p.arrLevelScore[4] = 900;
    });
    device->reachable = false;
    StartClient();
    EXPECT_EQ(me->iIndex_Id, 77);
    EXPECT_EQ(me->iCoin, 345);
    EXPECT_EQ(me->arrLevelScore[4], 900);
    EXPECT_FALSE(client->bIsServerOnline);
    EXPECT_TRUE(server.Requests().empty());
}

// Works in two runs. The first registers account 500 with the double, since scores are pushed to
// an account the server knows. The engine is then reset and the second run starts from a planted
// save.
TEST_F(AccountStartTest, CreatedAccountFetchesTheSocialDataAndCatchesUpTheUnmarkedLevels) {
    server.SetNextAccountId(500);
    // The account exists on the server (made by an earlier run of this device).
    client = GameObject::Create("ServerGameController")->AddComponent<ServerGameController>();
    // Keeps the start step out of the first run, so that the account is created by the explicit
    // call below and by nothing else.
    client->bIsServerOnline = true;
    me->strImei_Id = device->deviceId;
    client->SVF_CreateUser_SaveToXML();
    Settle();
    ASSERT_EQ(me->iIndex_Id, 500);
    Engine::ResetForTests();
    hub = GameObject::Create("ClientGameController")->AddComponent<ClientGameController>();
    me = hub->pMe.get();

    PlantSave([](PlayerUserInfor& p) {
        p.iIndex_Id = 500;
        p.bIsCreateOnServer = true;
        p.iLevelActive = 9;
        p.arrLevelScore[2] = 300;
        p.arrLevelScore[8] = 150;
        p.arrLevelScore[5] = 700;
        // Level 6 has a score and also its mark, so the catch-up push must leave it out and send
        // levels 3 and 9.
        p.arrSynchMark[5] = 1;
    });
    // The double still holds the requests of the first run. Counting them here lets the list be
    // cut so that it holds those of the second run.
    std::size_t before = server.Requests().size();
    StartClient();
    std::vector<RecordedRequest> all = server.Requests();
    std::vector<RecordedRequest> sent(all.begin() + static_cast<long>(before), all.end());
    // Both go out in the same frame, so the server may see them in either order.
    ASSERT_EQ(sent.size(), 2u);
    auto byScript = [&](const char* script) {
        auto it = std::find_if(sent.begin(), sent.end(), [&](const RecordedRequest& r) { return r.script == script; });
        // Points into the local vector, which is not changed afterwards, and gives null when the
        // script was not called. The assertions below check for null before the pointer is used.
        return it == sent.end() ? nullptr : &*it;
    };
    ASSERT_TRUE(byScript("GetUserInforFromServer.php"));
    const RecordedRequest* push = byScript("PushLevelToSynch.php");
    ASSERT_TRUE(push);
    EXPECT_EQ(push->Field("json_levels"), R"([{"Level":"3","Score":"300"},{"Level":"9","Score":"150"}])");
    EXPECT_EQ(me->arrSynchMark[2], 1);
    EXPECT_EQ(me->arrSynchMark[8], 1);
    EXPECT_TRUE(client->bIsServerOnline);
    EXPECT_TRUE(client->bIsServerGameUserDone);
}

// The counterpart of the test above: the one played level is marked, so the start sends the social
// fetch alone and no push with an empty list.
TEST_F(AccountStartTest, CreatedAccountWithEveryLevelMarkedSendsNoCatchUp) {
    PlantSave([](PlayerUserInfor& p) {
        p.iIndex_Id = 61;
        p.bIsCreateOnServer = true;
        p.arrLevelScore[0] = 100;
        p.arrSynchMark[0] = 1;
    });
    StartClient();
    EXPECT_EQ(Sent("GetUserInforFromServer.php"), 1u);
    EXPECT_EQ(Sent("PushLevelToSynch.php"), 0u);
}

// The name becomes the test suffix. The two cases differ in the flag and share the id 0, which is
// what decides that the account has to be created.
struct UncreatedCase {
    const char* name;
    bool created;  // what the file claims
    int indexId;
};

class UncreatedAccount : public AccountStartTest, public ::testing::WithParamInterface<UncreatedCase> {};

// A file that says "created" without an id could never push a level again; it is created once more.
TEST_P(UncreatedAccount, IsCreatedWithTheLocalProgress) {
    PlantSave([](PlayerUserInfor& p) {
        p.bIsCreateOnServer = GetParam().created;
        p.iIndex_Id = GetParam().indexId;
        p.strName = "Ann & Bo=1";
        p.iLevelActive = 4;
        p.iCoin = 90;
        p.arrLevelScore[3] = 420;
    });
    StartClient();
    ASSERT_TRUE(StepUntil([&] { return client->bIsServerGameUserDone; }));
    RecordedRequest create = server.RequestsTo("CreateUser.php").at(0);
    // This is the long form of the creation request, with the profile and the levels, since there
    // is a save to take them from. A first run sends the short form with the device id alone.
    EXPECT_EQ(create.FieldNames(), (std::vector<std::string>{"keycode", "imei_id", "id_fb", "name", "level_active", "star",
                                                             "coin", "index_icon", "booster_value", "json_levels"}));
    EXPECT_EQ(create.Field("name"), "Ann & Bo=1");
    EXPECT_EQ(create.Field("level_active"), "4");
    // The score sits at index 3 and goes out as level 4. The good reply then sets the mark at the
    // same index.
    EXPECT_EQ(create.Field("json_levels"), R"([{"Level":"4","Score":"420"}])");
    EXPECT_TRUE(me->bIsCreateOnServer);
    EXPECT_GT(me->iIndex_Id, 0);
    EXPECT_EQ(me->arrSynchMark[3], 1);
}

INSTANTIATE_TEST_SUITE_P(Files, UncreatedAccount,
                         ::testing::Values(UncreatedCase{"NeverCreated", false, 0}, UncreatedCase{"CreatedWithoutId", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountStartTest, OlderOneFileSaveIsConvertedBeforeTheDecisionReadsTheNewFiles) {
    auto fixture = [](const char* name) {
        std::ifstream in(std::filesystem::path(SWEETGRID_TEST_DIR) / "data" / "save" / "fixtures" / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto plant = [&](const char* file, const char* fixtureName) {
        std::filesystem::path dir = XMLParser::SaveFolderPath(me->names.strXML_PathToSave);
        std::filesystem::create_directories(dir);
        // The fixtures are kept as plain text and encrypted here, as the game expects its files on
        // disk. Binary mode keeps the bytes unchanged, and the temporary stream closes the file at
        // the end of the statement, before the client starts.
        std::ofstream(dir / file, std::ios::binary) << DataEncryptor::Encrypt(fixture(fixtureName)).value();
    };
    plant("UserData.xml", "UserData_old.xml");
    plant("UserLevelsScore.xml", "UserLevelsScore_old.xml");
    // Staying offline means that the values checked below can come from the converted files alone.
    device->reachable = false;
    StartClient();
    // The old score file must be gone after the conversion, with a new one in its place. The
    // active level is 1500, so a file named 2000 is expected here, beyond the 1000 that a default
    // start writes.
    EXPECT_FALSE(HasSave("UserLevelsScore.xml"));
    EXPECT_TRUE(HasSave("UserLevelsScore2000.xml"));
    EXPECT_EQ(me->iIndex_Id, 4711);
    EXPECT_EQ(me->iLevelActive, 1500);
    EXPECT_EQ(me->arrLevelScore[1], 800);
}

// The offline start leaves the decision open. After 0.5 seconds nothing may have been sent, and at
// 0.5 + 0.6 = 1.1 seconds the wait of 1.0 is over and the account is created.
TEST_F(AccountStartTest, DelayedDecisionWaitsItsSecondsAndRunsOnlyWhileOffline) {
    device->reachable = false;
    StartClient();
    device->reachable = true;
    client->StartCoroutine(client->IEInitServerGame(1.0f));
    Engine::StepSeconds(0.5f);
    EXPECT_TRUE(server.Requests().empty());
    Engine::StepSeconds(0.6f);
    Settle();
    EXPECT_EQ(Sent("CreateUser.php"), 1u);
    EXPECT_TRUE(client->bIsServerOnline);

    // The same coroutine runs again with the client online. Its wait of 0.1 seconds is well past
    // after 0.3, and still no second creation goes out.
    client->StartCoroutine(client->IEInitServerGame(0.1f));
    Engine::StepSeconds(0.3f);
    Settle();
    EXPECT_EQ(Sent("CreateUser.php"), 1u);
}

// The oldest generation kept the whole player in the preferences.
TEST_F(AccountStartTest, OldestSaveInThePreferencesBecomesSaveFilesAndGoesToTheServer) {
    device->reachable = false;
    StartClient();
    EXPECT_FALSE(client->CheckAndConvertOldJsonDataToXmlData()) << "nothing to convert";

    Prefs::SetString("FirstTimeOpenApp_GameServer100", "1");
    // The old texts hold their numbers as strings, and the Facebook id carries a second pair of
    // quotes that the conversion has to strip: the record ends up with 5551.
    Prefs::SetString("JsonPlayerInforMe", R"({"index_id":"88","id_fb":"\"5551\"","name":"Old Timer","level":"3",
        "star":"7","coin":"120","index_icon":"40","level_score":"300,200,0,150"})");
    // Level 9000 lies beyond the 4000 slots of the record, so its entry has nowhere to go and must
    // not disturb the others.
    Prefs::SetString("GAME_DATA_SAVE", R"({"single_breaker":2,"row_breaker":1,"column_breaker":0,"rainbow_breaker":4,
        "oven_breaker":1,"begin_five_moves":0,"begin_rainbow":3,"begin_bomb_breaker":5,
        "level_statistics":[{"level_number":1,"level_star":3},{"level_number":2,"level_star":2},
                            {"level_number":9000,"level_star":3}]})");
    device->reachable = true;
    // Sending order, not arrival order: the three requests are in flight together.
    std::vector<std::string> sentOrder;
    int listener = Http::AddListener([&](const HttpEvent& e) {
        if (e.kind != HttpEvent::Kind::Sent) return;
        std::string script = e.address.substr(e.address.rfind('/') + 1);
        // The Facebook update is sent by the record's setter and not by the conversion's own
        // sequence, so it is left out of the order and checked separately.
        if (script != "UpdateFacebookInfor.php") sentOrder.push_back(script);
    });
    // Removes the listener on each way out, including an early return from a failed assertion. The
    // listener refers to the local sentOrder, and this guard is declared after it and so is
    // destroyed before it.
    struct Unlisten {
        int id;
        ~Unlisten() { Http::RemoveListener(id); }
    } unlisten{listener};
    ASSERT_TRUE(client->CheckAndConvertOldJsonDataToXmlData());
    EXPECT_EQ(me->iIndex_Id, 88);
    EXPECT_TRUE(me->bIsCreateOnServer);
    EXPECT_EQ(me->strId_Fb(), "5551");
    EXPECT_EQ(me->strName, "Old Timer");
    EXPECT_EQ(me->iLevelActive, 3);
    EXPECT_EQ(me->iIndex_Icon, 12) << "no such avatar";
    EXPECT_EQ(me->arrLevelScore.size(), 4000u);
    // The old list is ordered from level 1, so its first number goes to index 0. The levels it
    // does not mention stay 0.
    EXPECT_EQ((std::vector<int>(me->arrLevelScore.begin(), me->arrLevelScore.begin() + 5)),
              (std::vector<int>{300, 200, 0, 150, 0}));
    EXPECT_EQ(me->arrStar[0], 3);
    EXPECT_EQ(me->arrBonusMark[0], 1);
    // Level 1 had three stars and gets the bonus mark, while level 2 with two stars does not.
    EXPECT_EQ(me->arrBonusMark[1], 0);
    // The eight counts follow the order of the old keys: 2 single, 1 row, 0 column, 4 rainbow, 1
    // oven, then 0, 3 and 5 for the begin boosters.
    EXPECT_EQ(me->stringBoosterCurrentValue(), "2v1v0v4v1v0v3v5");
    // The old keys are removed after the conversion, so that a later start finds nothing to
    // convert and does not put old progress over newer saves.
    EXPECT_FALSE(Prefs::HasKey("JsonPlayerInforMe"));
    EXPECT_FALSE(Prefs::HasKey("GAME_DATA_SAVE"));
    EXPECT_FALSE(Prefs::HasKey("FirstTimeOpenApp_GameServer100"));
    PlayerUserInfor reread;
    ASSERT_TRUE(reread.new_readUserData(false));
    EXPECT_EQ(reread.iIndex_Id, 88);

    Settle();
    // The Facebook id set through the record's setter goes out on its own as well.
    EXPECT_EQ(server.RequestsTo("UpdateFacebookInfor.php").at(0).Field("id_fb"), "5551");
    // The profile goes first, then the levels, then the fetch of the social data.
    EXPECT_EQ(sentOrder, (std::vector<std::string>{"UpdateUserInfor.php", "PushLevelToSynch.php", "GetUserInforFromServer.php"}));
    EXPECT_EQ(server.RequestsTo("UpdateUserInfor.php").at(0).Field("name"), "Old Timer");
}

// --- Level results while online ----------------------------------------------------------------

TEST_F(AccountStartTest, AnImprovedLevelIsPushedAndAFailedPushIsCaughtUpAtTheNextStart) {
    StartClient();
    ASSERT_TRUE(StepUntil([&] { return client->bIsServerGameUserDone; }));
    LevelLoader::instance = nullptr;

    GameData::SaveLevelStatistics(1, 500, 2);
    Settle();
    RecordedRequest push = server.RequestsTo("PushLevelComplete.php").at(0);
    EXPECT_EQ(push.Field("level"), "1");
    EXPECT_EQ(push.Field("score"), "500");
    EXPECT_EQ(me->arrSynchMark[0], 1);
    EXPECT_EQ(server.ScoresOf(me->iIndex_Id).at(1), 500);

    server.QueueReply("PushLevelComplete.php", ServerReply::Status(500, "oops"));
    GameData::SaveLevelStatistics(1, 800, 3);
    Settle();
    // The better score clears the mark that the first push had set, and the failed reply does not
    // set it again. Were the old mark kept, the 800 would not be sent at the next start.
    EXPECT_EQ(me->arrSynchMark[0], 0) << "the server still holds 500";
    EXPECT_EQ(server.ScoresOf(me->iIndex_Id).at(1), 500);

    // The next run.
    Engine::ResetForTests();
    // The new hub has an empty record. The score and its missing mark can reach the catch-up push
    // only through the save files of the first run.
    hub = GameObject::Create("ClientGameController")->AddComponent<ClientGameController>();
    me = hub->pMe.get();
    StartClient();
    RecordedRequest catchUp = server.RequestsTo("PushLevelToSynch.php").at(0);
    EXPECT_EQ(catchUp.Field("json_levels"), R"([{"Level":"1","Score":"800"}])");
    EXPECT_EQ(server.ScoresOf(me->iIndex_Id).at(1), 800);
    EXPECT_EQ(me->arrSynchMark[0], 1);
}

// --- The long-lived objects -----------------------------------------------------------------------

class LongLivedObjectsTest : public AccountStartTest {
protected:
    // Resets the engine after the base set-up and clears both pointers, as they belonged to the
    // hub that was dropped. A test has to set me again before it calls HasSave, which reads the
    // file names from it.
    void SetUp() override {
        AccountStartTest::SetUp();
        // The first scene makes its own hub.
        Engine::ResetForTests();
        hub = nullptr;
        me = nullptr;
    }
};

TEST_F(LongLivedObjectsTest, PlainStartWithoutAServerWritesTheDefaultSaves) {
    // An empty address overrides the double's, which still runs and can show that no request came.
    // The client is then treated like an offline one and writes the default saves.
    Settings::Override("game_server_url", "");
    LongLivedObjects made = CreateLongLivedObjects();
    Engine::StepFrames(2);
    ASSERT_NE(made.clientGameController, nullptr);
    me = made.clientGameController->pMe.get();
    EXPECT_TRUE(HasSave("UserData.xml"));
    EXPECT_FALSE(made.serverGameController->bIsServerOnline);
    // The default of -1 tells a missing key from a sound setting stored as 0.
    EXPECT_EQ(Prefs::GetInt("sound_on", -1), 1);
    EXPECT_EQ(Prefs::GetInt("music_on", -1), 1);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(LongLivedObjectsTest, PlainStartWithAServerCreatesTheAccountAndSavesIt) {
    LongLivedObjects made = CreateLongLivedObjects();
    client = made.serverGameController;
    Engine::StepFrames(1);
    ASSERT_TRUE(StepUntil([&] { return client->bIsServerGameUserDone; }));
    me = made.clientGameController->pMe.get();
    EXPECT_TRUE(me->bIsCreateOnServer);
    PlayerUserInfor reread;
    ASSERT_TRUE(reread.new_readUserData(false));
    // Compares the file with the live record rather than with a fixed number, as the double picks
    // the id here.
    EXPECT_EQ(reread.iIndex_Id, me->iIndex_Id);
}

// Clears the link made in SetUp, so the level push can arrive only if making the client connects
// the two again.
TEST_F(AccountStartTest, AClientMadeByHandStillGetsTheLevelPushes) {
    GameData::link = nullptr;
    StartClient();
    ASSERT_TRUE(StepUntil([&] { return client->bIsServerGameUserDone; }));
    GameData::SaveLevelStatistics(2, 150, 1);
    Settle();
    EXPECT_EQ(server.RequestsTo("PushLevelComplete.php").at(0).Field("level"), "2");
}

TEST_F(LongLivedObjectsTest, SurviveSceneChangesAndAreMadeOnce) {
    // An empty scene makes no objects of its own, so what is found after the change must have
    // survived from before.
    SceneManager::Register("Empty", [] {});
    LongLivedObjects made = CreateLongLivedObjects();
    SceneManager::LoadScene("Empty");
    Engine::StepFrames(2);
    // The second call must give back the same objects. A new hub would begin with an empty record
    // and lose the player's progress from memory.
    LongLivedObjects again = CreateLongLivedObjects();
    Engine::StepFrames(1);
    EXPECT_EQ(again.configure, made.configure);
    EXPECT_EQ(again.gameData, made.gameData);
    EXPECT_EQ(again.levelLoader, made.levelLoader);
    EXPECT_EQ(again.clientGameController, made.clientGameController);
    EXPECT_EQ(again.serverGameController, made.serverGameController);
    EXPECT_EQ(Configure::instance.get(), made.configure);
    EXPECT_EQ(ServerGameController::Instance.get(), made.serverGameController);
    EXPECT_EQ(GameData::instance.get(), made.gameData);
    // Counts the hubs in the engine as well, because a surplus one would not show in the returned
    // pointers.
    EXPECT_EQ(GameObject::FindObjectsOfType<ClientGameController>().size(), 1u);
    // The access point reaches the hub's record.
    GameData::SavePlayerCoin(31);
    // Coins saved through the static access point end up in the record of the surviving hub, so
    // the connection between the two still holds after the scene change.
    EXPECT_EQ(made.clientGameController->pMe->iCoin, 31);
}

}  // namespace
