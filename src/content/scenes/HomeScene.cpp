/*
 * Builds the title scene in code and runs its controller. RegisterHomeScene files the builder
 * under the scene's name; BuildHomeScene then makes the camera, background, canvas, buttons and
 * popup openers, and stores what the controller needs in the HomeScene fields. From then on
 * HomeScene reads the login state, name and picture from FacebookController, once at Start and
 * again at each event it subscribes to in OnEnable. The game-server client reaches the conflict
 * and notice popups through two more events. The fields are filled after the component is added,
 * so each method tests them before use.
 */
#include "content/scenes/HomeScene.h"

#include "content/scenes/DeveloperPanel.h"
#include "content/scenes/IdentityScreens.h"
#include "content/scenes/ServicesScreens.h"
#include "content/ui/UiKit.h"
#include "data/PlayerUserInfor.h"
#include "online/ClientGameController.h"
#include "online/FacebookController.h"
#include "online/ServerGameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprites.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdk/Analytics.h"
#include "platform/sys/Device.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/CrackController.h"
#include "screens/PopupOpener.h"
#include "screens/ScaleToScreenSize.h"
#include "screens/SceneTransition.h"
#include "screens/TheButtonManager.h"
#include "services/AdmobManager.h"

Ref<HomeScene> HomeScene::Instance;

// --- The controller -------------------------------------------------------------------------

void HomeScene::Awake() {
    // The first HomeScene to wake keeps the place. A later one destroys its own object and returns
    // before it can overwrite Instance or touch the banner.
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    // Without an ads manager or a network both calls are skipped, so an offline visit reports no
    // screen hit from here.
    if (AdmobManager::instance && Device::Instance().IsNetworkReachable()) {
        AdmobManager::instance->ShowBanner(false);
        AdmobManager::instance->AnalyticHitScreen();
    }
}

// The three refresh calls draw the state as it is now. The subscriptions report only later
// changes, so a login finished before this scene existed would not show without them.
void HomeScene::Start() {
    if (objBtnMore) objBtnMore->SetActive(true);
    ShowHideBtnFacebook();
    ShowUserFbName();
    ShowUserFbAvatar();
    // The id is set only when a player record exists; a player with id 42 is reported as
    // "UserID:42".
    if (ClientGameController::Instance && ClientGameController::Instance->pMe)
        Analytics::SetCustomId("UserID:" + std::to_string(ClientGameController::Instance->pMe->iIndex_Id));
}

// Each handler holds a Ref and tests it before the call, so an event that arrives after the
// component is gone does nothing. The returned tokens must be kept, since OnDisable can remove a
// handler only by its token.
void HomeScene::OnEnable() {
    Ref<HomeScene> self(this);
    tokStatus_ = FacebookController::ActChangeFbStatusLogin.Subscribe([self] {
        if (self) self->ShowHideBtnFacebook();
    });
    tokName_ = FacebookController::ActUpdateUserName.Subscribe([self] {
        if (self) self->ShowUserFbName();
    });
    tokAvatar_ = FacebookController::ActUpdateUserAvatar.Subscribe([self] {
        if (self) self->ShowUserFbAvatar();
    });
    tokConflict_ = ServerGameController::OnShowConflictPopup.Subscribe([self] {
        if (self) self->ShowConflictPopup();
    });
    tokNotice_ = ServerGameController::OnShowNotificationPopup.Subscribe([self] {
        if (self) self->ShowNotificationPopup();
    });
}

// Mirrors OnEnable token for token. A subscription added there needs its line here, or a second
// enable would leave two handlers answering one event.
void HomeScene::OnDisable() {
    FacebookController::ActChangeFbStatusLogin.Unsubscribe(tokStatus_);
    FacebookController::ActUpdateUserName.Unsubscribe(tokName_);
    FacebookController::ActUpdateUserAvatar.Unsubscribe(tokAvatar_);
    ServerGameController::OnShowConflictPopup.Unsubscribe(tokConflict_);
    ServerGameController::OnShowNotificationPopup.Unsubscribe(tokNotice_);
}

