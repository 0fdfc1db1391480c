// The game-server client against the loopback double: what each request sends, when it may be
// sent, and what each reply does to the record and the lists.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include <nlohmann/json.hpp>

#include "data/XMLParser.h"
#include "online/ServerGameController.h"
#include "online/support/GameServerDouble.h"
#include "online/support/HubFixture.h"
#include "online/support/Pump.h"
#include "platform/net/Http.h"
#include "platform/sys/FakeDevice.h"
#include "platform/sys/Settings.h"

using nlohmann::json;

namespace {

// The device and the address override are in place before the client is made, because the client
// builds its script addresses from the setting on creation: a client made after another override,
// in the guard test below, has different ones.
class ServerFixture : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        device = std::make_shared<FakeDevice>();
        Device::SetInstance(device);
        Settings::Override("game_server_url", server.BaseUrl());
        // The component belongs to its GameObject, so the fixture keeps a plain pointer and never
        // deletes it. Raising bIsServerOnline right after creation, before a frame has run, keeps
        // the start step from sending a request of its own, which would upset the request counts
        // below.
        client = GameObject::Create("ServerGameController")->AddComponent<ServerGameController>();
        // These tests send requests by hand; the start step has its own tests.
        client->bIsServerOnline = true;
    }
    void TearDown() override {
        // Requests still in flight are dropped first, while the client, the hub and the fake
        // device they may report to still exist. The overrides and the device are global, so
        // leaving them set would carry them into the next test.
        Http::AbortAll();
        Settings::ClearOverrides();
        Device::SetInstance(nullptr);
        HubFixture::TearDown();
    }
    bool StepUntil(const std::function<bool()>& done) { return StepFramesUntil(done); }
    void Settle() { SettleHttp(); }
    // Both halves of a server account are set together: the id that goes out as index_id, and the
    // flag that says the server knows the account. A fresh record has id 0, which account-bound
    // requests treat as having no account.
    void GiveAccount(int id) {
        me->iIndex_Id = id;
        me->bIsCreateOnServer = true;
    }

    // Constructed with the fixture, so its address is known when SetUp runs, and destroyed after
    // TearDown has aborted the requests. The double therefore outlives every request that a test
    // leaves open.
    GameServerDouble server;
    std::shared_ptr<FakeDevice> device;
    ServerGameController* client = nullptr;
};

TEST_F(ServerFixture, KeyIsThePackageIdInBase64WithoutPadding) {
    EXPECT_EQ(ServerGameController::GetKeycode(), "Y29tLnN3ZWV0Z3JpZC5tYXRjaDM");
    EXPECT_EQ(client->strURL_PushLevelsComplete, server.BaseUrl() + "Plumvane/NewServer/PushLevelComplete.php");
}

// --- Fields of every request -----------------------------------------------------------------

struct FieldsCase {
    // Becomes the suffix of the test name through the generator at the end of the table, so it
    // must be unique there and made of letters, digits or underscores.
    const char* name;
    std::function<void(ServerGameController&)> send;
    // The bare file name of the script, as the double records it, not the full address.
    const char* script;
    std::vector<std::string> fields;  // after keycode
};

class ServerRequestFields : public ServerFixture, public ::testing::WithParamInterface<FieldsCase> {};

// The set-up satisfies the preconditions of the whole table at once: an account for the
// account-bound requests, an unmarked score for the catch-up push, a raised change flag for name
// and avatar, and a queued friend for the reload. Without one of them the matching row would send
// nothing and fail on the count.
TEST_P(ServerRequestFields, AreSentInOrderAfterTheKey) {
    GiveAccount(7);
    // The name holds characters that have a meaning in a form body. Sent unescaped, the ampersand
    // would end the field after "Ann " and the plus sign would be read as a space.
    me->strName = "Ann & Bo = 1+1";
    me->arrLevelScore[2] = 300;
    client->isUpdateUserInfor = true;
    PlayerBasicInfor queued;
    queued.iIndex_Id = 12;
    hub->pList_UserAddFriends.push_back(queued);
    GetParam().send(*client);
    Settle();
    // Filtering by script matters here: creating an account and choosing the cloud data both
    // trigger a follow-up request to another script, which must not count against the single one
    // expected.
    auto sent = server.RequestsTo(GetParam().script);
    ASSERT_EQ(sent.size(), 1u) << GetParam().script;
    std::vector<std::string> expected = {"keycode"};
    expected.insert(expected.end(), GetParam().fields.begin(), GetParam().fields.end());
    // The vectors are compared element by element, so a missing, additional or reordered field
    // fails the row. A new field in a request needs its place in the table as well.
    EXPECT_EQ(sent[0].FieldNames(), expected);
    EXPECT_EQ(sent[0].Field("keycode"), ServerGameController::GetKeycode());
    // Not every row sends a name or an index_id, so the values are checked just where the field is
    // present. The two creation rows carry no index_id, and the two choice rows use local_index_id
    // instead.
    if (sent[0].HasField("name")) {
        EXPECT_EQ(sent[0].Field("name"), "Ann & Bo = 1+1");
    }
    if (sent[0].HasField("index_id")) {
        EXPECT_EQ(sent[0].Field("index_id"), "7");
    }
}

