/*
 * Exchanges account, ranking, friend, level and Facebook data with the game server. The public
 * SVF_ methods check that a request can go out and then start a coroutine, which posts a form,
 * waits for the answer and, where the answer matters, passes it to ClientGameController. Parsed
 * replies share the single member m_JsonData, so a coroutine has to parse and use its reply
 * without another wait in between. After a wait the hub is looked up again, because it may have
 * gone meanwhile. With no server address the URLs stay empty, and that alone keeps all requests
 * from starting.
 */
#include "online/ServerGameController.h"

#include <algorithm>

#include "data/Configure.h"
#include "data/PlayerUserInfor.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/net/Http.h"
#include "platform/net/HttpAddress.h"
#include "platform/sys/Crypto.h"
#include "platform/sys/Device.h"
#include "platform/sys/Json.h"
#include "platform/sys/Log.h"
#include "platform/sys/Prefs.h"

// The instance and the events are static, so a screen can subscribe before this component exists.
Ref<ServerGameController> ServerGameController::Instance;
Event<> ServerGameController::OnShowNotificationPopup;
Event<> ServerGameController::OnShowConflictPopup;
Event<> ServerGameController::OnRefreshMeCharacter;
Event<const std::string&> ServerGameController::OnFriendRequestResult;
Event<> ServerGameController::OnUpdateFriendsList;

namespace {

// Form field names come from the registry at send time; its defaults are the server's names.
std::string F(std::string Configure::*field, const char* fallback) {
    // Reads the field through a member pointer; without a Configure instance the fallback name is
    // sent.
    return Configure::instance ? Configure::instance.get()->*field : std::string(fallback);
}

// Matches part of the name, so a longer scene name that contains the text counts as well.
bool SceneIs(const char* name) { return SceneManager::activeSceneName().find(name) != std::string::npos; }

bool FriendsPopupOpen() { return GameObject::Find("FriendsList(Clone)") != nullptr; }

void NotifyOnHome() {
    // Away from the home screen the notification is dropped, not kept for later.
    if (SceneIs("1.HomeScene")) ServerGameController::OnShowNotificationPopup.Raise();
}

// Counts how deep arrays and objects nest and stops the parse once they go past the limit. The
// parser behind it walks the text without recursing, so any depth is safe to count.
struct NestingLimit {
    using json = nlohmann::json;
    std::size_t depth = 0, limit = 0;
    bool tooDeep = false;

    bool open() {
        // Returning false makes the parser stop at once. With a limit of 2, the text "[[[" sets
        // tooDeep at the third bracket, and the rest is not read.
        tooDeep = ++depth > limit;
        return !tooDeep;
    }
    bool close() {
        --depth;
        return true;
    }
    // Plain values add no depth; returning true only lets the parser go on.
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const json::string_t&) { return true; }
    bool string(json::string_t&) { return true; }
    bool binary(json::binary_t&) { return true; }
    bool start_object(std::size_t) { return open(); }
    bool key(json::string_t&) { return true; }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(); }
    bool end_array() { return close(); }
    // Ends the parse but leaves tooDeep unset: broken text is not reported as too deep, and
    // judging it is left to Json::Parse.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

}  // namespace

void ServerGameController::Awake() {
    // A later copy, for instance from loading its scene again, removes itself before it sets
    // isInstance_, so its OnDestroy does not clear the first one's Instance.
    if (Instance) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    isInstance_ = true;
    // Keeps the object through scene changes, so requests can be answered in another scene than
    // the one that sent them.
    DontDestroyOnLoad(gameObject());
    Http::AttachToEngine();

    std::optional<std::string> base = HttpAddress::GameServerBase();
    // The URLs stay empty from here on, and NetworkReachable takes an empty strURL_CreateUser as
    // offline.
    if (!base) {
        Log::Info("No game server configured: playing offline");
        return;
    }
    std::string dir = *base + strGameDirectory;
    strURL_CreateUser = dir + "/CreateUser.php";
    strURL_UpdateUserInfor = dir + "/UpdateUserInfor.php";
    strURL_GetTop10_Day = dir + "/GetTop10Day.php";
    strURL_GetTop10_Week = dir + "/GetTop10Week.php";
    strURL_GetTop10_AllTime = dir + "/GetTop10AllTime.php";
    strURL_GetUserInforFromServer = dir + "/GetUserInforFromServer.php";
    strURL_SendRequestFriendFromListIDAndReload = dir + "/SendRequestFriendFromListIDAndReload.php";
    strURL_SendRequestFriendByID = dir + "/SendRequestFriendByID.php";
    strURL_SendAcceptFriendFromID = dir + "/SendAcceptFriendFromID.php";
    strURL_AddFriendNowByQRCode = dir + "/AddFriendNowByQRCode.php";
    strURL_PushLevelsComplete = dir + "/PushLevelComplete.php";
    strURL_PushLevelsNotSynch = dir + "/PushLevelToSynch.php";
    strURL_UpdateFbIdAndSynch = dir + "/UpdateFacebookInfor.php";
    strURL_UserChooseDataToUpdateFb = dir + "/UserChooseDataToUpdateFb.php";
}