void HomeScene::ShowConflictPopup() {
    // An opened popup carries its template's name with "(Clone)" after it. Finding one means the
    // conflict is already on screen, so a repeated event opens no second copy. Renaming the
    // popup's root in IdentityScreens.cpp would break this test.
    if (GameObject::Find("ConflictPopup(Clone)")) return;
    if (ConflictPopup) ConflictPopup->OpenPopup(true);
}

void HomeScene::ShowNotificationPopup() {
    if (GameObject::Find("ShowNotificationPopup(Clone)")) return;
    if (NotificationPopup) NotificationPopup->OpenPopup(true);
}

// Id 0 stands for no known player, whether the controller, the record or the id itself is absent.
// That case logs an error event in place of the user id, but the start click is logged and the
// game goes on either way.
void HomeScene::TouchStartClick() {
    int id = ClientGameController::Instance && ClientGameController::Instance->pMe
                 ? ClientGameController::Instance->pMe->iIndex_Id
                 : 0;
    if (id != 0)
        Analytics::SetUserId(std::to_string(id));
    else
        Analytics::LogEvent("plv_error_userID");
    Analytics::LogEvent("plv_click_btn_startgame");
    if (auto* transition = gameObject()->GetComponent<SceneTransition>()) transition->PerformTransition();
}

// The first 20 taps only raise the counter from 0 to 20; the 21st finds it at 20, resets it and
// asks for the button. The counter is cleared even when there is no CrackController, so the next
// try needs 21 taps again.
void HomeScene::OnClickBtn_ToShowCrack() {
    if (i >= 20) {
        i = 0;
        if (CrackController::Instance) CrackController::Instance->ShowButton_Crack();
    } else {
        ++i;
    }
}

// A missing FacebookController counts as logged out, which leaves the login button visible.
void HomeScene::ShowHideBtnFacebook() {
    bool loggedIn = FacebookController::Instance && FacebookController::Instance->bIsLoginSucess();
    if (objBtnFbLogin) objBtnFbLogin->SetActive(!loggedIn);
}

// An empty name, also the result when there is no controller, hides both the label and the box
// around it.
void HomeScene::ShowUserFbName() {
    std::string name = FacebookController::Instance ? FacebookController::Instance->strFbUserName : "";
    if (txUserName) {
        txUserName->text = name;
        txUserName->gameObject()->SetActive(!name.empty());
    }
    if (objUserInfor) objUserInfor->SetActive(!name.empty());
}

// A null picture hides the image as well as clearing it, so no blank square is drawn in its place.
void HomeScene::ShowUserFbAvatar() {
    std::shared_ptr<Sprite> picture = FacebookController::Instance ? FacebookController::Instance->spriteFbAvatar : nullptr;
    if (ImgUserAvatar) {
        ImgUserAvatar->sprite = picture;
        ImgUserAvatar->gameObject()->SetActive(picture != nullptr);
    }
    if (objUserInfor) objUserInfor->SetActive(picture != nullptr);
}

// --- The scene ------------------------------------------------------------------------------

namespace {

constexpr float kCameraSize = 6.4f;

// The Facebook box: the player's picture and name, with a log-out under them.
void FacebookCorner(GameObject* canvas, HomeScene* home, TheButtonManager* menu) {
    Ref<TheButtonManager> owner(menu);
    // One handler serves both the log-in and the log-out button; the choice between the two is
    // left to LoginLogoutFacebook.
    auto loginLogout = [owner] {
        if (owner) owner->LoginLogoutFacebook();
    };
    AnimatedButton* login = ui::PushButton(canvas, "BtnFbLogin", "blue", {0.5f, 0.46f}, {480, 100}, {}, loginLogout,
                                           "", "Log in with Facebook");
    home->objBtnFbLogin = login->gameObject();

    RectTransform* box = ui::Rect("UserInfor", canvas, {0, 1}, {400, 130}, {215, -90});
    ui::Picture(box->gameObject(), "UI/panel", true);
    RectTransform* avatar = ui::Rect("Avatar", box->gameObject(), {0, 0.5f}, {100, 100}, {64, 0});
    home->ImgUserAvatar = ui::Picture(avatar->gameObject(), "UI/white");
    home->ImgUserAvatar->raycastTarget = false;
    Text* name = ui::PanelText(box->gameObject(), "Name", "", 32, {0, 0.5f}, {260, 50}, {250, 22});
    name->alignment = TextAnchor::MiddleLeft;
    home->txUserName = name;
    ui::PushButton(box->gameObject(), "BtnFbLogout", "red", {0, 0.5f}, {150, 52}, {200, -30}, loginLogout, "", "Log out");
    home->objUserInfor = box->gameObject();
}

void BuildHomeScene() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform()->localPosition = Vec3{0, 0, -10};
    auto* camera = camObj->AddComponent<Camera>();
    camera->mainCamera = true;
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = Color{0.48f, 0.3f, 0.88f, 1};

