// The lucky wheel popup: 12 sectors of prizes, a free spin every 24 h on the hub's server time (the
// first one at once), paid spins for coins, and a rewarded video that brings the next free spin
// 12 h closer. A spin turns the wheel for 4 s and pays the sector it stops on into the save.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/sys/DateTime.h"

class AnimatedButton;
class Image;
struct Sprite;
class Text;

enum class LUCKY_SPIN_REWARDS {
    FIVE_COINS_REWARD = 0,
    TEN_COINS_REWARD = 1,
    TWENTY_COINS_REWARD = 2,
    THIRTY_COINS_REWARD = 3,
    SINGLE_BREAKER_REWARD = 4,
    ROW_BREAKER_REWARD = 5,
    COL_BREAKER_REWARD = 6,
    RAINBOW_BREAKER_REWARD = 7,
    OVEN_BREAKER_REWARD = 8,
    BEGIN_FIVE_MOVE_REWARD = 9,
    BEGIN_RAINBOW_REWARD = 10,
    BEGIN_BOMB_BREAKER_REWARD = 11,
};

class FortuneWheelManager : public Component {
public:
    static constexpr const char* kLastFreeTurnKey = "LastFreeTurnTimeTicks";
    static constexpr const char* kNotifKey = "ID_NOTIF_SPIN";
    static constexpr float kSpinSeconds = 4.0f;
    static constexpr float MAX_TIME_CIRCLE_CHANGE = 0.3f;
    static constexpr float MIN_TIME_CIRCLE_CHANGE = 0.1f;
    // While it turns the wheel is one picture with its prizes drawn in (at rest it is its parts
    // again), and above this speed that picture is sampled at the nearest texel: its rim then
    // moves over 6 pixels a frame, so filtering is not seen, and it is most of the drawing cost.
    static constexpr float kFilteredBelowDegreesPerSecond = 90.0f;
    static constexpr int _timerMaxHours = 24, _timerMaxMinutes = 0, _timerMaxSeconds = 0;

    // Sector k (1-based) is selected by the angle 30 * (13 - k) (Sector1 by 360) and holds this prize.
    static constexpr std::array<LUCKY_SPIN_REWARDS, 12> kSectorPrizes = {
        LUCKY_SPIN_REWARDS::THIRTY_COINS_REWARD,  LUCKY_SPIN_REWARDS::SINGLE_BREAKER_REWARD,
        LUCKY_SPIN_REWARDS::ROW_BREAKER_REWARD,   LUCKY_SPIN_REWARDS::TEN_COINS_REWARD,
        LUCKY_SPIN_REWARDS::COL_BREAKER_REWARD,   LUCKY_SPIN_REWARDS::RAINBOW_BREAKER_REWARD,
        LUCKY_SPIN_REWARDS::TWENTY_COINS_REWARD,  LUCKY_SPIN_REWARDS::OVEN_BREAKER_REWARD,
        LUCKY_SPIN_REWARDS::BEGIN_FIVE_MOVE_REWARD, LUCKY_SPIN_REWARDS::FIVE_COINS_REWARD,
        LUCKY_SPIN_REWARDS::BEGIN_RAINBOW_REWARD, LUCKY_SPIN_REWARDS::BEGIN_BOMB_BREAKER_REWARD};
    // The prize under the pointer when the wheel rests at `angle` degrees (0, -30, ..., -330).
    static LUCKY_SPIN_REWARDS PrizeAtAngle(int angle);
    static int CoinsOf(LUCKY_SPIN_REWARDS award);
    // "LastFreeTurnTimeTicks" as stored: 100-ns ticks since year 1; nothing when it does not read.
    static std::optional<DateTime> ParseTicks(const std::string& text);

    Ref<GameObject> PaidTurnButton, FreeTurnButton, WatchVideoTurnButton, RefreshLuckyButton;
    Ref<AnimatedButton> btnClose;
    Ref<GameObject> Circle;
    Ref<GameObject> objGroupReward;
    Ref<Text> txNumberReward;
    Ref<Image> imgReward;
    Ref<Text> DeltaCoinsText;
    Ref<Image> CoinsDeltaImage;
    Ref<Text> CurrentCoinsText;
    Ref<Text> NextFreeTurnText, NextFreeTurnTimerText;
    int SpinCost = 25;
    int boosterRewardCount = 2;
    std::vector<std::shared_ptr<Sprite>> awardImage;     // 0 coins, 1..8 the boosters in prize order
    std::array<std::shared_ptr<Sprite>, 2> arrSpriteCircle;

    // --- State ---
    bool _isStarted = false;
    float _finalAngle = 0, _startAngle = 0;
    float _currentLerpRotationTime = 0;
    int _currentCoinsAmount = 0, _previousCoinsAmount = 0;
    int _turnCost = 25;
    DateTime _nextFreeTurnTime;
    int _timerRemainingHours = 0, _timerRemainingMinutes = 0, _timerRemainingSeconds = 0;
    bool m_bFreeTurnAvailable = false;
    float m_fTimeCircleChange = MAX_TIME_CIRCLE_CHANGE;
    bool m_bIsSprite0 = true;
    bool _isFreeTurnAvailable() const { return m_bFreeTurnAvailable; }

    void TurnWheelButtonClick_Free();
    void TurnWheelButtonClick_Paid();
    void OnClick_BtnWatchVideoForNextFreeTurn();
    void SetDiscreaseNextFreeTime();
    void FailToWatchVideo();
    void ResetLucky();
    void ButtonClickAudio();
    DateTime TimeNowServer() const;

    void InitParam();
    void SetNextFreeTime();
    void TurnWheel(bool isFree);
    void TurnWheelForFree();
    void TurnWheelForCoins();
    void GiveAwardByAngle();
    void RewardCoins(LUCKY_SPIN_REWARDS award);
    void UpdateFreeTurnTimer();
    void ShowTurnButtons();
    void ShowFreeTurnButton();
    void ShowPaidTurnButton();
    void EnablePaidTurnButton();
    void DisablePaidTurnButton();
    void EnableFreeTurnButton();
    void DisableFreeTurnButton();
    void EnableButton(GameObject* button);
    void DisableButton(GameObject* button);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool TimeKnown() const;
    void SeedAndSchedule();
    Routine IEUpdateCoinsAmount();
    Routine IEHideCostDisplay();
    EventToken onlineToken_ = 0;
    void ShowWheelTurning(bool turning, bool nearest);
    void BakeSectors();
    std::shared_ptr<Sprite> CircleSprite(int index) const;
    bool wheelBaked_ = false;
    std::array<std::shared_ptr<Sprite>, 2> bakedCircle_;  // arrSpriteCircle with the prizes drawn in
    long long shownSeconds_ = -2;  // the countdown's text is rebuilt only when its second changes
};
