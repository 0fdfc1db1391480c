/*
 * Holds what the client knows of the online world: the player's own record, and friend, request
 * and ranking lists filled from server replies. Replies pass through ReadPlayerList and
 * ReadPlayer, which clamp numbers and fill in defaults. Corrections to the player's own record
 * take another path, which gives way to newer local changes and ends in a save. Awake has to run
 * first, as it creates the record and sets Instance, through which the record's link calls back.
 * The rest turns scores into stars, using a table cached between calls, and converts comma lists.
 */
#include "online/ClientGameController.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <cctype>
#include <cstdint>

#include "board/LevelStarTable.h"
#include "data/PlayerUserInfor.h"
#include "online/FriendButtonNotif.h"
#include "online/ServerGameController.h"
#include "platform/render/Sprites.h"
#include "platform/core/GameObject.h"
#include "platform/sys/Json.h"
#include "platform/sys/Log.h"
#include "platform/sys/Resources.h"

Ref<ClientGameController> ClientGameController::Instance;
Event<> ClientGameController::OnChangeAvatar;

namespace {

// The highest level a player can have, and the exclusive limit for level indexes counted from 0,
// which run from 0 to 3999.
constexpr int kMaxLevel = 4000;
// Counted from 1 like all avatar numbers, so it picks element 11 of the picture list.
constexpr int kDefaultAvatar = 12;
// Avatar numbers the game ships when no scene has set the pictures (headless runs).
constexpr int kShippedAvatars = 20;

}  // namespace

// The record's link back to the online side.
class ClientGameControllerLink : public PlayerUserInforLink {
public:
    // The link looks the hub up at each call instead of keeping a pointer, so a record that
    // outlives the hub calls nothing, and the record of a duplicate hub reaches the surviving one.
    void SET_AvatarFor_Me(PlayerUserInfor&) override {
        if (ClientGameController::Instance) ClientGameController::Instance->SET_AvatarFor_Me();
    }
    // Without a server controller the update is dropped; nothing here queues it for later.
    void SVF_UpdateUserInfor_FbIdAndSynch(PlayerUserInfor&) override {
        if (ServerGameController::Instance) ServerGameController::Instance->SVF_UpdateUserInfor_FbIdAndSynch();
    }
    void SVF_UpdateUserInfor_AllInforUser(PlayerUserInfor&) override {
        if (ServerGameController::Instance) ServerGameController::Instance->SVF_UpdateUserInfor_AllInforUser();
    }
};

// The first copy to wake claims Instance and survives scene changes; a later copy marks its object
// for destruction.
void ClientGameController::Awake() {
    if (!Instance) {
        Instance = this;
        isInstance_ = true;
        DontDestroyOnLoad(gameObject());
    } else {
        // The method goes on to fill this object's fields after the call, so it depends on Destroy
        // not freeing the object on the spot.
        Destroy(gameObject());
    }
    // Both copies set up their own fields, as the scene's copy may be read before it goes.
    pMe = std::make_shared<PlayerUserInfor>(SaveFileNames{}, std::make_shared<ClientGameControllerLink>());
    pMe->iMusic = pMe->MusicSetting();
    pMe->iSound = pMe->SoundSetting();
    pMe->save_MusicSoundSetting();
    SET_AvatarFor_Me();  // the default avatar until the save says otherwise
    // SetPlayerInfor_All_FromJson appends to its lists without clearing them, so they have to
    // start out empty.
    for (auto* list : {&pList_UserFriends, &pList_UserFriends_5RandomActive, &pList_UserRecommend,
                       &pList_UserWaitForAccept, &pList_UserAddFriends, &pList_UserTop10Level_Day,
                       &pList_UserTop10Star_Day, &pList_UserTop10Coin_Day, &pList_UserTop10Level_Week,
                       &pList_UserTop10Star_Week, &pList_UserTop10Coin_Week, &pList_UserTop10Level_AllTime,
                       &pList_UserTop10Star_AllTime, &pList_UserTop10Coin_AllTime})
        list->clear();
}

void ClientGameController::OnDestroy() {
    // A duplicate that goes away must not clear the pointer to the surviving hub.
    if (isInstance_ && Instance.get() == this) Instance = nullptr;
}

