// The client data hub: owns the live player record and the game's copy of the server's social data
// (friends, requests, recommended players, rankings, the cloud copy during a conflict). It sends
// nothing itself; the game-server client hands it each reply and its readers fill the record and
// the lists. Survives every scene change.
//
// Every reader treats the reply as outside input: a missing or mistyped member reads as 0 / empty,
// a list that is not an array adds nothing, numbers that would index out of range are clamped or
// skipped, and a server score never replaces a better local one. The player's own progress is
// guarded harder: a reply never lowers the level or the stars, a value that is missing, not a whole
// number or out of range changes nothing, and every change a reply makes is logged.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "online/PlayerBasicInfor.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class PlayerUserInfor;
struct Sprite;

class ClientGameController : public Component {
public:
    using json = nlohmann::json;

    static Ref<ClientGameController> Instance;
    static Event<> OnChangeAvatar;

    std::shared_ptr<PlayerUserInfor> pMe;
    std::shared_ptr<PlayerBasicInfor> pServerDataUser;  // absent until a conflict reply arrives

    std::vector<PlayerBasicInfor> pList_UserFriends;
    std::vector<PlayerBasicInfor> pList_UserFriends_5RandomActive;
    std::vector<PlayerBasicInfor> pList_UserRecommend;
    std::vector<PlayerBasicInfor> pList_UserWaitForAccept;
    std::vector<PlayerBasicInfor> pList_UserAddFriends;
    std::vector<PlayerBasicInfor> pList_UserTop10Level_Day, pList_UserTop10Star_Day, pList_UserTop10Coin_Day;
    std::vector<PlayerBasicInfor> pList_UserTop10Level_Week, pList_UserTop10Star_Week, pList_UserTop10Coin_Week;
    std::vector<PlayerBasicInfor> pList_UserTop10Level_AllTime, pList_UserTop10Star_AllTime,
        pList_UserTop10Coin_AllTime;

    int m_iUserLevelRank_Day = 0, m_iUserStarRank_Day = 0, m_iUserCoinRank_Day = 0;
    int m_iUserLevelRank_Week = 0, m_iUserStarRank_Week = 0, m_iUserCoinRank_Week = 0;
    int m_iUserLevelRank_AllTime = 0, m_iUserStarRank_AllTime = 0, m_iUserCoinRank_AllTime = 0;

    // Built-in avatars, set with the scene: avatar number n is element n - 1. An empty element
    // with a name in arrAvatarNamesOffline is read by that name when first asked for, so only
    // the avatars a screen shows are held.
    mutable std::vector<std::shared_ptr<Sprite>> arrSpriteAvatarOffline;
    std::vector<std::string> arrAvatarNamesOffline;

    // How a reader takes a user entry's Facebook id: A maps absent/empty to "1111111111",
    // B keeps the text as it came (empty when absent).
    enum class IdRule { A, B };
    // Whether an entry carries best scores, and what an unlisted level holds.
    enum class LevelScores { None, MissingAsZero, MissingAsUnplayed };
    PlayerBasicInfor ReadPlayer(const json& entry, IdRule rule, LevelScores scores) const;
    // Appends every entry of a list member (at most `limit`), skipping entries that are not objects.
    void ReadPlayerList(const json& reply, std::string_view member, std::vector<PlayerBasicInfor>& into,
                        IdRule rule, LevelScores scores, std::size_t limit = SIZE_MAX) const;

    // The record's values a user-info reply may correct, as they were when the request went out.
    struct CorrectableValues {
        std::string name, boosterValue;
        int level = 0, star = 0, coin = 0, indexIcon = 0;
    };
    CorrectableValues CurrentCorrectableValues() const;

    // Readers of the server's replies. A null or non-object reply changes no list.
    // True when the reply held an account (a positive index_id); otherwise the record keeps its
    // values and the caller must treat the request as failed.
    bool SetPlayerInfor_Me_FromJson(const json* pData);
    // With `sentWith`, a correction in InforUserChange is applied only to values the player has not
    // changed while the request was in flight (a win or a purchase is never undone).
    void SetPlayerInfor_All_FromJson(const json& pData, const CorrectableValues* sentWith = nullptr);
    void ProgressData_Top10Day_FromJson(const json& pData);
    void ProgressData_Top10Week_FromJson(const json& pData);
    void ProgressData_Top10AllTime_FromJson(const json& pData);
    void SetPlayerInfor_FriendsList_FromJson(const json& pData);
    // True when the reply held a usable copy of the other account (a positive index_id, and
    // level, stars and coins whole numbers in range where given); otherwise nothing changes and
    // no conflict may be shown.
    bool SetPlayerInfor_ServerDataUser_FromJson(const json& pData);
    void AddAFriendToList(const json& pData);