void ServerGameController::OnDestroy() {
    if (isInstance_ && Instance.get() == this) Instance = nullptr;
}

// --- Helpers ---------------------------------------------------------------------------------

bool ServerGameController::NetworkReachable() const {
    // Stands for two conditions: a server address was configured in Awake, and the device reports
    // a network.
    return !strURL_CreateUser.empty() && Device::Instance().IsNetworkReachable();
}

ClientGameController* ServerGameController::Hub() const { return ClientGameController::Instance.get(); }

PlayerUserInfor* ServerGameController::Me() const {
    ClientGameController* hub = Hub();
    return hub ? hub->pMe.get() : nullptr;
}

bool ServerGameController::HasAccount() const {
    PlayerUserInfor* me = Me();
    // An id of 0 means the server has not given this player an account yet, so requests that must
    // name the player by id are held back.
    return me != nullptr && me->iIndex_Id != 0;
}

std::string ServerGameController::Base64Encode(std::string_view plainText) { return Crypto::Base64Encode(plainText); }

std::string ServerGameController::GetKeycode() {
    // The package identifier in Base64 without its padding: "abcd" encodes to "YWJjZA==" and is
    // sent as "YWJjZA".
    std::string key = Base64Encode(Device::Instance().PackageIdentifier());
    while (!key.empty() && key.back() == '=') key.pop_back();
    return key;
}

void ServerGameController::addLogDirect(std::string_view strAdd) {
    ++iCountAddStr;
    // Entries are numbered and run together in one string: with the counter at 0, "CreateUser"
    // adds "--->1. CreateUser ".
    strLogDirect += "--->" + std::to_string(iCountAddStr) + ". " + std::string(strAdd) + " ";
}

WWWForm ServerGameController::NewForm() const {
    // The forms in this class all start here, so the keycode field goes with each request.
    WWWForm form;
    form.AddField(F(&Configure::strField_KEYCODE, "keycode"), GetKeycode());
    return form;
}

bool ServerGameController::ReplyNestedWithin(std::string_view body, std::size_t maxDepth) {
    NestingLimit counter;
    counter.limit = maxDepth;
    // Only counts depth, before any document is built from the text. The parser's own result is
    // ignored, because malformed text is refused later when ReadReply parses it.
    nlohmann::json::sax_parse(body.begin(), body.end(), &counter);
    return !counter.tooDeep;
}

std::optional<nlohmann::json> ServerGameController::ReadReply(std::string_view body) {
    if (!ReplyNestedWithin(body)) return std::nullopt;
    return Json::Parse(body);
}

bool ServerGameController::Answered(const HttpRequest& www) const {
    // Covers transport and nesting only, not whether the text is JSON. Short plain replies such as
    // "5011" therefore pass, and callers that need an object go on to ParseReply.
    if (!www.succeeded()) return false;
    if (ReplyNestedWithin(www.text())) return true;
    Log::Warning("Game server reply nested deeper than " + std::to_string(kMaxReplyDepth) +
                 " levels; the request counts as failed");
    return false;
}

bool ServerGameController::ParseReply(const std::string& body) {
    std::optional<nlohmann::json> doc = ReadReply(body);
    if (!doc || !doc->is_object()) {
        // The member is emptied on failure, so data from an earlier reply cannot be taken for this
        // one. An array or a bare number fails too, since only an object is accepted.
        m_JsonData = nullptr;
        return false;
    }
    m_JsonData = std::move(*doc);
    return true;
}

