// The title screen "1.HomeScene": the game's name, the start button, the Facebook login button or
// the player's Facebook name and picture, the menu buttons, and the place where the game-server
// client opens the local-versus-cloud conflict and its short notices.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class GameObject;
class Image;
class Text;
class PopupOpener;

inline constexpr const char* kHomeSceneName = "1.HomeScene";

class HomeScene : public Component {
public:
    static Ref<HomeScene> Instance;

    Ref<GameObject> objBtnMore, objBtnFbLogin, objUserInfor;
    Ref<Image> ImgUserAvatar;
    Ref<Text> txUserName;
    Ref<PopupOpener> ConflictPopup, NotificationPopup;

    void ShowConflictPopup();
    void ShowNotificationPopup();
    void TouchStartClick();
    void OnClickBtn_ToShowCrack();
    void ShowHideBtnFacebook();
    void ShowUserFbName();
    void ShowUserFbAvatar();

    int TapCount() const { return i; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int i = 0;
    EventToken tokStatus_ = 0, tokName_ = 0, tokAvatar_ = 0, tokConflict_ = 0, tokNotice_ = 0;
};

void RegisterHomeScene();
