// Replies that reach a screen: the home screen's notification and conflict popups, the player's
// marker on a world map and the friends popup, each only while that screen is shown.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "online/ServerGameController.h"
#include "online/support/GameServerDouble.h"
#include "online/support/HubFixture.h"
#include "online/support/Pump.h"
#include "platform/core/SceneManager.h"
#include "platform/net/Http.h"
#include "platform/sys/FakeDevice.h"
#include "platform/sys/Settings.h"

using nlohmann::json;

namespace {

// Runs the real client against a local server double and a fake device. Each screen event adds a
// word to seen, so a test can compare which events came, how often and in what order.
class ServerScreensTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        device = std::make_shared<FakeDevice>();
        Device::SetInstance(device);
        // The device and the server address are set before the client is created, so whatever it
        // reads on creation already comes from them.
        Settings::Override("game_server_url", server.BaseUrl());
        client = GameObject::Create("ServerGameController")->AddComponent<ServerGameController>();
        // The account start step is not what these tests look at.
        client->bIsServerOnline = true;
        // The player counts as already created on the server, under id 70. The cloud copies below
        // use 9 and 55, so they cannot be mistaken for this record.
        me->iIndex_Id = 70;
        me->bIsCreateOnServer = true;
        // The scenes load nothing; these tests need only their names to be current.
        for (const char* scene : {"1.HomeScene", "2.MapScene_World3", "3.PlayScene"}) SceneManager::Register(scene, [] {});
        // TearDown unsubscribes these by position, so an event added here needs its own line there
        // with the same index.
        tokens = {ServerGameController::OnShowNotificationPopup.Subscribe([this] { seen.push_back("notification"); }),
                  ServerGameController::OnShowConflictPopup.Subscribe([this] { seen.push_back("conflict"); }),
                  ServerGameController::OnRefreshMeCharacter.Subscribe([this] { seen.push_back("marker"); }),
                  ServerGameController::OnUpdateFriendsList.Subscribe([this] { seen.push_back("friends"); })};
        // Kept apart from the others because this event carries a text, which goes into seen after
        // "result:".
        resultToken = ServerGameController::OnFriendRequestResult.Subscribe(
            [this](const std::string& text) { seen.push_back("result:" + text); });
    }
    // The events are static and outlive the test, while their handlers hold this fixture, so they
    // must be removed before it is gone. That happens first, so aborting the requests cannot add
    // to seen. The base fixture goes last, in reverse of SetUp.
    void TearDown() override {
        ServerGameController::OnShowNotificationPopup.Unsubscribe(tokens[0]);
        ServerGameController::OnShowConflictPopup.Unsubscribe(tokens[1]);
        ServerGameController::OnRefreshMeCharacter.Unsubscribe(tokens[2]);
        ServerGameController::OnUpdateFriendsList.Unsubscribe(tokens[3]);
        ServerGameController::OnFriendRequestResult.Unsubscribe(resultToken);
        Http::AbortAll();
        Settings::ClearOverrides();
        Device::SetInstance(nullptr);
        HubFixture::TearDown();
    }
    void Show(const char* scene) {
        SceneManager::LoadScene(scene);
        // One frame lets the scene change take effect before the test sends anything.
        Engine::StepFrames(1);
    }
    void Settle() { SettleHttp(); }

    GameServerDouble server;
    std::shared_ptr<FakeDevice> device;
    ServerGameController* client = nullptr;
    std::vector<std::string> seen;
    std::vector<EventToken> tokens;
    EventToken resultToken = 0;
};

// Which request the client sends. KeepLocal and UseCloud are the player's two answers to a
// conflict, and both go to the same server script.
enum class Answer { FacebookId, KeepLocal, UseCloud };

// A reply code, the request it answers and the scene shown when it arrives. The expected events
// and cloudCopy, whether the hub holds the other account afterwards, are separate results: a copy
// can be kept without a popup.
struct CodeCase {
    const char* name;
    Answer request;
    const char* code;
    const char* scene;
    std::vector<std::string> expected;
    bool cloudCopy;
};

