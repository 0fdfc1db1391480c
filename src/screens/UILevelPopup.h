// The level popup opened on a world map: level number, earned stars, the level's target text, the
// three begin boosters and the gift a rewarded video grants. The choices reach the board only
// through the registry's begin flags and gift, which the board reads when the level starts.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class Image;
class PopupOpener;
class SceneTransition;
class Text;

class UILevelPopup : public Component {
public:
    Ref<GameObject> objNoWifi;
    Ref<Text> levelText;
    Ref<GameObject> star1, star2, star3;
    Ref<GameObject> tick1, tick2, tick3;
    Ref<GameObject> add1, add2, add3;
    Ref<Text> number1, number2, number3;
    Ref<Text> targetText;
    Ref<SceneTransition> transition;
    Ref<PopupOpener> beginBooster1Popup, beginBooster2Popup, beginBooster3Popup;
    bool avaialbe1 = false, avaialbe2 = false, avaialbe3 = false;
    Ref<Image> booster1, booster2, booster3;
    Ref<GameObject> locked1, locked2, locked3;
    Ref<Text> lockedText1, lockedText2, lockedText3;
    Ref<GameObject> objIconGift;  // carries the gift button's picture
    Ref<GameObject> objGift1, objGift2, objGift3, objTickGift;

    // 1 to 3: begin booster k; 4: the gift button.
    void BeginBoosterClick(int booster);
    void PlayButtonClick();
    void WatchVideoGetBooster_Success();
    void WatchVideoGetBooster_Failse();
    void WifiEnable();
    void WifiDisable();
    void ButtonClickAudio();

    // Count text and plus mark of begin booster k after a purchase in its shop.
    void ShowBought(int k, int amount);

    void Start() override;
    // While enabled, the no-network mark follows the hub's went-online and went-offline events.
    void OnEnable() override;
    void OnDisable() override;

    // "cake_<n>_4" for a level with a cake, else empty; no picture uses it yet.
    const std::string& cakeName() const { return cakeName_; }

private:
    // The fields of begin booster k, so the three are handled by one loop.
    struct Slot {
        Ref<GameObject>& tick;
        Ref<GameObject>& add;
        Ref<Text>& number;
        Ref<PopupOpener>& shop;
        bool& available;
        Ref<Image>& booster;
        Ref<GameObject>& locked;
        Ref<Text>& lockedText;
    };
    Slot slot(int k);
    void ShowGift(int gift);

    std::string cakeName_;
    EventToken wifiOn_ = 0, wifiOff_ = 0;
};
