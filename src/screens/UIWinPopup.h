// The win popup: the level number, the stars won played one by one, the score counted up from 0
// (with fireworks and a banner for a new best), the first-clear coins flying into the play
// screen's coin bar, a rewarded ad that pays a drawn multiple of that bonus, and Next back to the
// map, which then opens the next level by itself.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Collider2D;
class SceneTransition;
class StarActionController;
class Text;

class UIWinPopup : public Component {
public:
    Ref<Text> txCoinX;
    int m_iRandX = 0;
    Ref<Text> levelText, levelText1;
    Ref<Text> txCurScore1, txCurScore2;
    Ref<Text> txBestScore;
    Ref<GameObject> objGroupCurScore, objGroupBestScore;
    Ref<Text> bonusText;
    int iBonusCount = 0;
    int iBonusNumberStar = 0;
    Ref<StarActionController> scriptStarAction;
    Ref<Text> buttonText;
    Ref<SceneTransition> toMap;
    int m_iBestScore = 0, m_iCurScore = 0;
    Ref<GameObject> objFireWork;
    Ref<GameObject> objKylucmoi;
    Ref<Text> coinText;
    Ref<Collider2D> pCoinCollider;
    Ref<GameObject> objTargetCoin;
    Ref<GameObject> objCoinTrans;
    Ref<GameObject> objCoin;
    Ref<GameObject> objImgNoWifi, objImgVideo;
    Ref<GameObject> objBtnX2Coins;
    bool bIsGotBonus = false;
    float fAnimationTime = 1;
    float fDesiredNumber = 0, fInitialNumber = 0, fCurrentNumber = 0;

    static constexpr float kStarDelay = 1.0f, kStarStep = 0.5f, kStarTail = 1.0f;
    static constexpr float kCoinFlightDelay = 2.5f, kCoinInterval = 0.1f, kCoinFlight = 0.65f;
    static constexpr float kCountInStart = 0.25f, kCountInStep = 0.085f;
    static constexpr float kRecordDelay = 2.0f, kRateDelay = 2.0f, kCountUpDelay = 0.5f;

    // The multiplier index for a draw r of 0..99 (x1 76 %, x2 13 %, x3 9 %, x4 2 %).
    static int MultiplierIndex(int r);
    // The multiplier label's colour: green for x3, yellow for x4, white otherwise.
    static Color MultiplierColor(int index);

    void MapAutoPopup();
    void OnClickBtn_Next();
    void OnClickBtn_WatchVideo_X2Coins();
    void OnSuccess_WatchVideo_X2Coins();
    void OnFailse_WatchVideo_X2Coins();
    void OnParticleTriggerHandler();
    void ReCheckInternet();
    void EnableWifi();
    void DisableWifi();

    // The stars routine has ended (for the screens and tests that wait on it).
    bool starsDone() const { return starsDone_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Routine IEStars();
    Routine IECountTo0();
    Routine IECountAdd();
    Routine IERecord();
    Routine IECoinFlight(float delay, bool countIn);
    Routine IECoin();
    Routine IEReCheck();
    void SetButtonLook(bool ready);
    static bool AdReady();
    void ShowCoins(int coins);
    int CoinsShown() const;
    static int PlayedLevel();

    bool recheckRunning_ = false;
    bool startedOnce_ = false;
    bool bonusDeclined_ = false;  // the ad was skipped or failed
    bool starsDone_ = false;
    int coinsShown_ = 0;
};