std::string ServerGameController::TextOfRequestFriendResult(std::string_view result, std::string_view name) {
    std::string_view r = ClientGameController::TrimSpace(result);
    if (r == "OK") return "A request sent to " + std::string(name);
    if (r == "EXIST") return "The user was in list Request or Friend";
    if (r == "NO_EXIST") return "The user not exit, Please check ID again!";
    if (r == "ERROR") return "Have error when add, Please try again later";
    // An unknown code gives an empty text, which the caller takes as nothing to report.
    return {};
}

// --- Account creation ------------------------------------------------------------------------

void ServerGameController::SVF_CreateUser_SaveToXML() {
    if (!NetworkReachable() || !Hub()) return;
    StartCoroutine(IE_SVF_CreateUser());
}

Routine ServerGameController::IE_SVF_CreateUser() {
    WWWForm form = NewForm();
    form.AddField(F(&Configure::strField_IMEI_ID, "imei_id"), Me()->strImei_Id);
    addLogDirect("CreateUser");
    auto www = Http::Post(strURL_CreateUser, form);
    co_await WaitForOperation(www);
    // A body of exactly "404" ends the run, even though the HTTP request itself succeeded.
    if (!Answered(*www) || www->text() == "404") co_return;
    // The result can be ignored here: after a failed parse m_JsonData is null, and the call below
    // then gets nullptr.
    ParseReply(www->text());
    ClientGameController* hub = Hub();
    if (!hub) co_return;
    // Only a reply that names the account counts: anything else leaves the run to try again.
    if (!hub->SetPlayerInfor_Me_FromJson(m_JsonData.is_object() ? &m_JsonData : nullptr)) co_return;
    PlayerUserInfor* me = hub->pMe.get();
    // Points at the level after the last one cleared, at most 4000: 12 gives 13, and 4000 stays
    // 4000.
    Prefs::SetInt("LAST-CLICK-LEVEL", std::min(me->iLevelActive + 1, 4000));
    // The world of the restored level, so the map opens where the player stands.
    hub->CheckLevelAtWorld();
    me->save_UserDataToXml();
    me->new_save_UserLevelToXmlWithWorld();
    // Comes after the account is in place, because this request names the player by the id that
    // has just been read.
    SVF_GetUserInforFromServer();
    Prefs::Save();
}

// Uses the same address as SVF_CreateUser_SaveToXML but sends the whole local profile with the
// levels not yet synchronised, so that local progress goes along with the new account.
void ServerGameController::SVF_CreateUser_PushLevelData() {
    if (!NetworkReachable() || !Hub()) return;
    StartCoroutine(IE_SVF_CreateUser_PushLevelData());
}

Routine ServerGameController::IE_SVF_CreateUser_PushLevelData() {
    ClientGameController* hub = Hub();
    PlayerUserInfor* me = Me();
    WWWForm form = NewForm();
    form.AddField(F(&Configure::strField_IMEI_ID, "imei_id"), me->strImei_Id);
    form.AddField(F(&Configure::strField_ID_FB, "id_fb"), me->strId_Fb());
    form.AddField(F(&Configure::strField_NAME, "name"), me->strName);
    form.AddField(F(&Configure::strField_LEVEL_ACTIVE, "level_active"), me->iLevelActive);
    form.AddField(F(&Configure::strField_STAR, "star"), me->iStar);
    form.AddField(F(&Configure::strField_COIN, "coin"), me->iCoin);
    form.AddField(F(&Configure::strField_INDEX_ICON, "index_icon"), me->iIndex_Icon);
    form.AddField(F(&Configure::strField_BOOSTER_VALUE, "booster_value"), me->stringBoosterCurrentValue());
    std::string levels = hub->GET_pMeJsonLevelsNotSynch();
    // An empty result is sent as "{}", so that the field still holds a JSON object.
    form.AddField(F(&Configure::strField_JSON_LEVELS, "json_levels"), levels.empty() ? "{}" : levels);
    auto www = Http::Post(strURL_CreateUser, form);
    co_await WaitForOperation(www);
    if (!Answered(*www) || www->text() == "404") co_return;
    ParseReply(www->text());
    // Looked up again after the wait; the pointer taken before it may no longer be valid.
    hub = Hub();
    if (!hub || !hub->SetPlayerInfor_Me_FromJson(m_JsonData.is_object() ? &m_JsonData : nullptr)) co_return;
    // Read in place: the member is the server's and may be large.
    if (const nlohmann::json* synched = Json::Member(m_JsonData, "level_synch_result"))
        if (std::optional<std::string> text = Json::AsString(*synched)) hub->SET_pMeLevelSynchedFromString(*text);
    // Saved after both the account data and the synch marks have been taken over, so the files
    // hold them together.
    hub->pMe->save_UserDataToXml();
    hub->pMe->new_save_UserLevelToXmlWithWorld();
    SVF_GetUserInforFromServer();
}