    GameObject* back = GameObject::Create("BackGround");
    auto* backSprite = back->AddComponent<SpriteRenderer>();
    backSprite->sprite = Sprites::Get("Backgrounds/home");
    backSprite->sortingLayerName = "Background";
    // Over the whole view on every screen shape, a tablet's wide one too.
    back->AddComponent<ScaleToScreenSize>()->bg = {backSprite->sprite};

    GameObject* canvasObj = ui::CameraCanvas("Canvas", 0, camera);
    auto* home = canvasObj->AddComponent<HomeScene>();

    ui::Label(canvasObj, "Title", "Sweetgrid", 110, {0.5f, 0.72f}, {680, 160});
    // The subtitle doubles as the hidden trigger of the developer panel.
    Text* subtitle = ui::Label(canvasObj, "Subtitle", "4000 sweet levels", 40, {0.5f, 0.64f}, {600, 60});
    // The label must accept raycasts, or the AnimatedButton added to it would never receive the
    // taps that OnClickBtn_ToShowCrack counts.
    subtitle->raycastTarget = true;
    subtitle->gameObject()->AddComponent<AnimatedButton>()->onClick().AddListener([h = Ref<HomeScene>(home)] {
        if (h) h->OnClickBtn_ToShowCrack();
    });
    // Has to sit on the same object as HomeScene, because TouchStartClick looks for it with
    // GetComponent on its own object.
    auto* transition = canvasObj->AddComponent<SceneTransition>();
    transition->scene = "2.MapScene";
    ui::PushButton(canvasObj, "BtnPlay", "green", {0.5f, 0.3f}, {360, 130}, {}, [h = Ref<HomeScene>(home)] {
        if (h) h->TouchStartClick();
    }, "play", "Play");
    // Must come before the two FindChild lookups below. The "BtnMoreGame" result is tested and may
    // be missing, but "TheButtonManager" is used without a test and nothing else in this builder
    // creates a child of that name.
    AddServicesToHome(canvasObj);
    if (GameObject* more = canvasObj->FindChild("BtnMoreGame")) home->objBtnMore = more;
    FacebookCorner(canvasObj, home, canvasObj->FindChild("TheButtonManager")->GetComponent<TheButtonManager>());
    // The canvas takes its name from the constant in PopupOpener, so the two sides cannot drift
    // apart.
    ui::CameraCanvas(PopupOpener::kCanvasName, 20, camera);
    // Only the openers are made here; the popups themselves are built when first opened.
    home->ConflictPopup = AddIdentityPopupOpener(canvasObj, kConflictPopupTemplate);
    home->NotificationPopup = AddIdentityPopupOpener(canvasObj, kNotificationPopupTemplate);
    // Runs at every build of the scene and relies on the panel being made just once. The result
    // can be dropped because the hidden trigger goes through CrackController::Instance and tests
    // it.
    AddDeveloperPanel();
}

}  // namespace

// The templates go in first, so both home popup paths are known before the scene can be built. The
// same call also registers the profile and the avatar picker.
void RegisterHomeScene() {
    RegisterIdentityTemplates();
    SceneManager::Register(kHomeSceneName, BuildHomeScene);
}