// An absent member and one that is no whole number look the same to the caller. ReadPlayer relies
// on this to skip a score entry that lacks either half.
std::optional<std::int64_t> ClientGameController::OptInt(const json& object, std::string_view key) {
    const json* m = Json::Member(object, key);
    if (m == nullptr) return std::nullopt;
    return Json::AsInt64(*m);
}

std::optional<std::string> ClientGameController::RawText(const json& object, std::string_view key) {
    const json* m = Json::Member(object, key);
    if (m == nullptr || m->is_null()) return std::nullopt;
    std::optional<std::string> text = Json::AsString(*m);
    // Takes off one pair of enclosing quotes, so "Ann" with its quotes becomes Ann. The size test
    // matters for a text that is a single quote: it is both front and back, and size() - 2 would
    // wrap around.
    if (text && text->size() >= 2 && text->front() == '"' && text->back() == '"') *text = text->substr(1, text->size() - 2);
    return text;
}

// Both limits must fit an int, or the cast could change the value. With limits 0 and 4000, a level
// of 5000 becomes 4000 and -3 becomes 0.
int ClientGameController::ClampInt(long long v, long long lo, long long hi) { return static_cast<int>(std::clamp(v, lo, hi)); }

// --- Other players ---------------------------------------------------------------------------

int ClientGameController::CheckedAvatarNumber(long long indexIcon) const {
    long long count = arrSpriteAvatarOffline.empty() ? kShippedAvatars : static_cast<long long>(arrSpriteAvatarOffline.size());
    // With 20 pictures, 0 and 21 both turn into 12. With only 5 pictures the default would itself
    // be out of range, so the minimum gives 5.
    if (indexIcon < 1 || indexIcon > count) return std::min<long long>(kDefaultAvatar, count);
    return static_cast<int>(indexIcon);
}

std::shared_ptr<Sprite> ClientGameController::AvatarSprite(int indexIcon) const {
    // Tested before the subtraction, since 0 - 1 cast to size_t would become a huge index.
    if (indexIcon < 1) return nullptr;
    return Sprites::Pick(arrSpriteAvatarOffline, arrAvatarNamesOffline, static_cast<std::size_t>(indexIcon - 1));
}

// Builds a complete record from one entry. A missing or out-of-range field gets a default or a
// limit and does not reject the player.
PlayerBasicInfor ClientGameController::ReadPlayer(const json& entry, IdRule rule, LevelScores scores) const {
    PlayerBasicInfor p;
    p.iIndex_Id = ClampInt(NumberOr0(entry, "index_id"), INT32_MIN, INT32_MAX);
    p.strName = RawText(entry, "name").value_or("");
    // This clamp also bounds the score array below, which is sized from the level: whatever number
    // the reply holds, it gets at most 4001 slots.
    p.iLevelActive = ClampInt(NumberOr0(entry, "level"), 0, kMaxLevel);
    p.iStar = ClampInt(NumberOr0(entry, "star"), 0, INT32_MAX);
    p.iCoin = ClampInt(NumberOr0(entry, "coin"), 0, INT32_MAX);
    long long icon = NumberOr0(entry, "index_icon");
    p.iIndex_Icon = CheckedAvatarNumber(icon);
    if (icon != p.iIndex_Icon) Log::Debug("Player " + std::to_string(p.iIndex_Id) + ": avatar number out of range");

    std::optional<std::string> idFb = RawText(entry, "id_fb");
    // Rule A replaces an absent or empty id with the NO_FACEBOOK_ID constant, while rule B leaves
    // it empty. Code that tests a player for a Facebook account has to know which rule filled the
    // list.
    if (rule == IdRule::A) {
        p.strId_Fb = (!idFb || idFb->empty()) ? std::string(PlayerUserInfor::NO_FACEBOOK_ID) : *idFb;
    } else {
        p.strId_Fb = idFb.value_or("");
    }
    p.spriteAvata = AvatarSprite(p.iIndex_Icon);

    if (scores != LevelScores::None) {
        // Slot n belongs to level n, hence the extra slot: a player at level 3 gets slots 0 to 3.
        // The fill value is what a level without a score entry keeps, 0 or -1 depending on the
        // mode.
        p.arrLevelScore.assign(p.iLevelActive + 1, scores == LevelScores::MissingAsZero ? 0 : -1);
        const json* list = Json::Member(entry, "level_score");
        if (list != nullptr && list->is_array()) {
            for (const json& e : *list) {
                std::optional<std::int64_t> level = OptInt(e, "level"), score = OptInt(e, "score");
                // Element 0 holds no level; a level past the player's progress has no slot.
                if (!level || !score || *level < 1 || *level >= static_cast<std::int64_t>(p.arrLevelScore.size()) || *score < 0)
                    continue;
                // When a level is listed twice, the later score wins.
                p.arrLevelScore[*level] = ClampInt(*score, 0, INT32_MAX);
            }
        }
    }
    return p;
}