class ServerScreensCodes : public ServerScreensTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(ServerScreensCodes, OpenTheirPopupOnlyOnTheHomeScreen) {
    const CodeCase& c = GetParam();
    Show(c.scene);
    json reply = {{"code", c.code}};
    // This is the one code that comes with another account's data; the id 9 is checked at the end.
    if (std::string(c.code) == "5011.2") reply["server_data"] = {{"index_id", 9}, {"name", "Cloud"}, {"level", 40}};
    const char* script = c.request == Answer::FacebookId ? "UpdateFacebookInfor.php" : "UserChooseDataToUpdateFb.php";
    // The reply is queued before the request goes out, so the double has it ready when asked.
    server.QueueReply(script, ServerReply::Json(reply));
    if (c.request == Answer::FacebookId) client->SVF_UpdateUserInfor_FbIdAndSynch();
    if (c.request == Answer::KeepLocal) client->SVF_UserChooseDataToUpdateFb_KeepLocal();
    if (c.request == Answer::UseCloud) client->SVF_UserChooseDataToUpdateFb_UseCloud();
    Settle();
    EXPECT_EQ(seen, c.expected);
    // Checked for each row, so the other codes must also leave the hub without a cloud copy.
    EXPECT_EQ(hub->pServerDataUser != nullptr, c.cloudCopy);
    if (c.cloudCopy) {
        EXPECT_EQ(hub->pServerDataUser->iIndex_Id, 9);
    }
}

