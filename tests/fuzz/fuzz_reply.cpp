// A game-server reply reader: any bytes as the body of one reply, handed to the client data hub
// the way the game-server client does (read with its depth check, refused unless it is an object,
// then the reader of that request). Built once per reader, SWEETGRID_FUZZ_READER naming it. The hub
// starts every input from the same local progress, so the readers' "never lower it" paths are reached.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "data/PlayerUserInfor.h"
#include "online/ClientGameController.h"
#include "online/ServerGameController.h"
#include "platform/sys/Json.h"

#ifndef SWEETGRID_FUZZ_READER
#error "SWEETGRID_FUZZ_READER names the reply reader to fuzz"
#endif

namespace {

using nlohmann::json;
using Hub = ClientGameController;

// What the game-server client keeps of a body: a JSON object within the nesting cap, or nothing.
std::optional<json> Reply(const std::string& body) {
    std::optional<json> doc = ServerGameController::ReadReply(body);
    if (!doc || !doc->is_object()) return std::nullopt;
    return doc;
}

void SynchedLevels(Hub& hub, const json& reply) {
    if (const json* synched = Json::Member(reply, "level_synch_result"))
        if (std::optional<std::string> text = Json::AsString(*synched)) hub.SET_pMeLevelSynchedFromString(*text);
}

// Readers that take the whole reply and nothing else.
template <void (Hub::*read)(const json&)>
void WholeReply(Hub& hub, const std::string& body) {
    if (std::optional<json> reply = Reply(body)) (hub.*read)(*reply);
}

struct Reader {
    const char* name;
    void (*read)(Hub& hub, const std::string& body);
};

const Reader kReaders[] = {
    // CreateUser.php, with and without the pushed levels.
    {"create_user",
     [](Hub& hub, const std::string& body) {
         std::optional<json> reply = Reply(body);
         if (hub.SetPlayerInfor_Me_FromJson(reply ? &*reply : nullptr)) SynchedLevels(hub, *reply);
     }},
    // GetUserInforFromServer.php.
    {"user_info",
     [](Hub& hub, const std::string& body) {
         Hub::CorrectableValues sentWith = hub.CurrentCorrectableValues();
         if (std::optional<json> reply = Reply(body)) hub.SetPlayerInfor_All_FromJson(*reply, &sentWith);
     }},
    {"top10_day", WholeReply<&Hub::ProgressData_Top10Day_FromJson>},
    {"top10_week", WholeReply<&Hub::ProgressData_Top10Week_FromJson>},
    {"top10_alltime", WholeReply<&Hub::ProgressData_Top10AllTime_FromJson>},
    // SendRequestFriendFromListIDAndReload.php.
    {"friend_reload",
     [](Hub& hub, const std::string& body) {
         std::optional<json> reply = Reply(body);
         if (!reply) return;
         hub.ReadPlayerList(*reply, "ListUserRecommend", hub.pList_UserRecommend, Hub::IdRule::B, Hub::LevelScores::None, 10);
         hub.ReadPlayerList(*reply, "ListUserWaitForAcceptFriends", hub.pList_UserWaitForAccept, Hub::IdRule::B,
                            Hub::LevelScores::None);
     }},
    // SendRequestFriendByID.php.
    {"friend_request",
     [](Hub&, const std::string& body) {
         std::optional<json> reply = Reply(body);
         if (!reply) return;
         ServerGameController::TextOfRequestFriendResult(Json::GetString(*reply, "result"), Json::GetString(*reply, "name"));
     }},
    // SendAcceptFriendFromID.php.
    {"friend_accept", WholeReply<&Hub::SetPlayerInfor_FriendsList_FromJson>},
    {"friend_added", WholeReply<&Hub::AddAFriendToList>},
    // PushLevelToSynch.php.
    {"level_synch",
     [](Hub& hub, const std::string& body) {
         if (std::optional<json> reply = Reply(body)) SynchedLevels(hub, *reply);
     }},
    // UpdateFacebookInfor.php: a "5011.2" code brings the cloud copy.
    {"facebook_link",
     [](Hub& hub, const std::string& body) {
         std::optional<json> reply = Reply(body);
         if (!reply) return;
         const json* code = Json::Member(*reply, "code");
         if (code && Json::Dump(*code).find("5011.2") != std::string::npos) hub.SetPlayerInfor_ServerDataUser_FromJson(*reply);
     }},
};

const Reader* reader = nullptr;

// A player at level 5 with 150 coins, a few results of which one is not yet on the server.
Hub* FreshHub() {
    Engine::ResetForTests();
    fuzz::FreshDataFolder();
    Hub* hub = GameObject::Create("ClientGameController")->AddComponent<Hub>();
    PlayerUserInfor& me = *hub->pMe;
    me.iIndex_Id = 77;
    me.bIsCreateOnServer = true;
    me.iLevelActive = 5;
    me.iCoin = 150;
    me.iStar = 9;
    for (int k = 0; k < 4; ++k) {
        me.arrLevelScore[k] = 500 + 100 * k;
        me.arrStar[k] = 2;
        me.arrSynchMark[k] = k < 3;
    }
    return hub;
}

bool InRanges(const PlayerUserInfor& me) {
    if (me.iLevelActive < 0 || me.iLevelActive > 4000 || me.iCoin < 0 || me.iStar < 0) return false;
    if (me.arrLevelScore.size() != 4000 || me.arrStar.size() != 4000) return false;
    for (std::size_t k = 0; k < me.arrStar.size(); ++k)
        if (me.arrStar[k] > 3 || me.arrLevelScore[k] < 0) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    fuzz::RemoveDataFolderAtExit();
    fuzz::StartEngine();
    for (const Reader& r : kReaders)
        if (std::strcmp(r.name, SWEETGRID_FUZZ_READER) == 0) reader = &r;
    fuzz::Check(reader != nullptr, "SWEETGRID_FUZZ_READER names a reader of the table");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Hub* hub = FreshHub();
    reader->read(*hub, std::string(fuzz::Text(data, size)));
    fuzz::Check(InRanges(*hub->pMe), "the player record keeps its values in range");
    // The screens read these right after a reply.
    hub->GET_pMeJsonLevelsNotSynch();
    hub->GetTotalStar();
    return 0;
}