    // The unsynchronised levels as the JSON text the server expects; empty when there are none.
    std::string GET_pMeJsonLevelsNotSynch() const;
    void SET_pMeLevelSynchedFromString(std::string_view strValue);

    // 0 to 3: the stars `iScore` earns on the level with index iLevel (level iLevel + 1), from the
    // levels' star table, or the level's own file when the table is unsound or the file overrides it;
    // 0 when neither gives the level's scores.
    static int LoadLevelScoreStar(int iLevel, int iScore);
    void CheckLevelAtWorld() const;
    int getRankMeOnLevel(int iLevel);
    int GetTotalStar() const;
    void UPDATE_pMeRankIfExist();

    void RemoveUserFromListRecommend(int iID);
    void RemoveUserFromListWaitAccept(int iID);
    int GET_NumberWaitForAccept() const { return static_cast<int>(pList_UserWaitForAccept.size()); }
    std::string GetMeIndexID() const;

    // The player chose the cloud copy: every save file is first copied into before_use_cloud/ in
    // the save folder, then the local progress is replaced by the copy (at most 4000 levels, the
    // level clamped, the boosters kept when the copy's text is broken) and every save file is
    // written. False, with nothing replaced, when there is no copy or the backup failed.
    bool UserChooseUseCloud();
    static constexpr const char* kUseCloudBackupFolder = "before_use_cloud";
    bool BackUpSaveFiles() const;

    void SET_AvatarFor_Me();
    void changeAvataPMe(std::shared_ptr<Sprite> pSprite);
    void SavePlayerInfor2Client_DataMe() const;
    // The player's Facebook picture into the record when it arrives (no event).
    void LoadAvataSprite_pMe_fb();

    static std::string ArrayLevel2String(const std::vector<int>& arrLevel);
    static std::vector<int> StringLevel2Array(std::string_view strLevel);
    static std::vector<int> StringLevel2Array_ForMoreMax(std::string_view strLevel);
    static int CountElementOfStringArr(std::string_view strLevel);
    // The text without the white space a server may put around it.
    static std::string_view TrimSpace(std::string_view text);

    // The built-in avatar of a number, none when there is no such avatar.
    std::shared_ptr<Sprite> AvatarSprite(int indexIcon) const;
    // An avatar number from the server, or the default 12 when it names no built-in avatar.
    int CheckedAvatarNumber(long long indexIcon) const;

    void Awake() override;
    void OnDestroy() override;

    // The save-file blocks (1 to 4) that hold the given level indexes.
    static std::vector<int> BlocksOf(const std::vector<int>& levelIndexes);

private:
    std::vector<int> listRank;
    bool isInstance_ = false;

    bool ReadMeLevels(const json& levels, std::vector<int>& changedIndexes);
    // Member readers shared by the reply readers: numbers from numbers or decimal text, texts
    // without surrounding quotes; nothing when absent or of the wrong kind.
    static std::optional<std::int64_t> OptInt(const json& object, std::string_view key);
    static long long NumberOr0(const json& object, std::string_view key) { return OptInt(object, key).value_or(0); }
    static std::optional<std::string> RawText(const json& object, std::string_view key);
    static int ClampInt(long long v, long long lo, long long hi);
    void SaveLevelBlocks(const std::vector<int>& changedIndexes);

    // The player's level, stars and coins as a reply gives them: only values that are whole
    // numbers in range, so a missing or broken one stays unset and changes nothing.
    struct ReplyProgress {
        std::optional<int> level, star, coin;
    };
    // Whether a reply gives the member at all: present, not null and not an empty text.
    static bool Given(const json& object, std::string_view key);
    // A member that must be a whole number from lo to hi: nothing when it is not given, and
    // nothing with a log line naming the reply when it is given but anything else.
    static std::optional<int> WholeInRange(const json& object, std::string_view key, long long lo, long long hi,
                                           std::string_view reply);
    static ReplyProgress ReadReplyProgress(const json& object, std::string_view reply);
    // Level and stars only rise, coins follow; each change is logged.
    void ApplyReplyProgress(const ReplyProgress& progress, std::string_view reply);
    // The booster counts from a reply's booster value text (a broken text changes none), logged.
    void ApplyReplyBoosters(std::string_view text, std::string_view reply);
};