using V = std::vector<std::string>;
// The same code means different things to different requests. "5011.1" opens the notification
// after the id request and after UseCloud, but not after KeepLocal, which needs "5011.0"; that
// code in turn opens nothing after the id request. OtherAccountOnAMap shows the copy being stored
// while the popup is held back.
INSTANTIATE_TEST_SUITE_P(
    Replies, ServerScreensCodes,
    ::testing::Values(CodeCase{"IdRemoved", Answer::FacebookId, "5011.0", "1.HomeScene", V{}, false},
                      CodeCase{"IdAddedAtHome", Answer::FacebookId, "5011.1", "1.HomeScene", V{"notification"}, false},
                      CodeCase{"IdAddedOnAMap", Answer::FacebookId, "5011.1", "2.MapScene_World3", V{}, false},
                      CodeCase{"OtherAccountAtHome", Answer::FacebookId, "5011.2", "1.HomeScene", V{"conflict"}, true},
                      CodeCase{"OtherAccountOnAMap", Answer::FacebookId, "5011.2", "2.MapScene_World3", V{}, true},
                      CodeCase{"UnknownCode", Answer::FacebookId, "ERROR", "1.HomeScene", V{}, false},
                      CodeCase{"KeptLocalAtHome", Answer::KeepLocal, "5011.0", "1.HomeScene", V{"notification"}, false},
                      CodeCase{"KeptLocalWrongCode", Answer::KeepLocal, "5011.1", "1.HomeScene", V{}, false},
                      CodeCase{"UsedCloudAtHome", Answer::UseCloud, "5011.1", "1.HomeScene", V{"notification"}, false},
                      CodeCase{"UsedCloudInPlay", Answer::UseCloud, "5011.1", "3.PlayScene", V{}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A conflict reply whose other account is missing or broken opens no popup, and an older cloud
// copy is not offered in its place.
class ServerScreensBrokenCloudCopy : public ServerScreensTest, public ::testing::WithParamInterface<json> {};

TEST_P(ServerScreensBrokenCloudCopy, OpensNoConflict) {
    Show("1.HomeScene");
    // An older copy with id 55 is planted first. Without it, the test could not tell a broken
    // reply that is ignored from one that clears or overwrites the copy.
    hub->pServerDataUser = std::make_shared<PlayerBasicInfor>();
    hub->pServerDataUser->iIndex_Id = 55;  // from an earlier conflict
    json reply = {{"code", "5011.2"}};
    // A null parameter leaves the key out altogether, which is the missing account; the other
    // values are sent as they are.
    if (!GetParam().is_null()) reply["server_data"] = GetParam();
    server.QueueReply("UpdateFacebookInfor.php", ServerReply::Json(reply));
    client->SVF_UpdateUserInfor_FbIdAndSynch();
    Settle();
    // Shows that the request really went out, so that the empty seen below is the result of the
    // reply and not of silence.
    EXPECT_EQ(server.RequestsTo("UpdateFacebookInfor.php").size(), 1u);
    EXPECT_EQ(seen, V{});
    ASSERT_TRUE(hub->pServerDataUser);
    EXPECT_EQ(hub->pServerDataUser->iIndex_Id, 55);
}

// In order: no data, a text, an array, an empty object, an id of 0, an id that is text, a level
// too large for a 32-bit int (99999999999 against 2147483647) and a negative coin count. In the
// last two the id is good, so one bad field is enough to reject the whole copy.
INSTANTIATE_TEST_SUITE_P(Copies, ServerScreensBrokenCloudCopy,
                         ::testing::Values(json(nullptr), json("none"), json::array(), json::object(),
                                           json{{"index_id", 0}, {"level", 40}}, json{{"index_id", "nine"}},
                                           json{{"index_id", 9}, {"level", 99999999999LL}},
                                           json{{"index_id", 9}, {"level", 40}, {"coin", -20}}));

TEST_F(ServerScreensTest, RequestByIdResultReachesTheFriendsPopupOnlyWhileItIsOpen) {
    server.QueueReply("SendRequestFriendByID.php", ServerReply::Json({{"result", " OK "}, {"name", "Mia"}}));
    client->SVF_SendRequestFriendByID(5);
    Settle();
    EXPECT_TRUE(seen.empty()) << "no popup open";

    // A bare object with this name is enough for the popup to count as open, so the name must
    // match exactly.
    GameObject::Create("FriendsList(Clone)");
    server.QueueReply("SendRequestFriendByID.php", ServerReply::Json({{"result", " OK "}, {"name", "Mia"}}));
    client->SVF_SendRequestFriendByID(5);
    server.QueueReply("SendRequestFriendByID.php", ServerReply::Json({{"result", "ok"}, {"name", "Mia"}}));
    Settle();
    client->SVF_SendRequestFriendByID(5);
    Settle();
    // The two replies received with the popup open, " OK " and then "ok", give one message between
    // them, and the earlier reply is not delivered late.
    EXPECT_EQ(seen, (V{"result:A request sent to Mia"}));
}

TEST_F(ServerScreensTest, AcceptedFriendRefreshesTheOpenFriendsPopup) {
    client->SVF_SendAcceptFriendFromID(5);
    // Settling before the popup is created makes the first reply arrive while it is still closed.
    Settle();
    EXPECT_TRUE(seen.empty());
    GameObject::Create("FriendsList(Clone)");
    client->SVF_SendAcceptFriendFromID(5);
    Settle();
    EXPECT_EQ(seen, (V{"friends"}));
}

TEST_F(ServerScreensTest, NameAndAvatarUpdateMovesTheMarkerOnlyOnAMap) {
    Show("1.HomeScene");
    client->isUpdateUserInfor = true;
    client->SVF_UpdateUserInfor_NameAndIcon();
    EXPECT_TRUE(seen.empty());
    Show("2.MapScene_World3");
    // The flag is raised once for two calls. The first call uses it up, so the second neither
    // moves the marker nor sends anything.
    client->isUpdateUserInfor = true;
    client->SVF_UpdateUserInfor_NameAndIcon();
    client->SVF_UpdateUserInfor_NameAndIcon();
    EXPECT_EQ(seen, (V{"marker"}));
    Settle();
    // Three calls, two of them with the flag raised, give two requests: one from the home screen
    // and one from the map. The home screen holds back only the marker, not the update.
    EXPECT_EQ(server.RequestsTo("UpdateUserInfor.php").size(), 2u);
}

}  // namespace