// --- Social data and rankings ----------------------------------------------------------------

void ServerGameController::SVF_GetUserInforFromServer() {
    // Once a request has been answered, bIsServerGameUserDone blocks further ones; a failed
    // request leaves it unset, and a later call tries again.
    if (!NetworkReachable() || bIsServerGameUserDone || !Hub()) return;
    StartCoroutine(IE_SVF_GetUserInforFromServer());
}

Routine ServerGameController::IE_SVF_GetUserInforFromServer() {
    WWWForm form = NewForm();
    form.AddField(F(&Configure::strField_INDEX_ID, "index_id"), Me()->iIndex_Id);
    // Taken before sending: the player may go on earning or spending during the wait, and the hub
    // receives these values along with the reply for comparison.
    ClientGameController::CorrectableValues sentWith = Hub()->CurrentCorrectableValues();
    addLogDirect("GetUserInforFromServer");
    auto www = Http::Post(strURL_GetUserInforFromServer, form);
    co_await WaitForOperation(www);
    if (!Answered(*www)) co_return;
    // Set before parsing, so any answer that passed Answered counts as done, whether or not it can
    // be read.
    bIsServerGameUserDone = true;
    addLogDirect("GetUserInforFromServer-OK");
    if (!ParseReply(www->text()) || !Hub()) co_return;
    Hub()->SetPlayerInfor_All_FromJson(m_JsonData, &sentWith);
}

// Neither callback runs when the request cannot be started; they report only on a request that
// went out.
void ServerGameController::SVF_GetTop10DayFromServer(Callback actSuccessLoad, Callback actFaileLoad) {
    if (!NetworkReachable() || !Hub()) return;
    StartCoroutine(IE_SVF_GetTop10(strURL_GetTop10_Day, 0, std::move(actSuccessLoad), std::move(actFaileLoad)));
}

void ServerGameController::SVF_GetTop10WeekFromServer(Callback actSuccessLoad, Callback actFaileLoad) {
    if (!NetworkReachable() || !Hub()) return;
    StartCoroutine(IE_SVF_GetTop10(strURL_GetTop10_Week, 1, std::move(actSuccessLoad), std::move(actFaileLoad)));
}

void ServerGameController::SVF_GetTopAllTimeFromServer(Callback actSuccessLoad, Callback actFaileLoad) {
    if (!NetworkReachable() || !Hub()) return;
    StartCoroutine(IE_SVF_GetTop10(strURL_GetTop10_AllTime, 2, std::move(actSuccessLoad), std::move(actFaileLoad)));
}

// The URL and callbacks are taken by value, because the coroutine outlives the call that started
// it and references could be left dangling.
Routine ServerGameController::IE_SVF_GetTop10(std::string url, int period, Callback actSuccessLoad, Callback actFaileLoad) {
    WWWForm form = NewForm();
    form.AddField(F(&Configure::strField_INDEX_ID, "index_id"), Me()->iIndex_Id);
    auto www = Http::Post(url, form);
    co_await WaitForOperation(www);
    // A body that is no ranking counts as a failed load: the screen can say so instead of waiting.
    if (!Answered(*www) || !ParseReply(www->text()) || !Hub()) {
        if (actFaileLoad) actFaileLoad();
        co_return;
    }
    // The period is 0 for day, 1 for week and 2 for all time. The hub takes the lists before the
    // success callback runs, since the ranking popup reads them from the hub inside that callback.
    if (period == 0) Hub()->ProgressData_Top10Day_FromJson(m_JsonData);
    if (period == 1) Hub()->ProgressData_Top10Week_FromJson(m_JsonData);
    if (period == 2) Hub()->ProgressData_Top10AllTime_FromJson(m_JsonData);
    if (actSuccessLoad) actSuccessLoad();
}