using S = ServerGameController;
// Several rows share a script and differ in their fields: CreateUser.php appears twice,
// UpdateUserInfor.php three times and UserChooseDataToUpdateFb.php twice. Each row runs as a test
// of its own with a new double, so the rows do not see each other's requests.
INSTANTIATE_TEST_SUITE_P(
    Requests, ServerRequestFields,
    ::testing::Values(
        FieldsCase{"CreateUser", [](S& c) { c.SVF_CreateUser_SaveToXML(); }, "CreateUser.php", {"imei_id"}},
        FieldsCase{"CreateUserWithProgress", [](S& c) { c.SVF_CreateUser_PushLevelData(); }, "CreateUser.php",
                   {"imei_id", "id_fb", "name", "level_active", "star", "coin", "index_icon", "booster_value", "json_levels"}},
        FieldsCase{"UserInfo", [](S& c) { c.SVF_GetUserInforFromServer(); }, "GetUserInforFromServer.php", {"index_id"}},
        FieldsCase{"TopDay", [](S& c) { c.SVF_GetTop10DayFromServer(nullptr, nullptr); }, "GetTop10Day.php", {"index_id"}},
        FieldsCase{"TopWeek", [](S& c) { c.SVF_GetTop10WeekFromServer(nullptr, nullptr); }, "GetTop10Week.php", {"index_id"}},
        FieldsCase{"TopAllTime", [](S& c) { c.SVF_GetTopAllTimeFromServer(nullptr, nullptr); }, "GetTop10AllTime.php", {"index_id"}},
        FieldsCase{"Reload", [](S& c) { c.SVF_SendRequestFriendFromListAndReload(); },
                   "SendRequestFriendFromListIDAndReload.php", {"index_id", "list_friend_index_id"}},
        FieldsCase{"RequestById", [](S& c) { c.SVF_SendRequestFriendByID(40); }, "SendRequestFriendByID.php",
                   {"index_id", "friend_index_id"}},
        FieldsCase{"Accept", [](S& c) { c.SVF_SendAcceptFriendFromID(40); }, "SendAcceptFriendFromID.php",
                   {"index_id", "friend_index_id"}},
        FieldsCase{"LevelPush", [](S& c) { c.SVF_PushLevelsComplete(3, 300); }, "PushLevelComplete.php",
                   {"index_id", "level", "score", "star", "coin", "level_active", "booster_value"}},
        FieldsCase{"CatchUpPush", [](S& c) { c.SVF_PushLevelsNotSynch(); }, "PushLevelToSynch.php", {"index_id", "json_levels"}},
        FieldsCase{"NameAndIcon", [](S& c) { c.SVF_UpdateUserInfor_NameAndIcon(); }, "UpdateUserInfor.php",
                   {"index_id", "name", "index_icon"}},
        FieldsCase{"WholeAccount", [](S& c) { c.SVF_UpdateUserInfor_AllInforUser(); }, "UpdateUserInfor.php",
                   {"index_id", "imei_id", "id_fb", "name", "level_active", "star", "coin", "index_icon", "booster_value"}},
        FieldsCase{"LevelStar", [](S& c) { c.SVF_UpdateUserInfor_LevelStar(); }, "UpdateUserInfor.php", {"index_id", "level", "star"}},
        FieldsCase{"FacebookId", [](S& c) { c.SVF_UpdateUserInfor_FbIdAndSynch(); }, "UpdateFacebookInfor.php",
                   {"index_id", "imei_id", "id_fb", "name"}},
        FieldsCase{"KeepLocal", [](S& c) { c.SVF_UserChooseDataToUpdateFb_KeepLocal(); }, "UserChooseDataToUpdateFb.php",
                   {"local_index_id", "cloud_index_id", "id_fb", "name", "user_choose"}},
        FieldsCase{"UseCloud", [](S& c) { c.SVF_UserChooseDataToUpdateFb_UseCloud(); }, "UserChooseDataToUpdateFb.php",
                   {"local_index_id", "cloud_index_id", "id_fb", "name", "level_active", "star", "coin", "booster_value",
                    "user_choose"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Separates what comes from the call from what comes from the record. Level 4 and score 1234 are
// the arguments, while 14 stars, 230 coins and active level 5 are read from the record at the time
// of sending.
TEST_F(ServerFixture, FieldValuesComeFromTheRecord) {
    GiveAccount(7);
    me->iStar = 14;
    me->iCoin = 230;
    me->iLevelActive = 5;
    me->singleBreaker = 2;
    PlayerBasicInfor a, b;
    a.iIndex_Id = 12;
    b.iIndex_Id = 40;
    hub->pList_UserAddFriends = {a, b};
    // The cloud copy supplies cloud_index_id, here 55, while local_index_id stays the player's own
    // 7. The two ids differ so that swapping them would show.
    hub->pServerDataUser = std::make_shared<PlayerBasicInfor>();
    hub->pServerDataUser->iIndex_Id = 55;
    client->SVF_PushLevelsComplete(4, 1234);
    client->SVF_SendRequestFriendFromListAndReload();
    client->SVF_UserChooseDataToUpdateFb_UseCloud();
    Settle();
    auto push = server.RequestsTo("PushLevelComplete.php").at(0);
    EXPECT_EQ(push.Field("level"), "4");
    EXPECT_EQ(push.Field("score"), "1234");
    EXPECT_EQ(push.Field("star"), "14");
    EXPECT_EQ(push.Field("coin"), "230");
    EXPECT_EQ(push.Field("level_active"), "5");
    // The booster text holds eight counts joined by "v", with singleBreaker first: 2 there and 0
    // in the other seven gives this string.
    EXPECT_EQ(push.Field("booster_value"), "2v0v0v0v0v0v0v0");
    // The queue goes out as ids joined by commas in queue order, so 12 and 40 become "12,40" with
    // no space or trailing comma.
    EXPECT_EQ(server.RequestsTo("SendRequestFriendFromListIDAndReload.php").at(0).Field("list_friend_index_id"), "12,40");
    auto cloud = server.RequestsTo("UserChooseDataToUpdateFb.php").at(0);
    EXPECT_EQ(cloud.Field("local_index_id"), "7");
    EXPECT_EQ(cloud.Field("cloud_index_id"), "55");
    EXPECT_EQ(cloud.Field("user_choose"), "use_cloud");
}

// --- Guards ----------------------------------------------------------------------------------

TEST_F(ServerFixture, NothingIsSentOfflineOrWithoutAServerAndTheRankingsAreNotCalledBack) {
    GiveAccount(7);
    // The change flag and the friend queue are filled so that no call stays silent merely for lack
    // of something to send. What stops them has to be the guard under test.
    client->isUpdateUserInfor = true;
    hub->pList_UserAddFriends.push_back(PlayerBasicInfor{});
    int callbacks = 0;
    auto all = [&](S& c) {
        c.SVF_CreateUser_SaveToXML();
        c.SVF_CreateUser_PushLevelData();
        c.SVF_GetUserInforFromServer();
        // Both callbacks raise the same counter, because a blocked ranking request runs neither of
        // them. A caller must not wait for a callback after asking while offline.
        c.SVF_GetTop10DayFromServer([&] { ++callbacks; }, [&] { ++callbacks; });
        c.SVF_GetTop10WeekFromServer([&] { ++callbacks; }, [&] { ++callbacks; });
        c.SVF_GetTopAllTimeFromServer([&] { ++callbacks; }, [&] { ++callbacks; });
        c.SVF_SendRequestFriendFromListAndReload();
        c.SVF_SendRequestFriendByID(3);
        c.SVF_SendAcceptFriendFromID(3);
        c.SVF_PushLevelsComplete(1, 10);
        c.SVF_PushLevelsNotSynch();
        c.SVF_UpdateUserInfor_NameAndIcon();
        c.SVF_UpdateUserInfor_AllInforUser();
        c.SVF_UpdateUserInfor_LevelStar();
        c.SVF_UpdateUserInfor_FbIdAndSynch();
        c.SVF_UserChooseDataToUpdateFb_KeepLocal();
        c.SVF_UserChooseDataToUpdateFb_UseCloud();
    };
    device->reachable = false;
    all(*client);
    EXPECT_EQ(Http::InFlight(), 0);
    // A blocked call leaves the change flag raised, so the new name or avatar still goes out with
    // a later call once the server can be reached.
    EXPECT_TRUE(client->isUpdateUserInfor);

    // Reachable, but the configured address is plain http to another machine.
    device->reachable = true;
    // The reset starts the engine afresh, so a new hub and client are made under the new address.
    // The client and me pointers from SetUp belong to the earlier objects and are not used from
    // here on.
    Engine::ResetForTests();
    Settings::Override("game_server_url", "http://game.example/");
    hub = GameObject::Create("Hub")->AddComponent<ClientGameController>();
    hub->pMe->iIndex_Id = 7;
    auto* offline = GameObject::Create("Client")->AddComponent<ServerGameController>();
    offline->bIsServerOnline = true;
    // An address that is refused leaves the script addresses empty instead of stopping the client.
    // The loopback address of the other tests is accepted, although it names a local server.
    EXPECT_TRUE(offline->strURL_CreateUser.empty());
    all(*offline);
    // A few frames pass before the check so that a request put off to a later frame would show up
    // too.
    Engine::StepFrames(3);
    EXPECT_EQ(Http::InFlight(), 0);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(callbacks, 0);
}

// The record keeps id 0 here. The flag for name and avatar is raised all the same, so that the
// missing id is what holds that request back. Five of the six calls are dropped, and the
// Facebook-id update is the one that arrives.
TEST_F(ServerFixture, AccountBoundRequestsNeedAServerId) {
    client->isUpdateUserInfor = true;
    client->SVF_SendAcceptFriendFromID(3);
    client->SVF_PushLevelsComplete(1, 10);
    client->SVF_PushLevelsNotSynch();
    client->SVF_UpdateUserInfor_NameAndIcon();
    client->SVF_UpdateUserInfor_AllInforUser();
    client->SVF_UpdateUserInfor_FbIdAndSynch();  // the Facebook-id update goes without one
    Settle();
    auto sent = server.Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].script, "UpdateFacebookInfor.php");
}

// The first name update comes before the flag is raised and sends nothing, the second sends and
// lowers the flag, and the third finds it lowered. Three calls thus make one request.
TEST_F(ServerFixture, NameAndAvatarGoOutOncePerChangeAndUserInfoOncePerRun) {
    GiveAccount(7);
    client->SVF_UpdateUserInfor_NameAndIcon();
    client->isUpdateUserInfor = true;
    client->SVF_UpdateUserInfor_NameAndIcon();
    client->SVF_UpdateUserInfor_NameAndIcon();
    client->SVF_GetUserInforFromServer();
    // The social data must have arrived before the second fetch is tried, since the reply is what
    // sets bIsServerGameUserDone and so closes the fetch for the rest of the run.
    Settle();
    client->SVF_GetUserInforFromServer();
    client->SVF_PushLevelsComplete(2, 50);
    client->SVF_PushLevelsComplete(2, 50);
    Settle();
    EXPECT_EQ(server.RequestsTo("UpdateUserInfor.php").size(), 1u);
    EXPECT_EQ(server.RequestsTo("GetUserInforFromServer.php").size(), 1u);
    // Level pushes have no such limit: the same level and score sent twice make two requests.
    EXPECT_EQ(server.RequestsTo("PushLevelComplete.php").size(), 2u);
    // The log numbers its steps, one for the request and one for its good reply. The fetch that
    // was held back leaves no entry, so the text ends at step 2.
    EXPECT_EQ(client->strLogDirect, "--->1. GetUserInforFromServer --->2. GetUserInforFromServer-OK ");
}

// --- Account creation ------------------------------------------------------------------------

TEST_F(ServerFixture, CreatedAccountIsSavedAndItsSocialDataFetched) {
    server.SetNextAccountId(4321);
    client->SVF_CreateUser_SaveToXML();
    ASSERT_TRUE(StepUntil([&] { return client->bIsServerGameUserDone; }));
    EXPECT_EQ(me->iIndex_Id, 4321);
    EXPECT_TRUE(me->bIsCreateOnServer);
    EXPECT_EQ(Prefs::GetInt("LAST-CLICK-LEVEL"), 1);
    EXPECT_EQ(Prefs::GetString("LAST-WORLD"), "2.MapScene_World1");
    EXPECT_TRUE(XMLParser::FileExistsInDirectory("UserData.xml", me->names.strXML_PathToSave, true));
    // The follow-up carrying 4321 shows that the new id was in the record before the second
    // request was built.
    EXPECT_EQ(server.RequestsTo("GetUserInforFromServer.php").at(0).Field("index_id"), "4321");
    EXPECT_EQ(client->strLogDirect.find("--->1. CreateUser "), 0u);
}

class ServerRefusesBadAccountReplies : public ServerFixture, public ::testing::WithParamInterface<const char*> {};

// A refused reply must leave no trace: no id, no created flag, no save file, no preferences and no
// follow-up fetch. An account that was half taken over would otherwise look like a finished one at
// the next start.
TEST_P(ServerRefusesBadAccountReplies, AndWritesNothing) {
    std::string kind = GetParam();
    // Three names stand for special replies, and any other parameter is itself the body. "404"
    // therefore arrives as text and not as a status, just as "{}" does.
    ServerReply reply = kind == "html"    ? ServerReply::HtmlErrorPage()
                        : kind == "drop"  ? ServerReply::Drop()
                        : kind == "portal" ? ServerReply::Text("<html><body>Sign in to the wifi</body></html>")
                                           : ServerReply::Text(kind);
    server.SetReply("CreateUser.php", reply);
    // A coin count other than 0 makes a record that was overwritten with defaults visible.
    me->iCoin = 80;
    client->SVF_CreateUser_SaveToXML();
    Settle();
    EXPECT_EQ(server.RequestsTo("CreateUser.php").size(), 1u);
    EXPECT_FALSE(me->bIsCreateOnServer);
    EXPECT_EQ(me->iIndex_Id, 0);
    EXPECT_EQ(me->iCoin, 80);
    EXPECT_FALSE(XMLParser::FileExistsInDirectory("UserData.xml", me->names.strXML_PathToSave, true));
    EXPECT_FALSE(Prefs::HasKey("LAST-WORLD"));
    EXPECT_TRUE(server.RequestsTo("GetUserInforFromServer.php").empty());
}

// The bodies fail at different points. "404" parses as a bare number and not as an object, "{}"
// has no id, an id of 0 counts as no account, and the pages and the dropped connection give
// nothing to parse.
INSTANTIATE_TEST_SUITE_P(Bodies, ServerRefusesBadAccountReplies,
                         ::testing::Values("404", "{}", R"({"index_id":0})", "portal", "html", "drop"));

// The id 900 is good, so the reply as a whole is accepted and creates the account. The other
// values are judged one by one, and a bad one does not make the client throw the rest away.
TEST_F(ServerFixture, AccountReplyWithOutOfRangeNumbersChangesNoProgressEndToEnd) {
    server.SetReply("CreateUser.php",
                    ServerReply::Json({{"index_id", 900}, {"level", -700}, {"star", "-3"}, {"coin", 1e12},
                                       {"index_icon", 99}, {"booster_value", "1v2"},
                                       {"json_levels", json::array({{{"Level", 99999}, {"Score", 5}},
                                                                    {{"Level", -1}, {"Score", 5}},
                                                                    {{"Level", "2"}, {"Score", "1e3"}}})}}));
    me->singleBreaker = 4;
    me->iCoin = 60;
    client->SVF_CreateUser_SaveToXML();
    Settle();
    EXPECT_EQ(me->iIndex_Id, 900);
    EXPECT_EQ(me->iLevelActive, 0);
    EXPECT_EQ(me->iStar, 0);
    EXPECT_EQ(me->iCoin, 60);  // 1e12 coins is no count: neither clamped nor read as 0
    EXPECT_EQ(me->iIndex_Icon, 12);
    EXPECT_EQ(me->singleBreaker, 4);  // a malformed booster text changes no count
    // Level 2 sits at index 1. Its score "1e3" is not a plain count, so the entry is skipped and
    // not read as 1 or 1000. The entries for levels 99999 and -1 have no slot in the array.
    EXPECT_EQ(me->arrLevelScore[1], 0);
    EXPECT_EQ(Prefs::GetInt("LAST-CLICK-LEVEL"), 1);
    EXPECT_EQ(Prefs::GetString("LAST-WORLD"), "2.MapScene_World1");
}

// Scores are stored from index 0 and sent from level 1, so index 2 goes out as level 3 and index 8
// as level 9. On the way back the same shift applies: the levels the server stored set the marks
// at 2 and 8.
TEST_F(ServerFixture, AccountWithLocalProgressMarksWhatTheServerStored) {
    me->arrLevelScore[2] = 300;
    me->arrLevelScore[8] = 150;
    me->iLevelActive = 9;
    client->SVF_CreateUser_PushLevelData();
    ASSERT_TRUE(StepUntil([&] { return client->bIsServerGameUserDone; }));
    auto sent = server.RequestsTo("CreateUser.php").at(0);
    EXPECT_EQ(sent.Field("json_levels"), R"([{"Level":"3","Score":"300"},{"Level":"9","Score":"150"}])");
    EXPECT_EQ(server.ScoresOf(me->iIndex_Id), (std::map<int, int>{{3, 300}, {9, 150}}));
    EXPECT_EQ(me->arrSynchMark[2], 1);
    EXPECT_EQ(me->arrSynchMark[8], 1);
    EXPECT_EQ(me->iLevelActive, 9);
    // With both marks set, nothing is left for the catch-up push, and its text is empty.
    EXPECT_EQ(hub->GET_pMeJsonLevelsNotSynch(), "");
}

// With no score to send, the creation request still carries the field, holding "{}" and not an
// empty list or an empty text.
TEST_F(ServerFixture, AccountWithoutProgressSendsAnEmptyLevelObject) {
    client->SVF_CreateUser_PushLevelData();
    Settle();
    EXPECT_EQ(server.RequestsTo("CreateUser.php").at(0).Field("json_levels"), "{}");
}

// --- Level pushes ----------------------------------------------------------------------------

TEST_F(ServerFixture, LevelPushMarksTheLevelOnlyOnTheExactStoredCode) {
    GiveAccount(7);
    struct Case {
        ServerReply reply;
        int marked;
    } cases[] = {{ServerReply::Text("5011"), 1}, {ServerReply::Text("5011 "), 0}, {ServerReply::Text("ERROR"), 0},
                 {ServerReply::Status(500, "5011"), 0}, {ServerReply::Drop(), 0}};
    for (Case& c : cases) {
        // The mark is cleared for each case, since the first one sets it and the later ones expect
        // 0. Without this the refused replies would be judged on an old mark.
        me->arrSynchMark[0] = 0;
        me->arrLevelScore[0] = 120;
        // The reply is queued for the next request, so each push in the loop meets the answer of
        // its own case.
        server.QueueReply("PushLevelComplete.php", c.reply);
        client->SVF_PushLevelsComplete(1, 120);
        Settle();
        EXPECT_EQ(me->arrSynchMark[0], c.marked) << c.reply.body;
    }
}

// Both levels are sent but the server names just level 3. Level 9, at index 8, stays unmarked and
// remains due for another push: marks follow the reply, not the request.
TEST_F(ServerFixture, CatchUpPushMarksTheLevelsTheServerListsBack) {
    GiveAccount(7);
    me->arrLevelScore[2] = 300;
    me->arrLevelScore[8] = 900;
    server.SetReply("PushLevelToSynch.php", ServerReply::Json({{"level_synch_result", "3"}}));
    client->SVF_PushLevelsNotSynch();
    Settle();
    EXPECT_EQ(server.RequestsTo("PushLevelToSynch.php").at(0).Field("json_levels"),
              R"([{"Level":"3","Score":"300"},{"Level":"9","Score":"900"}])");
    EXPECT_EQ(me->arrSynchMark[2], 1);
    EXPECT_EQ(me->arrSynchMark[8], 0);
}

TEST_F(ServerFixture, CatchUpPushAcceptsWhiteSpaceAroundTheListedLevels) {
    GiveAccount(7);
    me->arrLevelScore[2] = 300;
    me->arrLevelScore[8] = 900;
    me->arrLevelScore[11] = 120;
    // Split at the commas and trimmed, this text gives 3, 9 and 12, which set the marks at 2, 8
    // and 11. The line breaks count as white space like the blanks.
    server.SetReply("PushLevelToSynch.php", ServerReply::Json({{"level_synch_result", " 3, 9 ,\n12\n"}}));
    client->SVF_PushLevelsNotSynch();
    Settle();
    EXPECT_EQ(me->arrSynchMark[2], 1);
    EXPECT_EQ(me->arrSynchMark[8], 1);
    EXPECT_EQ(me->arrSynchMark[11], 1);
    EXPECT_EQ(hub->GET_pMeJsonLevelsNotSynch(), "") << "nothing left to push at the next start";
}

// --- Replies nested too deep -----------------------------------------------------------------

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(ServerReplyDepth, RepliesNestedDeeperThan64LevelsAreRefusedFromTheirText) {
    // The limit is inclusive: 64 open brackets pass and 65 do not.
    EXPECT_TRUE(ServerGameController::ReadReply(Nested(64)).has_value());
    EXPECT_FALSE(ServerGameController::ReadReply(Nested(65)).has_value());
    // Objects and arrays count towards the same depth. Two objects around 62 arrays make 64
    // levels, and one more array in the next check makes 65.
    std::string inObject = R"({"a":{"b":)" + Nested(62) + "}}";
    EXPECT_TRUE(ServerGameController::ReadReply(inObject).has_value());
    EXPECT_FALSE(ServerGameController::ReadReply(R"({"a":{"b":)" + Nested(63) + "}}").has_value());
    // Brackets inside texts are no nesting.
    EXPECT_TRUE(ServerGameController::ReadReply(R"({"name":")" + Nested(500) + R"("})").has_value());
    EXPECT_FALSE(ServerGameController::ReadReply(Nested(200000)).has_value());
    // Depth is refused even when the brackets never close, so the check does not rely on the text
    // being well formed.
    EXPECT_FALSE(ServerGameController::ReadReply(std::string(200000, '{')).has_value());
    // A bare number is valid JSON, so ReadReply returns a value for it. Callers that need fields
    // still have to check that they got an object.
    EXPECT_FALSE(ServerGameController::ReadReply("5011").value().is_object());
    EXPECT_FALSE(ServerGameController::ReadReply("<html>").has_value());
}

// Each reply that is read, answered with a 400 KB body nested 200 000 deep: the game neither
// crashes nor uses it, and the request counts as failed.
struct DeepCase {
    const char* name;
    const char* script;
    // The complete body, with readable fields placed before the deep part, so that a reader using
    // the front of the text before meeting the depth would be caught.
    std::string body;
    std::function<void(ServerGameController&)> send;
    // Looks at the part of the client, hub or record that this reply would have changed.
    std::function<void(ServerGameController&, ClientGameController&, PlayerUserInfor&)> check;
};

class ServerDeepReplies : public ServerFixture, public ::testing::WithParamInterface<DeepCase> {};

TEST_P(ServerDeepReplies, CountAsFailedRequests) {
    const DeepCase& c = GetParam();
    me->arrLevelScore[2] = 300;
    me->iCoin = 80;
    // The creation row must start without an account, because its check is that none came into
    // being. The other rows get id 7 so that the account-bound requests are sent at all.
    if (std::string(c.script) != "CreateUser.php") GiveAccount(7);
    // One queued friend gives the reload something to send. Its check then expects the queue still
    // to hold that one entry, as a failed reload must not lose it.
    hub->pList_UserAddFriends.push_back(PlayerBasicInfor{});
    server.SetReply(c.script, ServerReply::Text(c.body));
    c.send(*client);
    Settle();
    ASSERT_EQ(server.RequestsTo(c.script).size(), 1u);
    c.check(*client, *hub, *me);
    // The record holds 80 coins while the creation body offers 1, so taking over even the first
    // few fields would show here.
    EXPECT_EQ(me->iCoin, 80);
}

// Built once and shared by the table and the ranking test after it. It stands above both because
// they append it to their bodies.
const std::string kDeep = Nested(200000);

// The rows offer tempting values ahead of the depth: an index_id of 5, a "result" of "OK", a
// conflict code, a friend entry with id 40. None of them may reach the game.
INSTANTIATE_TEST_SUITE_P(
    Replies, ServerDeepReplies,
    ::testing::Values(
        DeepCase{"AccountWithProgress", "CreateUser.php", R"({"index_id":5,"coin":1,"level_synch_result":)" + kDeep + "}",
                 [](S& c) { c.SVF_CreateUser_PushLevelData(); },
                 [](S&, ClientGameController&, PlayerUserInfor& me) {
                     EXPECT_FALSE(me.bIsCreateOnServer);
                     EXPECT_EQ(me.iIndex_Id, 0);
                     EXPECT_EQ(me.arrSynchMark[2], 0);
                     EXPECT_FALSE(XMLParser::FileExistsInDirectory("UserData.xml", me.names.strXML_PathToSave, true));
                 }},
        DeepCase{"UserInfo", "GetUserInforFromServer.php", R"({"ListUserFriends":)" + kDeep + "}",
                 [](S& c) { c.SVF_GetUserInforFromServer(); },
                 [](S& c, ClientGameController& hub, PlayerUserInfor&) {
                     EXPECT_FALSE(c.bIsServerGameUserDone);
                     EXPECT_TRUE(hub.pList_UserFriends.empty());
                 }},
        DeepCase{"Reload", "SendRequestFriendFromListIDAndReload.php", kDeep,
                 [](S& c) { c.SVF_SendRequestFriendFromListAndReload(); },
                 [](S&, ClientGameController& hub, PlayerUserInfor&) { EXPECT_EQ(hub.pList_UserAddFriends.size(), 1u); }},
        DeepCase{"CatchUpPush", "PushLevelToSynch.php", R"({"level_synch_result":"3","x":)" + kDeep + "}",
                 [](S& c) { c.SVF_PushLevelsNotSynch(); },
                 [](S&, ClientGameController&, PlayerUserInfor& me) { EXPECT_EQ(me.arrSynchMark[2], 0); }},
        DeepCase{"FacebookConflict", "UpdateFacebookInfor.php",
                 R"({"code":"5011.2","server_data":{"index_id":9,"level_score":)" + kDeep + "}}",
                 [](S& c) { c.SVF_UpdateUserInfor_FbIdAndSynch(); },
                 [](S&, ClientGameController& hub, PlayerUserInfor&) { EXPECT_FALSE(hub.pServerDataUser); }},
        DeepCase{"RequestById", "SendRequestFriendByID.php", R"({"result":"OK","name":"A","x":)" + kDeep + "}",
                 [](S& c) { c.SVF_SendRequestFriendByID(40); },
                 [](S& c, ClientGameController&, PlayerUserInfor&) { EXPECT_EQ(c.strResultRequestFriendByID, ""); }},
        DeepCase{"Accept", "SendAcceptFriendFromID.php",
                 R"({"ListUserFriends":[{"index_id":40,"level":1}],"x":)" + kDeep + "}",
                 [](S& c) { c.SVF_SendAcceptFriendFromID(40); },
                 [](S&, ClientGameController& hub, PlayerUserInfor&) { EXPECT_TRUE(hub.pList_UserFriends.empty()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerFixture, DeepRankingReplyCallsTheFailureBack) {
    server.SetReply("GetTop10Week.php", ServerReply::Text(R"({"ListUserTopStar_Week":)" + kDeep + "}"));
    std::vector<std::string> calls;
    client->SVF_GetTop10WeekFromServer([&] { calls.push_back("ok"); }, [&] { calls.push_back("failed"); });
    Settle();
    // Comparing the whole list shows that the failure callback ran exactly once and the success
    // callback not at all.
    EXPECT_EQ(calls, (std::vector<std::string>{"failed"}));
}

// --- A reply never takes progress away -------------------------------------------------------

TEST_F(ServerFixture, UserInfoCorrectionsCanNotWipeOrUnlockProgress) {
    GiveAccount(7);
    me->iLevelActive = 5;
    me->iStar = 11;
    me->iCoin = 150;
    ASSERT_TRUE(me->save_AllData_pMe());
    server.SetUserInfoReply({{"InforUserChange", {{"level", "0"}, {"star", 99999999999LL}, {"coin", 1e300}}}});
    client->SVF_GetUserInforFromServer();
    Settle();
    // The fetch still counts as done. Refused corrections do not turn the reply into a failed one.
    ASSERT_TRUE(client->bIsServerGameUserDone);
    EXPECT_EQ(me->iLevelActive, 5);
    EXPECT_EQ(me->iStar, 11);
    EXPECT_EQ(me->iCoin, 150);

    // Lowered by hand, because a finished fetch would keep the second request from being sent.
    client->bIsServerGameUserDone = false;
    server.SetUserInfoReply({{"InforUserChange", {{"level", 99999999999LL}, {"coin", "-3"}}}});
    client->SVF_GetUserInforFromServer();
    Settle();
    EXPECT_EQ(me->iLevelActive, 5) << "no out-of-range level unlocks every level";
    EXPECT_EQ(me->iCoin, 150);

    // A second record reads the save file from disk, to show that the refused values were not
    // written there either. The save made before the first request is what it should find.
    PlayerUserInfor stored;
    ASSERT_TRUE(stored.new_readUserData(false));
    EXPECT_EQ(stored.iLevelActive, 5);
    EXPECT_EQ(stored.iStar, 11);
    EXPECT_EQ(stored.iCoin, 150);
}

// --- Social replies --------------------------------------------------------------------------

TEST_F(ServerFixture, UserInfoReplyFillsTheListsAndANeverAnsweredOneCountsAsNotFetched) {
    GiveAccount(7);
    Settings::Override("request_timeout_s", "0.3");
    server.QueueReply("GetUserInforFromServer.php", ServerReply::Hang());
    client->SVF_GetUserInforFromServer();
    Settle();
    EXPECT_FALSE(client->bIsServerGameUserDone);

    server.SetUserInfoReply({{"ListUserFriends", json::array({GameServerDouble::UserEntry(70, "Friend", 3)})},
                             {"UserLevelRank", 5}});
    client->SVF_GetUserInforFromServer();
    Settle();
    EXPECT_TRUE(client->bIsServerGameUserDone);
    ASSERT_EQ(hub->pList_UserFriends.size(), 1u);
    EXPECT_EQ(hub->pList_UserFriends[0].strName, "Friend");
    // The reply field UserLevelRank lands in the daily rank of the hub, although its own name
    // mentions no day.
    EXPECT_EQ(hub->m_iUserLevelRank_Day, 5);
}

TEST_F(ServerFixture, RankingsCallBackSuccessOrFailure) {
    server.SetTop10Reply("Week", {{"ListUserTopStar_Week", json::array({GameServerDouble::UserEntry(1, "A", 9)})},
                                  {"UserStarRank_Week", 3}});
    server.SetReply("GetTop10Day.php", ServerReply::HtmlErrorPage());
    server.SetReply("GetTop10AllTime.php", ServerReply::Text("not json"));
    std::vector<std::string> calls;
    client->SVF_GetTop10WeekFromServer([&] { calls.push_back("week ok"); }, [&] { calls.push_back("week failed"); });
    client->SVF_GetTop10DayFromServer([&] { calls.push_back("day ok"); }, [&] { calls.push_back("day failed"); });
    // A caller may leave out the success callback, and the failure callback still runs.
    client->SVF_GetTopAllTimeFromServer(nullptr, [&] { calls.push_back("all failed"); });
    Settle();
    // The three requests are in flight together and can finish in any order, so the calls are
    // sorted before the comparison. Three entries also mean that each request called back once.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"all failed", "day failed", "week ok"}));
    EXPECT_EQ(hub->pList_UserTop10Star_Week.size(), 1u);
    EXPECT_EQ(hub->m_iUserStarRank_Week, 3);
}

// Twelve recommended users are offered and ten are kept. The waiting list is replaced, not
// extended: its one old entry gives way to user 9. The friend queue is emptied once a good reply
// is in.
TEST_F(ServerFixture, ReloadEmptiesTheQueueAndRefillsTheLists) {
    GiveAccount(7);
    hub->pList_UserAddFriends.push_back(PlayerBasicInfor{});
    hub->pList_UserWaitForAccept.push_back(PlayerBasicInfor{});
    json recommended = json::array();
    for (int i = 0; i < 12; ++i) recommended.push_back(GameServerDouble::UserEntry(100 + i, "R", 1, 0, 50, 12, ""));
    server.SetUserInfoReply({{"ListUserRecommend", recommended},
                             {"ListUserWaitForAcceptFriends", json::array({GameServerDouble::UserEntry(9, "W", 1)})}});
    client->SVF_SendRequestFriendFromListAndReload();
    Settle();
    EXPECT_TRUE(hub->pList_UserAddFriends.empty());
    EXPECT_EQ(hub->pList_UserRecommend.size(), 10u);
    EXPECT_EQ(hub->pList_UserRecommend[0].strId_Fb, "");  // rule B keeps an empty id empty
    ASSERT_EQ(hub->pList_UserWaitForAccept.size(), 1u);
    EXPECT_EQ(hub->pList_UserWaitForAccept[0].iIndex_Id, 9);
}

// The result is trimmed but compared with its case, so "  OK \n" counts while "ok" gives an empty
// text. The name appears in the OK message alone.
TEST(ServerRequestById, ResultTexts) {
    EXPECT_EQ(ServerGameController::TextOfRequestFriendResult("  OK \n", "Bo"), "A request sent to Bo");
    EXPECT_EQ(ServerGameController::TextOfRequestFriendResult("EXIST", ""), "The user was in list Request or Friend");
    EXPECT_EQ(ServerGameController::TextOfRequestFriendResult("NO_EXIST", ""), "The user not exit, Please check ID again!");
    EXPECT_EQ(ServerGameController::TextOfRequestFriendResult("ERROR", ""), "Have error when add, Please try again later");
    EXPECT_EQ(ServerGameController::TextOfRequestFriendResult("ok", "Bo"), "");
}

// Follows the result from the reply to strResultRequestFriendByID: " OK " is trimmed, and the name
// comes from the reply, not from the local lists.
TEST_F(ServerFixture, RequestByIdReadsTheResultOfTheReply) {
    server.SetReply("SendRequestFriendByID.php", ServerReply::Json({{"result", " OK "}, {"name", "Cleo"}}));
    client->SVF_SendRequestFriendByID(40);
    Settle();
    EXPECT_EQ(client->strResultRequestFriendByID, "A request sent to Cleo");
}

// Code 5011.2 brings the other account along in server_data. It goes into pServerDataUser and
// leaves the player's own record to the later choice between local and cloud.
TEST_F(ServerFixture, FacebookIdOfAnotherAccountFillsTheCloudCopy) {
    GiveAccount(7);
    json data = {{"index_id", 55}, {"name", "Cloud"}, {"level", 2}, {"level_score", json::array({{{"level", 1}, {"score", 80}}})}};
    server.SetReply("UpdateFacebookInfor.php", ServerReply::Json({{"code", "5011.2"}, {"server_data", data}}));
    client->SVF_UpdateUserInfor_FbIdAndSynch();
    Settle();
    ASSERT_TRUE(hub->pServerDataUser);
    EXPECT_EQ(hub->pServerDataUser->iIndex_Id, 55);
    // In this copy the index is the level number itself: level 1 with score 80 sits at index 1,
    // and an active level of 2 gives 2 + 1 = 3 slots. The player's own record puts level 1 at
    // index 0, so scores can not be copied across without a shift.
    EXPECT_EQ(hub->pServerDataUser->arrLevelScore, (std::vector<int>{0, 80, 0}));
}

// Level 5 has a score and no mark. Keeping the local data sends no catch-up push, while the answer
// to the cloud choice does, so the two calls run one after the other with a check in between.
TEST_F(ServerFixture, UseCloudAnswerSendsTheUnsynchronisedLevels) {
    GiveAccount(7);
    me->arrLevelScore[4] = 500;
    client->SVF_UserChooseDataToUpdateFb_KeepLocal();
    Settle();
    EXPECT_TRUE(server.RequestsTo("PushLevelToSynch.php").empty());
    client->SVF_UserChooseDataToUpdateFb_UseCloud();
    Settle();
    EXPECT_EQ(server.RequestsTo("PushLevelToSynch.php").size(), 1u);
}

TEST_F(ServerFixture, AcceptedFriendJoinsTheFriendsList) {
    GiveAccount(7);
    server.SetReply("SendAcceptFriendFromID.php",
                    ServerReply::Json({{"ListUserFriends", json::array({GameServerDouble::UserEntry(40, "Dee", 2)})}}));
    client->SVF_SendAcceptFriendFromID(40);
    Settle();
    ASSERT_EQ(hub->pList_UserFriends.size(), 1u);
    // Friends use the same layout as the cloud copy, so level 2 gives three slots.
    EXPECT_EQ(hub->pList_UserFriends[0].arrLevelScore.size(), 3u);
}

}  // namespace
