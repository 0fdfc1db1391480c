// The lose popup: continue with 5 more moves for coins or for a rewarded ad, skip the level for
// coins, replay it from the map, or leave for the map. Every continue bought for a level, either
// way, makes the next coin continue of that level 5 coins dearer for good.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class AnimatedButton;
class PopupOpener;
class SceneTransition;
class Text;

class UILosePopup : public Component {
public:
    Ref<SceneTransition> toMap;
    Ref<Text> keepCost, skipCost;
    Ref<PopupOpener> videoFreeCoinPopup;
    Ref<GameObject> objMenuAskSkip2000;
    Ref<GameObject> objBtnReviveVideo_Enable, objBtnReviveVideo_Disable;
    Ref<AnimatedButton> scriptBtnReviveVideo;
    Ref<GameObject> objNotifNotEnoughCoins;

    static constexpr int kReviveMoves = 5;
    static constexpr float kNotEnoughCoinsSeconds = 1.0f;

    // "REVIVE_LEVEL_<level>": 1 + the continues bought for the level so far.
    static std::string ReviveKey(int level);
    static int ReviveCount(int level);
    // What the next coin continue of the level costs.
    static int KeepCost(int level);

    void KeepButtonClick();
    void ShowRewardAds();
    void ActionRevive_AfterClickAdsOK();
    void ActionRevive_AfterClickAdsSkip();
    void OnClickBtn_ShowMenuAskSkip2000();
    void OnClickBtn_CloseMenuAskSkip2000();
    void SkipButtonClick(int iType);
    void ReplayButtonClick();
    void ExitButtonClick();
    void HideNotifNotEnoughCoins();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Revive();
    void OpenFreeCoins();
    Routine IEHideNotifNotEnoughCoins();
};