// --- Friends ---------------------------------------------------------------------------------

void ServerGameController::SVF_SendRequestFriendFromListAndReload() {
    if (!NetworkReachable() || !Hub() || Hub()->pList_UserAddFriends.empty()) return;
    // A second press while the queue is on its way would send every request twice.
    if (sendingFriendQueue_) return;
    StartCoroutine(IE_SVF_SendRequestFriendFromListAndReload());
}

Routine ServerGameController::IE_SVF_SendRequestFriendFromListAndReload() {
    // The destructor clears the flag on every way out of the coroutine, early co_return included.
    // Clearing it by hand would be easy to miss on one path, and the queue could then never be
    // sent again.
    struct Sending {
        bool& flag;
        explicit Sending(bool& f) : flag(f) { flag = true; }
        ~Sending() { flag = false; }
    } sending(sendingFriendQueue_);
    ClientGameController* hub = Hub();
    std::string ids;
    for (const PlayerBasicInfor& p : hub->pList_UserAddFriends) {
        // Builds a comma-separated list with no comma at the ends: ids 7, 12 and 30 give
        // "7,12,30".
        if (!ids.empty()) ids += ",";
        ids += std::to_string(p.iIndex_Id);
    }
    WWWForm form = NewForm();
    form.AddField(F(&Configure::strField_INDEX_ID, "index_id"), hub->pMe->iIndex_Id);
    form.AddField(F(&Configure::strField_LIST_FRIEND_INDEX_ID, "list_friend_index_id"), ids);
    auto www = Http::Post(strURL_SendRequestFriendFromListIDAndReload, form);
    co_await WaitForOperation(www);
    // A failed request leaves the queue as it was, so the player can press again.
    if (!Answered(*www) || !(hub = Hub())) co_return;
    // Emptied before parsing: once the server has answered, the queue counts as delivered, even if
    // the new lists cannot be read.
    hub->pList_UserAddFriends.clear();
    hub->pList_UserRecommend.clear();
    hub->pList_UserWaitForAccept.clear();
    if (!ParseReply(www->text())) co_return;
    using IdRule = ClientGameController::IdRule;
    using LevelScores = ClientGameController::LevelScores;
    hub->ReadPlayerList(m_JsonData, "ListUserRecommend", hub->pList_UserRecommend, IdRule::B, LevelScores::None, 10);
    hub->ReadPlayerList(m_JsonData, "ListUserWaitForAcceptFriends", hub->pList_UserWaitForAccept, IdRule::B,
                        LevelScores::None);
}

void ServerGameController::SVF_SendRequestFriendByID(int iFriend_index_id) {
    if (!NetworkReachable() || !Hub()) {
        Log::Info("Dont have internet");
        return;
    }
    StartCoroutine(IE_SVF_SendRequestFriendByID(iFriend_index_id));
}

Routine ServerGameController::IE_SVF_SendRequestFriendByID(int iFriend_index_id) {
    WWWForm form = NewForm();
    form.AddField(F(&Configure::strField_INDEX_ID, "index_id"), Me()->iIndex_Id);
    form.AddField(F(&Configure::strField_FRIEND_INDEX_ID, "friend_index_id"), iFriend_index_id);
    auto www = Http::Post(strURL_SendRequestFriendByID, form);
    co_await WaitForOperation(www);
    if (!Answered(*www) || !ParseReply(www->text())) co_return;
    std::string result = Json::GetString(m_JsonData, "result");
    std::string name = Json::GetString(m_JsonData, "name");
    strResultRequestFriendByID = TextOfRequestFriendResult(result, name);
    // The text stays in the member, but the event is raised only while the friends popup is open
    // to show it.
    if (!strResultRequestFriendByID.empty() && FriendsPopupOpen()) OnFriendRequestResult.Raise(strResultRequestFriendByID);
}

