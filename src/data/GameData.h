// The one access point to the player's progress: coins, boosters, the current level and the best
// score and stars of each level. It keeps no copy: every operation goes to the live record and
// every change is written to the save files at once. Also carries the reward hand-over that the
// reward popup shows. Survives every scene change.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class GameDataLink;
class PlayerUserInfor;

enum class RewardType { COINS = 0, SINGLE = 1, ROW = 2, COLLUM = 3, RAINBOW = 4, SWITCH = 5, NONE = 6 };
enum class ShowType { GET_REWARD = 0 };

class GameData : public Component {
public:
    static Ref<GameData> instance;
    // Installed by the game-server client when it wakes; without one there is no record to reach.
    static GameDataLink* link;

    // Raised after every coin save, so the ads and services hub can refresh the coin labels.
    static Event<> OnPlayerCoinSaved;
    // Raised with the analytics design event of a failed level save.
    static Event<const std::string&> OnSystemError;

    RewardType eReward_1 = RewardType::NONE, eReward_2 = RewardType::NONE, eReward_3 = RewardType::NONE;
    int iRewardNum_1 = 0, iRewardNum_2 = 0, iRewardNum_3 = 0;
    ShowType eShowType = ShowType::GET_REWARD;

    // Savers store the value unchanged (callers check the balance before they spend) and write
    // UserData.xml; they expect the record to exist.
    static int GetPlayerCoin();
    static void SavePlayerCoin(int coin);
    static int GetSingleBreaker();
    static void SaveSingleBreaker(int number);
    static int GetRowBreaker();
    static void SaveRowBreaker(int number);
    static int GetColumnBreaker();
    static void SaveColumnBreaker(int number);
    static int GetRainbowBreaker();
    static void SaveRainbowBreaker(int number);
    static int GetOvenBreaker();
    static void SaveOvenBreaker(int number);
    static int GetBeginFiveMoves();
    static void SaveBeginFiveMoves(int number);
    static int GetBeginRainbow();
    static void SaveBeginRainbow(int number);
    static int GetBeginBombBreaker();
    static void SaveBeginBombBreaker(int number);

    // The current playable level, 1 to MAX_LEVEL (1 with no record).
    static int GetLevelActive();
    static void SaveLevelActive(int level);
    // Of the 1-based level, brought into 1..MAX_LEVEL; 0 when there is nothing to read.
    static int GetLevelScore(int level);
    static int GetLevelStar(int level);
    // Records a better result, keeps the total stars right, unlocks the next level, writes the save
    // files and pushes the level to the game server.
    static void SaveLevelStatistics(int level, int score, std::uint8_t star);
    // With mayUnlock false the result never moves the progress on (a score from outside the game).
    static void SaveLevelStatistics(int level, int score, std::uint8_t star, bool mayUnlock);

    void ResetAllRewardShow();
    static void SaveGameData(std::string_view text);

    void Awake() override;
    void OnDestroy() override;

private:
    static PlayerUserInfor* Record();
    static void SaveUserData(PlayerUserInfor& me);
};
