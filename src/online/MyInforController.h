// The profile popup "MyInfor" of the world map: server id, name (editable), avatar, current level,
// stars, coins and the eight booster counts with their shops, and the Facebook link. A rename or
// an avatar choice is saved at once and sent to the server when the popup closes.
//
// ChangeAvatarController is the avatar picker "ChangeAvataMenu" with its 20 cells.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class AnimatedButton;
class Image;
class InputField;
class PopupOpener;
class Text;

class MyInforController : public Component {
public:
    static Ref<MyInforController> Instance;
    static constexpr int kMaxNameLength = 30;

    Ref<Text> txPlaceholder;
    Ref<InputField> inputFName;
    Ref<Text> txID;
    Ref<Image> ImgAvata;
    Ref<AnimatedButton> btnChangeAvatar;
    Ref<Text> txLevelActive, txStar, txCoin;
    Ref<Text> txFB;
    std::array<Ref<Text>, 8> arrTxNumItems;
    Ref<PopupOpener> singleBoosterPopup, rowBoosterPopup, columnBoosterPopup, rainbowBoosterPopup, ovenBoosterPopup,
        beginBooster1Popup, beginBooster2Popup, beginBooster3Popup;
    Ref<Text> txSingleBooster, txRowBooster, txColumnBooster, txRainbowBooster, txOvenBooster, txBeginBooster1,
        txBeginBooster2, txBeginBooster3;

    void InitMyInfor();
    void Save_Name();
    void UpdateUserInforServer();
    void showMenuChangeAvatar();
    void OnClickShow_singleBoosterPopup();
    void OnClickShow_rowBoosterPopup();
    void OnClickShow_columnBoosterPopup();
    void OnClickShow_rainbowBoosterPopup();
    void OnClickShow_ovenBoosterPopup();
    void OnClickShow_beginBooster1Popup();
    void OnClickShow_beginBooster2Popup();
    void OnClickShow_beginBooster3Popup();
    void UpdateShowAvatar();
    void UpdateBoosterUI();
    void OnChangeFBStatus();
    void OnChangeFBAvatar();

    // The name a typed text gives: white space trimmed from both ends, then its first 30 characters.
    static std::string CleanName(std::string_view typed);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void ShowNameAvatarAndLock();
    EventToken tokStatus_ = 0, tokAvatar_ = 0, tokBought_ = 0;
};

class ChangeAvatarController : public Component {
public:
    static constexpr int kCells = 20;
    Ref<GameObject> objContent;

    void OnClick_Selected(int index);
    void CloseAndCheckUpdate();
    void setCurrentAvatar();

    int LastCurrentID() const { return iLastCurrentID; }

    void Awake() override;
    void OnEnable() override;

private:
    std::array<Ref<GameObject>, kCells> arrTick;
    int iLastCurrentID = 0;
    void ShowTick(int index);
};
