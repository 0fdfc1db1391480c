// The account start step: what to read, write and send at start from three facts (is there a
// user data file, is the network reachable, was the account ever created on the server), and its
// repeat on each switch to online until it has once found the network.
#include "online/ServerGameController.h"

#include <algorithm>

#include "data/Configure.h"
#include "data/GameData.h"
#include "data/PlayerUserInfor.h"
#include "data/XMLParser.h"
#include "online/StartupObjects.h"
#include "platform/sys/Device.h"
#include "platform/sys/Json.h"
#include "platform/sys/Log.h"
#include "platform/sys/Prefs.h"

namespace {

bool DebugLog() { return Configure::instance && Configure::instance->SHOW_DEBUG_LOG; }

void DebugLine(std::string_view line) {
    if (DebugLog()) Log::Debug(line);
}

bool SaveFileExists(const PlayerUserInfor& me, const std::string& file) {
    return XMLParser::FileExistsInDirectory(file, me.names.strXML_PathToSave, me.names.bIsEncryp);
}

}  // namespace

void ServerGameController::Start() {
    DebugLine("=================== CALL INIT SERVER 1 =======================");
    // A scene that made the client by hand still gets its level pushes.
    if (GameData::link == nullptr) LinkProgressToOnline();
    PlayerUserInfor* me = Me();
    if (me != nullptr && SaveFileExists(*me, me->names.strXML_UserLevelsScore)) me->convertDataFromOldUser();
    if (!bIsServerOnline) InitServerGame();
}

void ServerGameController::RefreshServer() {
    DebugLine("=================== CALL INIT SERVER 2 =======================");
    if (!bIsServerOnline) InitServerGame();
}

Routine ServerGameController::IEInitServerGame(float fTimeDelay) {
    co_await WaitForSeconds{fTimeDelay};
    if (!bIsServerOnline) InitServerGame();
}

void ServerGameController::InitServerGame() {
    DebugLine("=================== CALL INIT SERVER =======================");
    ClientGameController* hub = Hub();
    if (hub == nullptr || !hub->pMe) {
        Log::Warning("Account start skipped: the client data hub has no player record");
        return;
    }
    PlayerUserInfor& me = *hub->pMe;
    // The record is the device's own account; the server finds it again by this id.
    if (me.strImei_Id.empty()) me.strImei_Id = Device::Instance().DeviceUniqueIdentifier();

    // A file that exists but can not be read has been set aside by the reader: it counts as no
    // file, so a reachable server restores the account by the device id instead of a fresh one.
    bool hasFile = false;
    if (SaveFileExists(me, me.names.strXML_UserData)) {
        DebugLine("--------------------> Call from here 2");
        hasFile = me.new_readUserData(false);
    }
    const bool online = NetworkReachable();

    if (!hasFile && !online) {
        DebugLine("==========>>> File not Exist => Have not internet");
        hub->SetPlayerInfor_Me_FromJson(nullptr);
        if (!me.save_UserDataToXml() || !me.new_save_UserLevelToXmlWithWorld())
            Log::Warning("Default save files could not be written; the progress stays in memory");
        return;
    }
    if (!hasFile) {
        DebugLine("==========>>> File not Exist => Have internet");
        bIsServerOnline = true;
        StartCoroutine(IECreateAccount(false));
        return;
    }
    if (!online) {
        DebugLine("==========>>> File Exist => Have not internet");
        return;
    }
    // A file that says "created" but holds no id could never push again: create it once more.
    if (me.bIsCreateOnServer && me.iIndex_Id > 0) {
        DebugLine("==========>>> File Exist => Have internet => IsCreateOnServer true");
        bIsServerOnline = true;
        SVF_GetUserInforFromServer();
        if (!hub->GET_pMeJsonLevelsNotSynch().empty()) SVF_PushLevelsNotSynch();
        return;
    }
    DebugLine("==========>>> File Exist => Have internet => IsCreateOnServer false");
    if (DebugLog()) Log::Debug("___JSON Levels: " + hub->GET_pMeJsonLevelsNotSynch());
    bIsServerOnline = true;
    StartCoroutine(IECreateAccount(true));
}

// An account creation that failed (no reply, "404", or a reply without an account) leaves the run
// offline, so the next switch to online tries again instead of never synchronising this run.
Routine ServerGameController::IECreateAccount(bool withProgress) {
    Routine create = withProgress ? IE_SVF_CreateUser_PushLevelData() : IE_SVF_CreateUser();
    co_await create;
    PlayerUserInfor* me = Me();
    if (me == nullptr || !me->bIsCreateOnServer || me->iIndex_Id <= 0) bIsServerOnline = false;
}

// --- The oldest save generation (a JSON summary in the preferences) ------------------------------