void ServerGameController::SVF_SendAcceptFriendFromID(int iFriendIndexId) {
    if (!NetworkReachable() || !HasAccount()) return;
    StartCoroutine(IE_SVF_SendAcceptFriendFromID(iFriendIndexId));
}

Routine ServerGameController::IE_SVF_SendAcceptFriendFromID(int iFriendIndexId) {
    WWWForm form = NewForm();
    form.AddField(F(&Configure::strField_INDEX_ID, "index_id"), Me()->iIndex_Id);
    form.AddField(F(&Configure::strField_FRIEND_INDEX_ID, "friend_index_id"), iFriendIndexId);
    auto www = Http::Post(strURL_SendAcceptFriendFromID, form);
    co_await WaitForOperation(www);
    if (!Answered(*www) || !ParseReply(www->text()) || !Hub()) co_return;
    // The hub's list is replaced before the event, so listeners that read it see the new friend.
    Hub()->SetPlayerInfor_FriendsList_FromJson(m_JsonData);
    if (FriendsPopupOpen()) OnUpdateFriendsList.Raise();
}

// --- Level results ---------------------------------------------------------------------------

void ServerGameController::SVF_PushLevelsComplete(int ilevels, int iScore) {
    if (!NetworkReachable() || !HasAccount()) return;
    StartCoroutine(IE_SVF_PushLevelsComplete(ilevels, iScore));
}

Routine ServerGameController::IE_SVF_PushLevelsComplete(int ilevels, int iScore) {
    PlayerUserInfor* me = Me();
    WWWForm form = NewForm();
    form.AddField(F(&Configure::strField_INDEX_ID, "index_id"), me->iIndex_Id);
    form.AddField(F(&Configure::strField_LEVEL, "level"), ilevels);
    form.AddField(F(&Configure::strField_SCORE, "score"), iScore);
    // The player's current totals travel with the single level's score, which keeps the server's
    // copy of stars, coins and boosters up to date.
    form.AddField(F(&Configure::strField_STAR, "star"), me->iStar);
    form.AddField(F(&Configure::strField_COIN, "coin"), me->iCoin);
    form.AddField(F(&Configure::strField_LEVEL_ACTIVE, "level_active"), me->iLevelActive);
    form.AddField(F(&Configure::strField_BOOSTER_VALUE, "booster_value"), me->stringBoosterCurrentValue());
    auto www = Http::Post(strURL_PushLevelsComplete, form);
    co_await WaitForOperation(www);
    // This reply is plain text and must be exactly "5011"; with any other body the level is not
    // marked as synchronised here.
    if (!Answered(*www) || www->text() != "5011" || !Hub()) co_return;
    // The setter takes text, so one level goes in as its number: level 37 as "37".
    Hub()->SET_pMeLevelSynchedFromString(std::to_string(ilevels));
}

void ServerGameController::SVF_PushLevelsNotSynch() {
    if (!NetworkReachable() || !HasAccount()) return;
    StartCoroutine(IE_SVF_PushLevelsNotSynch());
}

Routine ServerGameController::IE_SVF_PushLevelsNotSynch() {
    std::string levels = Hub()->GET_pMeJsonLevelsNotSynch();
    WWWForm form = NewForm();
    form.AddField(F(&Configure::strField_INDEX_ID, "index_id"), Me()->iIndex_Id);
    form.AddField(F(&Configure::strField_JSON_LEVELS, "json_levels"), levels.empty() ? "{}" : levels);
    auto www = Http::Post(strURL_PushLevelsNotSynch, form);
    co_await WaitForOperation(www);
    if (!Answered(*www) || !ParseReply(www->text()) || !Hub()) co_return;
    // Only what the server confirms in this member is marked; if it is missing, no level changes
    // its state.
    if (const nlohmann::json* synched = Json::Member(m_JsonData, "level_synch_result"))
        if (std::optional<std::string> text = Json::AsString(*synched)) Hub()->SET_pMeLevelSynchedFromString(*text);
}

// --- Account updates -------------------------------------------------------------------------