// Appends without clearing, so replacing a list is the caller's job. A member that is missing or
// no array leaves the list as it was.
void ClientGameController::ReadPlayerList(const json& reply, std::string_view member, std::vector<PlayerBasicInfor>& into,
                                          IdRule rule, LevelScores scores, std::size_t limit) const {
    const json* list = Json::Member(reply, member);
    if (list == nullptr || !list->is_array()) return;
    std::size_t taken = 0;
    for (const json& entry : *list) {
        if (taken >= limit) break;
        // Skipped entries do not use up the limit: with a limit of 10, two stray numbers followed
        // by twelve objects still give ten players.
        if (!entry.is_object()) continue;
        into.push_back(ReadPlayer(entry, rule, scores));
        ++taken;
    }
}

// Reads the lists and ranks, then the server's corrections to the player's own record, then saves.
// sentWith holds the player's values from when the request left; null means there is nothing to
// compare with, and no correction is held back as outdated.
void ClientGameController::SetPlayerInfor_All_FromJson(const json& pData, const CorrectableValues* sentWith) {
    if (!pData.is_object()) return;
    ReadPlayerList(pData, "ListUserRecommend", pList_UserRecommend, IdRule::A, LevelScores::None, 10);
    const json* friends = Json::Member(pData, "ListUserFriends");
    std::size_t before = pList_UserFriends.size();
    ReadPlayerList(pData, "ListUserFriends", pList_UserFriends, IdRule::A, LevelScores::MissingAsZero);
    // The second half covers an array whose entries were all skipped: the server did list friends,
    // so the random five are not read in their place.
    bool listedFriends = pList_UserFriends.size() > before || (friends && friends->is_array() && !friends->empty());
    if (!listedFriends)
        ReadPlayerList(pData, "ListUserFriends_5RandomActive", pList_UserFriends_5RandomActive, IdRule::B,
                       LevelScores::MissingAsUnplayed);
    ReadPlayerList(pData, "ListUserWaitForAcceptFriends", pList_UserWaitForAccept, IdRule::A, LevelScores::None);
    // The members without a suffix go into the day lists, the same ones
    // ProgressData_Top10Day_FromJson fills.
    ReadPlayerList(pData, "ListUserTopLevel", pList_UserTop10Level_Day, IdRule::A, LevelScores::None);
    ReadPlayerList(pData, "ListUserTopStar", pList_UserTop10Star_Day, IdRule::A, LevelScores::None);
    ReadPlayerList(pData, "ListUserTopCoin", pList_UserTop10Coin_Day, IdRule::A, LevelScores::None);
    m_iUserLevelRank_Day = ClampInt(NumberOr0(pData, "UserLevelRank"), 0, INT32_MAX);
    m_iUserStarRank_Day = ClampInt(NumberOr0(pData, "UserStarRank"), 0, INT32_MAX);
    m_iUserCoinRank_Day = ClampInt(NumberOr0(pData, "UserCoinRank"), 0, INT32_MAX);

    const json* change = Json::Member(pData, "InforUserChange");
    if (change != nullptr && change->is_object() && pMe) {
        const char* reply = "Server correction";
        // Taken before any correction is applied, so the comparison sees the player's own values
        // and not ones this reply has just set.
        CorrectableValues now = CurrentCorrectableValues();
        // A value the player changed since the request went out is newer than the server's.
        auto untouched = [&](auto CorrectableValues::*field) { return sentWith == nullptr || sentWith->*field == now.*field; };
        ReplyProgress progress = ReadReplyProgress(*change, reply);
        // If the request left with 120 coins and the player now has 90, the coin correction is
        // dropped, while an unchanged level or star count is still corrected.
        if (!untouched(&CorrectableValues::level)) progress.level.reset();
        if (!untouched(&CorrectableValues::star)) progress.star.reset();
        if (!untouched(&CorrectableValues::coin)) progress.coin.reset();
        ApplyReplyProgress(progress, reply);
        if (Given(*change, "name") && untouched(&CorrectableValues::name)) {
            std::string name = RawText(*change, "name").value_or("");
            // An empty name in the reply never wipes the player's own.
            if (!name.empty() && name != pMe->strName) {
                Log::Info(std::string(reply) + ": name changed");
                pMe->strName = std::move(name);
            }
        }
        std::optional<int> icon = WholeInRange(*change, "index_icon", 1, INT32_MAX, reply);
        // CheckedAvatarNumber gives its argument back only when that number is in range. An
        // unknown avatar is ignored here, where ReadPlayer would put the default in.
        if (icon && CheckedAvatarNumber(*icon) == *icon && *icon != pMe->iIndex_Icon &&
            untouched(&CorrectableValues::indexIcon)) {
            Log::Info(std::string(reply) + ": avatar " + std::to_string(pMe->iIndex_Icon) + " -> " + std::to_string(*icon));
            pMe->iIndex_Icon = *icon;
        }
        if (Given(*change, "booster_value") && untouched(&CorrectableValues::boosterValue))
            ApplyReplyBoosters(RawText(*change, "booster_value").value_or(""), reply);
    }
    // Runs for an object reply even when it held no correction. A failed save is only logged, and
    // the new values stay in memory.
    if (pMe && !pMe->save_AllData_pMe()) Log::Warning("User info read but the save files could not be written");
}

