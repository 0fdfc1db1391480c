/*
 * Reads and changes the player's progress through the record that `link` supplies, fetching it
 * afresh for each operation. Booster and coin calls go through GetField and SaveField, which take
 * the field as a member pointer; level results go through SaveLevelStatistics, which updates
 * score, stars and progress together before saving and pushing them. These functions are static
 * and need `link` set, not a GameData instance; the instance only carries the reward fields.
 */
#include "data/GameData.h"

#include <algorithm>
#include <stdexcept>

#include "data/Configure.h"
#include "data/GameDataLink.h"
#include "data/PlayerUserInfor.h"
#include "platform/core/SingletonGuard.h"
#include "platform/sys/Log.h"
#include "platform/sys/Prefs.h"

Ref<GameData> GameData::instance;
GameDataLink* GameData::link = nullptr;
Event<> GameData::OnPlayerCoinSaved;
Event<const std::string&> GameData::OnSystemError;

namespace {

constexpr int MAX_LEVEL = Configure::MAX_LEVEL;

// Clamps before converting to a 0-based index, so level 0 reads as level 1 and anything above
// MAX_LEVEL reads as MAX_LEVEL.
int LevelIndexFor(int level) { return std::clamp(level, 1, MAX_LEVEL) - 1; }

// Covers the arrays SaveLevelStatistics writes by index; a shorter one would be written past its
// end.
bool HasLevelArrays(const PlayerUserInfor& me) {
    return me.arrLevelScore.size() >= static_cast<std::size_t>(MAX_LEVEL) &&
           me.arrStar.size() >= static_cast<std::size_t>(MAX_LEVEL) &&
           me.arrSynchMark.size() >= static_cast<std::size_t>(MAX_LEVEL);
}

// 0 without a link is below every current level, so it can never unlock anything.
int LoadedLevel() { return GameData::link ? GameData::link->LoadedLevel() : 0; }

}  // namespace

void GameData::Awake() { SingletonGuard(instance, this, true); }

void GameData::OnDestroy() {
    // Only the registered instance clears the pointer; a duplicate being destroyed leaves the real
    // one in place.
    if (instance.get() == this) instance = nullptr;
}

PlayerUserInfor* GameData::Record() { return link ? link->LiveRecord() : nullptr; }

void GameData::SaveUserData(PlayerUserInfor& me) {
    if (!me.save_UserDataToXml()) Log::Warning("Progress kept in memory: UserData.xml could not be written");
}

// --- Coins and boosters ----------------------------------------------------------------------

namespace {

// Coin and booster operations need the record; without one they read 0 and store nothing, with a
// line in the log, rather than crash a screen that was opened too early.
PlayerUserInfor* RecordFor(const char* what, PlayerUserInfor* me) {
    if (me == nullptr) Log::Warning(std::string(what) + ": no player record yet");
    return me;
}

int GetField(const char* what, int PlayerUserInfor::*field) {
    PlayerUserInfor* me = RecordFor(what, GameData::link ? GameData::link->LiveRecord() : nullptr);
    return me ? me->*field : 0;
}

// True means the record in memory was changed, even if the file write failed; false means there
// was no record.
bool SaveField(const char* what, int PlayerUserInfor::*field, int number) {
    PlayerUserInfor* me = RecordFor(what, GameData::link ? GameData::link->LiveRecord() : nullptr);
    if (me == nullptr) return false;
    me->*field = number;
    if (!me->save_UserDataToXml()) Log::Warning("Progress kept in memory: UserData.xml could not be written");
    return true;
}

}  // namespace

int GameData::GetSingleBreaker() { return GetField("GetSingleBreaker", &PlayerUserInfor::singleBreaker); }
void GameData::SaveSingleBreaker(int n) { SaveField("SaveSingleBreaker", &PlayerUserInfor::singleBreaker, n); }
int GameData::GetRowBreaker() { return GetField("GetRowBreaker", &PlayerUserInfor::rowBreaker); }
void GameData::SaveRowBreaker(int n) { SaveField("SaveRowBreaker", &PlayerUserInfor::rowBreaker, n); }
int GameData::GetColumnBreaker() { return GetField("GetColumnBreaker", &PlayerUserInfor::columnBreaker); }
void GameData::SaveColumnBreaker(int n) { SaveField("SaveColumnBreaker", &PlayerUserInfor::columnBreaker, n); }
int GameData::GetRainbowBreaker() { return GetField("GetRainbowBreaker", &PlayerUserInfor::rainbowBreaker); }
void GameData::SaveRainbowBreaker(int n) { SaveField("SaveRainbowBreaker", &PlayerUserInfor::rainbowBreaker, n); }
int GameData::GetOvenBreaker() { return GetField("GetOvenBreaker", &PlayerUserInfor::ovenBreaker); }
void GameData::SaveOvenBreaker(int n) { SaveField("SaveOvenBreaker", &PlayerUserInfor::ovenBreaker, n); }
int GameData::GetBeginFiveMoves() { return GetField("GetBeginFiveMoves", &PlayerUserInfor::beginFiveMoves); }
void GameData::SaveBeginFiveMoves(int n) { SaveField("SaveBeginFiveMoves", &PlayerUserInfor::beginFiveMoves, n); }
int GameData::GetBeginRainbow() { return GetField("GetBeginRainbow", &PlayerUserInfor::beginRainbow); }
void GameData::SaveBeginRainbow(int n) { SaveField("SaveBeginRainbow", &PlayerUserInfor::beginRainbow, n); }
int GameData::GetBeginBombBreaker() { return GetField("GetBeginBombBreaker", &PlayerUserInfor::beginBombBreaker); }
void GameData::SaveBeginBombBreaker(int n) { SaveField("SaveBeginBombBreaker", &PlayerUserInfor::beginBombBreaker, n); }
int GameData::GetPlayerCoin() { return GetField("GetPlayerCoin", &PlayerUserInfor::iCoin); }

