// The free-coins-by-video popup: one offer per rewarded format, each with its own cooldown kept on
// the ads hub (so closing and reopening the popup does not reset it), an online and an offline
// panel, the coin grant with the reward popup, and a short notice when the ad was skipped.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Text;
class DateTime;

class VideoFreeCoinController : public Component {
public:
    // Raised after this popup granted coins.
    static Event<> OnAddCoin;

    Ref<Text> txNotif;
    Ref<GameObject> pObjPack_AdmobAds_RewardedVideo, pObjPack_AdmobAds_RewardedInterstitial;
    Ref<GameObject> objActive, objInactive;
    Ref<GameObject> objBtnRewardedVideo, objBtnRewardedInterstitial;
    Ref<Text> txDueTime_RewardedVideo, txDueTime_RewardedInterstitial;

    static constexpr const char* kSkipText = "Video was skipped.\n You lose your Reward!";
    static constexpr int kCooldownMin = 60, kCooldownMaxExclusive = 90;

    void OnClickBtn_ShowAdmobVideoAds();
    void OnClickBtn_ShowAdmobVideoAdsFull();
    void OnRewardAdsFinished();
    void AdsRewardedInterstitialShowComplete();
    void OnAdsSkiped();
    void ShowNotif(std::string strText);
    void PlaySoundClick();
    void WifiEnable();
    void WifiDisable();
    // The 1 s check of both offers.
    void CheckAds();

    // "Ready in mm:ss" for a cooldown with that many whole seconds left.
    static std::string ReadyInText(long long seconds);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Watch(bool interstitial);
    void Grant(int amount, const std::string& network);
    Routine IEPlayCoinSound();
    Routine IEShowNotif(std::string text);
    EventToken onlineToken_ = 0, offlineToken_ = 0;
    RoutineHandle notif_;
};