namespace {

// Pointers to members let one reader serve the day, week and all-time rankings. The suffix is
// added to the name of each reply member, as in "ListUserTopLevel_Week".
struct TopLists {
    const char* suffix;
    std::vector<PlayerBasicInfor> ClientGameController::*level;
    std::vector<PlayerBasicInfor> ClientGameController::*star;
    std::vector<PlayerBasicInfor> ClientGameController::*coin;
    int ClientGameController::*levelRank;
    int ClientGameController::*starRank;
    int ClientGameController::*coinRank;
};

// Zero stands for no rank: a missing, unreadable or negative number ends up there too, and one too
// large for an int is cut to the maximum.
int RankOf(const nlohmann::json& reply, const std::string& key) {
    const nlohmann::json* m = Json::Member(reply, key);
    std::optional<std::int64_t> n = m ? Json::AsInt64(*m) : std::nullopt;
    return n && *n > 0 ? static_cast<int>(std::min<std::int64_t>(*n, INT32_MAX)) : 0;
}

// A reply that is no object keeps the old rankings. Any object replaces them, so a list whose
// member is missing ends up empty and its rank becomes 0 when that is missing too.
void ReadTop10(ClientGameController& hub, const nlohmann::json& pData, const TopLists& t) {
    if (!pData.is_object()) return;
    std::string s = t.suffix;
    for (auto [member, list] : {std::pair{"ListUserTopLevel" + s, t.level}, std::pair{"ListUserTopStar" + s, t.star},
                                std::pair{"ListUserTopCoin" + s, t.coin}}) {
        (hub.*list).clear();
        hub.ReadPlayerList(pData, member, hub.*list, ClientGameController::IdRule::B,
                           ClientGameController::LevelScores::None);
    }
    hub.*t.levelRank = RankOf(pData, "UserLevelRank" + s);
    hub.*t.starRank = RankOf(pData, "UserStarRank" + s);
    hub.*t.coinRank = RankOf(pData, "UserCoinRank" + s);
}

}  // namespace

// Replaces the day rankings, where the full reply appends to them, and reads ids by rule B instead
// of A.
void ClientGameController::ProgressData_Top10Day_FromJson(const json& pData) {
    ReadTop10(*this, pData,
              {"_Day", &ClientGameController::pList_UserTop10Level_Day, &ClientGameController::pList_UserTop10Star_Day,
               &ClientGameController::pList_UserTop10Coin_Day, &ClientGameController::m_iUserLevelRank_Day,
               &ClientGameController::m_iUserStarRank_Day, &ClientGameController::m_iUserCoinRank_Day});
}

void ClientGameController::ProgressData_Top10Week_FromJson(const json& pData) {
    ReadTop10(*this, pData,
              {"_Week", &ClientGameController::pList_UserTop10Level_Week, &ClientGameController::pList_UserTop10Star_Week,
               &ClientGameController::pList_UserTop10Coin_Week, &ClientGameController::m_iUserLevelRank_Week,
               &ClientGameController::m_iUserStarRank_Week, &ClientGameController::m_iUserCoinRank_Week});
}