bool ServerGameController::CheckAndConvertOldJsonDataToXmlData() {
    ClientGameController* hub = Hub();
    const std::string firstKey = Configure::instance ? Configure::instance->KEY_OPEN_APP_FIRST_TIME
                                                     : std::string("FirstTimeOpenApp_GameServer100");
    const std::string meKey = Configure::instance ? Configure::instance->KEY_JSON_PLAYERINFOR_ME
                                                  : std::string("JsonPlayerInforMe");
    std::string stored = Prefs::GetString(meKey);
    if (hub == nullptr || !hub->pMe || Prefs::GetString(firstKey).empty() || stored.empty()) {
        Log::Debug("--------------------> Call from here 4");
        return false;
    }
    // The summary holds the player's whole progress; only its size goes to the log.
    Log::Debug("DATAAAAAAAAA: " + std::to_string(stored.size()) + " bytes");
    std::optional<nlohmann::json> doc = Json::Parse(stored);
    if (!doc || !doc->is_object()) {
        Log::Warning("Old player summary is not a JSON object; kept for a later version");
        return false;
    }
    const nlohmann::json& d = *doc;
    PlayerUserInfor& me = *hub->pMe;
    const int maxLevel = Configure::MAX_LEVEL;
    auto sized = [&](auto& arr) {
        if (arr.size() < static_cast<std::size_t>(maxLevel)) arr.resize(maxLevel, 0);
    };
    sized(me.arrLevelScore);
    sized(me.arrStar);
    sized(me.arrBonusMark);
    sized(me.arrSynchMark);

    auto number = [&](const char* key, long long lo, long long hi) {
        const nlohmann::json* m = Json::Member(d, key);
        long long v = m ? Json::AsInt64(*m).value_or(0) : 0;
        return static_cast<int>(std::clamp(v, lo, hi));
    };
    me.iIndex_Id = number("index_id", 0, INT32_MAX);
    me.bIsCreateOnServer = me.iIndex_Id != 0;
    std::string idFb = Json::GetString(d, "id_fb");
    if (idFb.size() >= 2 && idFb.front() == '"' && idFb.back() == '"') idFb = idFb.substr(1, idFb.size() - 2);
    me.strId_Fb(idFb.empty() ? std::string(PlayerUserInfor::NO_FACEBOOK_ID) : idFb);
    me.strName = Json::GetString(d, "name");
    me.iLevelActive = number("level", 0, maxLevel);
    me.iStar = number("star", 0, INT32_MAX);
    me.iCoin = number("coin", 0, INT32_MAX);
    me.iIndex_Icon = hub->CheckedAvatarNumber(number("index_icon", INT32_MIN, INT32_MAX));
    Log::Debug("ClientGameController.Instance.pMe.iIndex_Icon = " + std::to_string(me.iIndex_Icon));
    hub->SET_AvatarFor_Me();

    std::string levelScore = Json::GetString(d, "level_score");
    if (!levelScore.empty()) {
        std::vector<int> scores;
        if (ClientGameController::CountElementOfStringArr(levelScore) < maxLevel) {
            Log::Debug("===> LEVEL SCORE 2: " + std::to_string(levelScore.size()) + " characters");
            scores = ClientGameController::StringLevel2Array(levelScore);
        } else {
            Log::Debug("===> LEVEL SCORE 1: " + std::to_string(levelScore.size()) + " characters");
            scores = ClientGameController::StringLevel2Array_ForMoreMax(levelScore);
        }
        // Always the full level space, whatever the old text held.
        scores.resize(maxLevel, 0);
        for (int& s : scores) s = std::max(s, 0);
        me.arrLevelScore = std::move(scores);
    }

    std::string cookie = Prefs::GetString(Configure::KEY_COOKIE_DATA);
    if (!cookie.empty()) {
        Log::Debug("=====> KEY_COOKIE_DATA: " + std::to_string(cookie.size()) + " bytes");
        std::optional<nlohmann::json> c = Json::Parse(cookie);
        if (c && c->is_object()) {
            auto count = [&](const std::string& key, int& field) {
                if (const nlohmann::json* m = Json::Member(*c, key))
                    field = static_cast<int>(std::clamp<long long>(Json::AsInt64(*m).value_or(field), 0, INT32_MAX));
            };
            count(Configure::single_breaker, me.singleBreaker);
            count(Configure::row_breaker, me.rowBreaker);
            count(Configure::column_breaker, me.columnBreaker);
            count(Configure::rainbow_breaker, me.rainbowBreaker);
            count(Configure::oven_breaker, me.ovenBreaker);
            count(Configure::begin_five_moves, me.beginFiveMoves);
            count(Configure::begin_rainbow, me.beginRainbow);
            count(Configure::begin_bomb_breaker, me.beginBombBreaker);
            const nlohmann::json* stats = Json::Member(*c, Configure::level_statistics);
            if (stats && stats->is_array()) {
                for (const nlohmann::json& e : *stats) {
                    const nlohmann::json* n = Json::Member(e, Configure::level_number);
                    const nlohmann::json* s = Json::Member(e, Configure::level_star);
                    std::optional<std::int64_t> level = n ? Json::AsInt64(*n) : std::nullopt;
                    std::optional<std::int64_t> star = s ? Json::AsInt64(*s) : std::nullopt;
                    if (!level || !star || *level < 1 || *level > maxLevel) continue;
                    int k = static_cast<int>(*level - 1);
                    me.arrStar[k] = static_cast<std::uint8_t>(std::clamp<std::int64_t>(*star, 0, 3));
                    me.arrSynchMark[k] = 0;
                    if (*star >= 3) me.arrBonusMark[k] = 1;
                }
            }
        } else {
            Log::Warning("Old booster data is not a JSON object; boosters kept");
        }
    }

    // Written before the old keys go, so a failed write leaves the old data to convert again.
    if (!me.save_AllData_pMe()) {
        Log::Warning("Converted save could not be written; the old data is kept");
        return false;
    }
    StartCoroutine(IERequestServerConvert());
    Prefs::DeleteKey(meKey);
    Prefs::DeleteKey(Configure::KEY_COOKIE_DATA);
    Prefs::DeleteKey(firstKey);
    Prefs::Save();
    Log::Debug("--------------------> Call from here 3");
    return true;
}

Routine ServerGameController::IERequestServerConvert() {
    SVF_UpdateUserInfor_AllInforUser();
    co_await NextFrame{};
    if (Hub() && !Hub()->GET_pMeJsonLevelsNotSynch().empty()) SVF_PushLevelsNotSynch();
    co_await NextFrame{};
    SVF_GetUserInforFromServer();
}