void GameData::SavePlayerCoin(int coin) {
    // Raised after a failed file write too, because the balance in memory has already changed and
    // labels should show it.
    if (SaveField("SavePlayerCoin", &PlayerUserInfor::iCoin, coin)) OnPlayerCoinSaved.Raise();
}

// --- Levels ----------------------------------------------------------------------------------

int GameData::GetLevelActive() {
    PlayerUserInfor* me = Record();
    if (me == nullptr) return 1;
    // Corrected in memory only: the next real save writes it.
    if (me->iLevelActive < 0) me->iLevelActive = 0;
    // The record holds a 0-based index while callers get a 1-based level: a stored 0 returns 1,
    // and MAX_LEVEL - 1 returns MAX_LEVEL. The limits keep the result within 1..MAX_LEVEL.
    if (me->iLevelActive >= MAX_LEVEL) me->iLevelActive = MAX_LEVEL - 1;
    return me->iLevelActive + 1;
}

void GameData::SaveLevelActive(int level) {
    PlayerUserInfor* me = RecordFor("SaveLevelActive", Record());
    if (me == nullptr) return;
    // Stored as given, in the record's 0-based form, so passing the 1-based current level moves
    // progress on by one. With level 5 current the record holds 4; storing 5 makes GetLevelActive
    // return 6.
    me->iLevelActive = level;
    SaveUserData(*me);
}

int GameData::GetLevelScore(int level) {
    PlayerUserInfor* me = Record();
    if (me == nullptr) return 0;
    std::size_t k = static_cast<std::size_t>(LevelIndexFor(level));
    // The clamp only bounds the index by MAX_LEVEL; the array itself may be shorter or still
    // empty, which reads as 0.
    return k < me->arrLevelScore.size() ? me->arrLevelScore[k] : 0;
}

int GameData::GetLevelStar(int level) {
    PlayerUserInfor* me = Record();
    if (me == nullptr) return 0;
    std::size_t k = static_cast<std::size_t>(LevelIndexFor(level));
    return k < me->arrStar.size() ? me->arrStar[k] : 0;
}

void GameData::SaveLevelStatistics(int level, int score, std::uint8_t star) { SaveLevelStatistics(level, score, star, true); }

// Each failed precondition throws, so all of them end in the one handler below, which logs and
// raises OnSystemError instead of letting the exception reach the caller. The checks come before
// the first change, so a rejected result leaves the record untouched.
void GameData::SaveLevelStatistics(int level, int score, std::uint8_t star, bool mayUnlock) {
    try {
        PlayerUserInfor* me = Record();
        if (me == nullptr) throw std::runtime_error("no player record");
        if (level < 1 || level > MAX_LEVEL) throw std::out_of_range("level outside the level space");
        if (!HasLevelArrays(*me)) throw std::runtime_error("record without level arrays");
        const int k = level - 1;
        // Only a strictly higher score counts. An equal or lower one returns with nothing saved or
        // pushed, even if it earned more stars.
        if (me->arrLevelScore[k] >= score) return;

        // Stars come from the board as 0 to 3; anything else would corrupt the total.
        star = std::min<std::uint8_t>(star, 3);
        // The total moves by the difference from the level's old stars: 40 in total, 1 before and
        // 3 now gives 42. This must run before arrStar is overwritten, or the difference would be
        // 0. A higher score with fewer stars lowers the total.
        me->iStar = me->iStar + star - GetLevelStar(level);
        me->arrLevelScore[k] = score;
        me->arrStar[k] = star;
        // The server no longer holds this level's best; its "5011" sets the mark again, and a
        // failed push goes out with the next catch-up.
        me->arrSynchMark[k] = 0;

        const int loaded = LoadedLevel();
        const int current = GetLevelActive();
        Log::Debug("LevelLoader.instance.level = " + std::to_string(loaded));
        Log::Debug("iLevelActive = " + std::to_string(current));
        // Replaying an older level never moves the progress on.
        if (mayUnlock && loaded >= current && current < MAX_LEVEL) SaveLevelActive(current);

        // A failed write does not stop the push below, since the result is already in the record.
        if (!me->save_AllData_pMe()) Log::Warning("Level result kept in memory: the save files could not be written");
        if (link) link->SVF_PushLevelsComplete(level, score);
    } catch (const std::exception& e) {
        // Without a Configure instance the version part is empty, and the event is still raised.
        std::string version = Configure::instance ? Configure::instance->GetVerisonCode() : std::string();
        std::string event = version + ":SYSTEM_ERROR:GameData.SaveLevelStatistics:LEVEL_" + std::to_string(LoadedLevel());
        Log::Warning(std::string("Level result not saved: ") + e.what());
        OnSystemError.Raise(event);
    }
}

// --- Reward hand-over and the old cookie ------------------------------------------------------

void GameData::ResetAllRewardShow() {
    // eShowType is left as it is; only the reward kinds and amounts are cleared.
    eReward_1 = eReward_2 = eReward_3 = RewardType::NONE;
    iRewardNum_1 = iRewardNum_2 = iRewardNum_3 = 0;
}

// Goes to the preferences under its own key, apart from the player record, and is flushed at once.
void GameData::SaveGameData(std::string_view text) {
    Prefs::SetString(Configure::KEY_COOKIE_DATA, text);
    Prefs::Save();
}