void ClientGameController::ProgressData_Top10AllTime_FromJson(const json& pData) {
    ReadTop10(*this, pData,
              {"_AllTime", &ClientGameController::pList_UserTop10Level_AllTime,
               &ClientGameController::pList_UserTop10Star_AllTime, &ClientGameController::pList_UserTop10Coin_AllTime,
               &ClientGameController::m_iUserLevelRank_AllTime, &ClientGameController::m_iUserStarRank_AllTime,
               &ClientGameController::m_iUserCoinRank_AllTime});
}

// Reads into a temporary list and then merges by id. Friends the reply leaves out stay listed,
// since nothing is removed here.
void ClientGameController::SetPlayerInfor_FriendsList_FromJson(const json& pData) {
    std::vector<PlayerBasicInfor> added;
    ReadPlayerList(pData, "ListUserFriends", added, IdRule::A, LevelScores::MissingAsZero);
    // The server may send the whole list back: a friend already listed is refreshed, not doubled.
    for (PlayerBasicInfor& f : added) {
        // The search also covers friends added earlier in this loop, so an id repeated within one
        // reply gives one entry, holding the later data.
        auto same = std::find_if(pList_UserFriends.begin(), pList_UserFriends.end(),
                                 [&](const PlayerBasicInfor& o) { return o.iIndex_Id == f.iIndex_Id; });
        if (same != pList_UserFriends.end()) {
            *same = std::move(f);
        } else {
            pList_UserFriends.push_back(std::move(f));
        }
    }
}

// True means pServerDataUser holds a new copy. On false the earlier one is left in place, so the
// caller should go by the result and not by the pointer.
bool ClientGameController::SetPlayerInfor_ServerDataUser_FromJson(const json& pData) {
    const char* reply = "Conflict reply";
    const json* data = Json::Member(pData, "server_data");
    std::optional<int> id = data ? WholeInRange(*data, "index_id", 1, INT32_MAX, reply) : std::nullopt;
    // The popup would offer this copy in place of the player's progress: only a whole account will do.
    bool usable = data != nullptr && data->is_object() && id.has_value();
    if (usable) {
        ReplyProgress p = ReadReplyProgress(*data, reply);
        // A field may be absent, but one that is given must have been read: a reply without "coin"
        // passes, while one whose "coin" was turned down makes the whole copy unusable.
        usable = (p.level || !Given(*data, "level")) && (p.star || !Given(*data, "star")) &&
                 (p.coin || !Given(*data, "coin"));
    }
    if (!usable) {
        Log::Warning("Conflict reply without a usable copy of the other account; no conflict shown");
        return false;
    }
    auto cloud = std::make_shared<PlayerBasicInfor>();
    PlayerBasicInfor read = ReadPlayer(*data, IdRule::A, LevelScores::MissingAsZero);
    // Only the fields named here are carried over; the avatar and the Facebook id that ReadPlayer
    // worked out are left at the defaults of a fresh record.
    cloud->iIndex_Id = read.iIndex_Id;
    cloud->strName = read.strName;
    cloud->iLevelActive = read.iLevelActive;
    cloud->iStar = read.iStar;
    cloud->iCoin = read.iCoin;
    cloud->strBoosterValue = RawText(*data, "booster_value").value_or("");
    cloud->arrLevelScore = std::move(read.arrLevelScore);
    // Assigned last, so a reader finds either the earlier copy or a finished one.
    pServerDataUser = std::move(cloud);
    return true;
}

void ClientGameController::AddAFriendToList(const json& pData) {
    const json* data = Json::Member(pData, "DataFriendAdded");
    if (data == nullptr || !data->is_object()) return;
    PlayerBasicInfor f = ReadPlayer(*data, IdRule::A, LevelScores::MissingAsZero);
    if (const json* list = Json::Member(*data, "level_score"); list && list->is_array()) {
        // ReadPlayer has already stored the scores. This loop only logs them, and "NOT OK" marks a
        // level below 1 or past the player's progress, which has no slot.
        for (const json& e : *list) {
            long long level = NumberOr0(e, "level"), score = NumberOr0(e, "score");
            bool inside = level >= 1 && level < static_cast<long long>(f.arrLevelScore.size());
            Log::Debug("ID: " + std::to_string(f.iIndex_Id) + ", Level: " + std::to_string(level) +
                       ", Score: " + std::to_string(score) + (inside ? ", --- OK" : ", --- NOT OK"));
        }
    }
    pList_UserFriends.push_back(std::move(f));
}