void ServerGameController::SVF_UpdateUserInfor_NameAndIcon() {
    // An early return leaves isUpdateUserInfor as it is, so a change made offline is still waiting
    // for the next call.
    if (!NetworkReachable() || !HasAccount() || !isUpdateUserInfor) return;
    // Cleared before sending, so a second call right after sends nothing.
    isUpdateUserInfor = false;
    // Raised before the request goes out, so the map shows the new name and avatar without waiting
    // for the server.
    if (SceneIs("2.MapScene")) OnRefreshMeCharacter.Raise();
    PlayerUserInfor* me = Me();
    WWWForm form = NewForm();
    form.AddField(F(&Configure::strField_INDEX_ID, "index_id"), me->iIndex_Id);
    form.AddField(F(&Configure::strField_NAME, "name"), me->strName);
    form.AddField(F(&Configure::strField_INDEX_ICON, "index_icon"), me->iIndex_Icon);
    StartCoroutine(IE_SVF_UpdateUserInfor(std::move(form)));
}

void ServerGameController::SVF_UpdateUserInfor_AllInforUser() {
    // Does not look at isUpdateUserInfor: each call sends the full profile, changed or not.
    if (!NetworkReachable() || !HasAccount()) return;
    PlayerUserInfor* me = Me();
    WWWForm form = NewForm();
    form.AddField(F(&Configure::strField_INDEX_ID, "index_id"), me->iIndex_Id);
    form.AddField(F(&Configure::strField_IMEI_ID, "imei_id"), me->strImei_Id);
    form.AddField(F(&Configure::strField_ID_FB, "id_fb"), me->strId_Fb());
    form.AddField(F(&Configure::strField_NAME, "name"), me->strName);
    form.AddField(F(&Configure::strField_LEVEL_ACTIVE, "level_active"), me->iLevelActive);
    form.AddField(F(&Configure::strField_STAR, "star"), me->iStar);
    form.AddField(F(&Configure::strField_COIN, "coin"), me->iCoin);
    form.AddField(F(&Configure::strField_INDEX_ICON, "index_icon"), me->iIndex_Icon);
    form.AddField(F(&Configure::strField_BOOSTER_VALUE, "booster_value"), me->stringBoosterCurrentValue());
    StartCoroutine(IE_SVF_UpdateUserInfor(std::move(form)));
}

void ServerGameController::SVF_UpdateUserInfor_LevelStar() {
    if (!NetworkReachable() || !Me()) return;
    PlayerUserInfor* me = Me();
    WWWForm form = NewForm();
    form.AddField(F(&Configure::strField_INDEX_ID, "index_id"), me->iIndex_Id);
    form.AddField(F(&Configure::strField_LEVEL, "level"), me->iLevelActive);
    form.AddField(F(&Configure::strField_STAR, "star"), me->iStar);
    StartCoroutine(IE_SVF_UpdateUserInfor(std::move(form)));
}

// Owns its form by value, since the caller's local form is gone by the time the request finishes.
Routine ServerGameController::IE_SVF_UpdateUserInfor(WWWForm form) {
    auto www = Http::Post(strURL_UpdateUserInfor, form);
    co_await WaitForOperation(www);  // the server's answer is not used
}

// --- Facebook link and the local-versus-cloud choice -----------------------------------------

void ServerGameController::SVF_UpdateUserInfor_FbIdAndSynch() {
    if (!NetworkReachable() || !Me()) return;
    StartCoroutine(IE_SVF_UpdateUserInfor_FbIdAndSynch());
}