void ClientGameController::RemoveUserFromListRecommend(int iID) {
    auto it = std::find_if(pList_UserRecommend.begin(), pList_UserRecommend.end(),
                           [&](const PlayerBasicInfor& p) { return p.iIndex_Id == iID; });
    if (it == pList_UserRecommend.end()) return;
    // The player is moved to the list of added friends, not dropped. This comes before the erase,
    // which would invalidate the iterator.
    pList_UserAddFriends.push_back(std::move(*it));
    pList_UserRecommend.erase(it);
}

void ClientGameController::RemoveUserFromListWaitAccept(int iID) {
    std::erase_if(pList_UserWaitForAccept, [&](const PlayerBasicInfor& p) { return p.iIndex_Id == iID; });
    // The button may not exist in the current scene, so both lookups are tested. The update comes
    // after the removal, when the list is already shorter.
    if (GameObject* button = GameObject::Find(FriendButtonNotif::kButtonName))
        if (auto* notif = button->GetComponent<FriendButtonNotif>()) notif->UpdateStatus();
}

// --- Level stars and comma lists --------------------------------------------------------------

namespace {

// The star table of the levels, read once for a set of resource roots (tests and players add roots
// with levels of their own). A level whose file lies in a root searched before the table's is read
// from its file, so the table never hides an edited level.
struct StarTable {
    // Tells "not tried yet" from "tried, no usable table". Without it a missing table would be
    // searched for, and warned about, at each call.
    bool loaded = false;
    // The roots the other fields were built from; TableStars loads again when the current ones
    // differ.
    std::vector<std::filesystem::path> roots;
    std::vector<LevelStarScores> scores;  // empty: no usable table
    std::vector<bool> ownFile;            // by level index: read the level file itself
};

// "12", "12.json", "12.xml", "12.txt": the level number a file in a Levels folder stands for.
int LevelOfFileName(const std::string& name) {
    std::string_view stem = name;
    for (std::string_view ext : {".json", ".xml", ".txt"})
        if (stem.size() > ext.size() && stem.ends_with(ext)) {
            stem.remove_suffix(ext.size());
            break;
        }
    int n = 0;
    // from_chars stops at the first character that is no digit, so the end pointer is compared as
    // well; otherwise "12a" would count as level 12. Zero means the name stands for no level.
    auto [p, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), n);
    return (ec == std::errc() && p == stem.data() + stem.size()) ? n : 0;
}

void LoadStarTable(StarTable& t) {
    namespace fs = std::filesystem;
    constexpr int kLevels = kMaxLevel;
    t.loaded = true;
    t.scores.clear();
    t.ownFile.assign(kLevels, false);
    std::error_code ec;
    // The number of roots stands for "not found". The loop condition tests for it too, which ends
    // the search at the first root that has the table.
    std::size_t tableRoot = t.roots.size();
    for (std::size_t i = 0; i < t.roots.size() && tableRoot == t.roots.size(); ++i)
        if (fs::is_regular_file(t.roots[i] / "Levels" / LevelStarTable::kFileName, ec)) tableRoot = i;
    std::string why;
    if (tableRoot == t.roots.size()) {
        why = "is missing";
    } else {
        std::optional<std::string> text = Resources::LoadText(std::string("Levels/") + LevelStarTable::kFileName);
        std::optional<std::vector<LevelStarScores>> read =
            text ? LevelStarTable::Read(*text, kLevels, why) : std::nullopt;
        // Read gets the reason string and can explain its own failure; only a text that did not
        // load needs its reason set here.
        if (!text) why = "cannot be read";
        if (read) t.scores = std::move(*read);
    }
    if (t.scores.empty()) {
        Log::Warning("The level star table " + why + "; the stars of each level come from its level file");
        return;
    }
    // Only roots ahead of the table's count. If the second root has the table and the first has
    // Levels/12.json, index 11 is marked and level 12 is read from its file. A root without a
    // Levels folder sets ec and gives an empty walk.
    for (std::size_t i = 0; i < tableRoot; ++i)
        for (const fs::directory_entry& e : fs::directory_iterator(t.roots[i] / "Levels", ec)) {
            int n = LevelOfFileName(e.path().filename().string());
            if (n >= 1 && n <= kLevels) t.ownFile[static_cast<std::size_t>(n - 1)] = true;
        }
}

// Null tells the caller to use the level file. The index must already be within 0 to 3999, and the
// pointer is good only until the table is loaded again.
const LevelStarScores* TableStars(int iLevel) {
    static StarTable table;
    std::vector<std::filesystem::path> roots = Resources::Roots();
    if (!table.loaded || roots != table.roots) {
        table.roots = std::move(roots);
        LoadStarTable(table);
    }
    if (table.scores.empty() || table.ownFile[static_cast<std::size_t>(iLevel)]) return nullptr;
    return &table.scores[static_cast<std::size_t>(iLevel)];
}

}  // namespace

int ClientGameController::LoadLevelScoreStar(int iLevel, int iScore) {
    if (iLevel < 0 || iLevel >= kMaxLevel) return 0;
    if (const LevelStarScores* stars = TableStars(iLevel)) return LevelStarTable::StarsOf(*stars, iScore);
    // File names count from 1 while iLevel counts from 0, so index 11 loads "Levels/12". A level
    // without a file earns 0 stars.
    std::optional<std::string> text = Resources::LoadText("Levels/" + std::to_string(iLevel + 1));
    if (!text) return 0;
    std::optional<json> doc = Json::Parse(*text);
    const json* props = doc ? Json::Member(*doc, "properties") : nullptr;
    if (props == nullptr || !props->is_object()) {
        Log::Warning("Level " + std::to_string(iLevel + 1) + ": no star scores");
        return 0;
    }
    LevelStarScores s{NumberOr0(*props, "score_1_star"), NumberOr0(*props, "score_2_star"),
                      NumberOr0(*props, "score_3_star")};
    return LevelStarTable::StarsOf(s, iScore);
}

// Commas go between elements only, so {3, 0, 7} gives "3,0,7" and an empty list gives an empty
// string.
std::string ClientGameController::ArrayLevel2String(const std::vector<int>& arrLevel) {
    std::string out;
    for (std::size_t i = 0; i < arrLevel.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(arrLevel[i]);
    }
    return out;
}

// Splits at each comma, so "3,x,7" gives {3, 0, 7}. There is always at least one piece: an empty
// string gives one element, which means an empty list written by ArrayLevel2String does not come
// back empty.
std::vector<int> ClientGameController::StringLevel2Array(std::string_view strLevel) {
    std::vector<int> out;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = strLevel.find(',', start);
        std::string_view piece = strLevel.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // A piece that is not a number reads as 0, so the positions of the others stay right.
        out.push_back(ClampInt(Json::AsInt64(json(std::string(piece))).value_or(0), INT32_MIN, INT32_MAX));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

// Drops the first number, so "5,1,2" gives {1, 2} and each later value sits one position lower
// than in the text.
std::vector<int> ClientGameController::StringLevel2Array_ForMoreMax(std::string_view strLevel) {
    std::vector<int> out = StringLevel2Array(strLevel);
    if (!out.empty()) out.erase(out.begin());
    return out;
}

std::string_view ClientGameController::TrimSpace(std::string_view text) {
    // The cast is needed because isspace is undefined for negative values, which bytes of
    // non-ASCII text become where char is signed.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // The result is a view into the caller's text and must not outlive it.
    return text;
}

int ClientGameController::CountElementOfStringArr(std::string_view strLevel) {
    // Matches the size StringLevel2Array returns for the same text, including 1 for an empty one.
    return 1 + static_cast<int>(std::count(strLevel.begin(), strLevel.end(), ','));
}

std::vector<int> ClientGameController::BlocksOf(const std::vector<int>& levelIndexes) {
    std::vector<int> blocks;
    for (int k : levelIndexes) {
        // An index of 4000 would fall into block 5, while the save file names cover four blocks.
        if (k < 0 || k >= kMaxLevel) continue;
        // Blocks count from 1 and hold a thousand indexes each: 999 is in block 1, 1000 in block 2
        // and 3999 in block 4. The indexes 2500, 10 and 2999 together give {1, 3}, each block once
        // and in rising order after the sort.
        int b = k / 1000 + 1;
        if (std::find(blocks.begin(), blocks.end(), b) == blocks.end()) blocks.push_back(b);
    }
    std::sort(blocks.begin(), blocks.end());
    return blocks;
}