Routine ServerGameController::IE_SVF_UpdateUserInfor_FbIdAndSynch() {
    PlayerUserInfor* me = Me();
    WWWForm form = NewForm();
    form.AddField(F(&Configure::strField_INDEX_ID, "index_id"), me->iIndex_Id);
    form.AddField(F(&Configure::strField_IMEI_ID, "imei_id"), me->strImei_Id);
    form.AddField(F(&Configure::strField_ID_FB, "id_fb"), me->strId_Fb());
    form.AddField(F(&Configure::strField_NAME, "name"), me->strName);
    auto www = Http::Post(strURL_UpdateFbIdAndSynch, form);
    co_await WaitForOperation(www);
    if (!Answered(*www) || !ParseReply(www->text()) || !Hub()) co_return;
    const nlohmann::json* codeMember = Json::Member(m_JsonData, "code");
    // The code is turned into text and searched, not compared: dumping a JSON string leaves its
    // quotes in place, so "5011.1" would not be equal to the bare code.
    std::string code = codeMember ? Json::Dump(*codeMember) : std::string();
    // The code decides what follows: 5011.0 needs no action, 5011.1 shows the notification on the
    // home screen, and 5011.2 brings a cloud copy for the player to choose. Any other code is
    // ignored.
    if (code.find("5011.0") != std::string::npos) co_return;
    if (code.find("5011.1") != std::string::npos) {
        NotifyOnHome();
        co_return;
    }
    if (code.find("5011.2") != std::string::npos) {
        // Off the home screen the cloud copy stays filled for later and no popup opens; without a
        // usable copy there is nothing to choose between.
        if (Hub()->SetPlayerInfor_ServerDataUser_FromJson(m_JsonData) && SceneIs("1.HomeScene"))
            OnShowConflictPopup.Raise();
    }
}

void ServerGameController::SVF_UserChooseDataToUpdateFb_KeepLocal() {
    if (!NetworkReachable() || !Me()) return;
    ClientGameController* hub = Hub();
    PlayerUserInfor* me = Me();
    WWWForm form = NewForm();
    form.AddField("local_index_id", me->iIndex_Id);
    // An id of 0 is sent when no cloud copy is held.
    form.AddField("cloud_index_id", hub->pServerDataUser ? hub->pServerDataUser->iIndex_Id : 0);
    form.AddField(F(&Configure::strField_ID_FB, "id_fb"), me->strId_Fb());
    form.AddField(F(&Configure::strField_NAME, "name"), me->strName);
    form.AddField("user_choose", "keep_local");
    // Expects 5011.0 as confirmation, while the cloud choice expects 5011.1. The shared coroutine
    // also tells the two choices apart by this code.
    StartCoroutine(IE_SVF_UserChooseDataToUpdateFb(std::move(form), "5011.0"));
}

void ServerGameController::SVF_UserChooseDataToUpdateFb_UseCloud() {
    if (!NetworkReachable() || !Me()) return;
    ClientGameController* hub = Hub();
    PlayerUserInfor* me = Me();
    WWWForm form = NewForm();
    form.AddField("local_index_id", me->iIndex_Id);
    form.AddField("cloud_index_id", hub->pServerDataUser ? hub->pServerDataUser->iIndex_Id : 0);
    form.AddField(F(&Configure::strField_ID_FB, "id_fb"), me->strId_Fb());
    form.AddField(F(&Configure::strField_NAME, "name"), me->strName);
    // Unlike the choice to keep local data, this one also sends the local level, stars, coins and
    // boosters.
    form.AddField(F(&Configure::strField_LEVEL_ACTIVE, "level_active"), me->iLevelActive);
    form.AddField(F(&Configure::strField_STAR, "star"), me->iStar);
    form.AddField(F(&Configure::strField_COIN, "coin"), me->iCoin);
    form.AddField(F(&Configure::strField_BOOSTER_VALUE, "booster_value"), me->stringBoosterCurrentValue());
    form.AddField("user_choose", "use_cloud");
    StartCoroutine(IE_SVF_UserChooseDataToUpdateFb(std::move(form), "5011.1"));
}

Routine ServerGameController::IE_SVF_UserChooseDataToUpdateFb(WWWForm form, std::string expectedCode) {
    auto www = Http::Post(strURL_UserChooseDataToUpdateFb, form);
    co_await WaitForOperation(www);
    if (!Answered(*www) || !ParseReply(www->text()) || !Hub()) co_return;
    const nlohmann::json* codeMember = Json::Member(m_JsonData, "code");
    std::string code = codeMember ? Json::Dump(*codeMember) : std::string();
    // Without the expected confirmation nothing more happens: no levels are pushed and no
    // notification is shown.
    if (code.find(expectedCode) == std::string::npos) co_return;
    // After the cloud choice, local levels the server does not have yet are pushed as a separate
    // request. The notification below does not wait for its answer.
    if (expectedCode == "5011.1" && !Hub()->GET_pMeJsonLevelsNotSynch().empty()) SVF_PushLevelsNotSynch();
    NotifyOnHome();
}
