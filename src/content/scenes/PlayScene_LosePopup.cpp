// The lose popup "Popups/LosePopup" and the pause popup "Popups/PausePopup" of the play scene.
// Buttons capture handles of the template's own scripts; copying the template points them at the copy.
#include <functional>
#include <string>
#include <utility>

#include "content/scenes/PlayScene_Parts.h"
#include "content/scenes/ServicesScreens.h"
#include "content/ui/UiKit.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/Popup.h"
#include "screens/PopupOpener.h"
#include "screens/SceneTransition.h"
#include "screens/UILosePopup.h"
#include "screens/UISettingsPopup.h"

namespace {

// Builds the object trees of two popups and registers the functions that build them. Both builders
// take the same path: Root makes an inactive full-size object with its Animator and Popup, a
// script component goes on it, and the panel's buttons call that script through captured handles.
// What the script has to change later, such as cost labels, overlays and button faces, is stored
// in its fields while the tree is built. The helpers in between give both popups the same panel,
// ribbon and way back to the map.
constexpr const char* kMapScene = "2.MapScene";
constexpr const char* kFreeCoins = "Popups/FreeVideoCoinsPopup";

// Inactive from the start, so the scripts wake only on the open copy.
GameObject* Root(const char* name, Popup** popup) {
    GameObject* root = ui::Fill(name, nullptr)->gameObject();
    // Has to stay ahead of the AddComponent calls here and in the builders, or the scripts could
    // wake on the template itself.
    root->SetActive(false);
    root->AddComponent<Animator>(PopupAnimatorController(PopupConvention::OpenClose));
    *popup = root->AddComponent<Popup>();
    return root;
}

// The transition sits on a child of the popup's root, so it belongs to the same tree as the script
// whose toMap field holds it.
SceneTransition* ToMap(GameObject* root) {
    auto* transition = GameObject::Create("ToMap", root)->AddComponent<SceneTransition>();
    transition->scene = kMapScene;
    transition->duration = 0.5f;
    return transition;
}

// The ribbon is 480 wide whatever size is passed, so a panel narrower than that would leave it
// sticking out at both sides; the callers here pass 600 or 640.
GameObject* Panel(GameObject* parent, const char* name, const char* title, Vec2 size) {
    GameObject* panel = ui::Rect(name, parent, {0.5f, 0.5f}, size)->gameObject();
    ui::Picture(panel, "UI/panel", true);
    RectTransform* ribbon = ui::Rect("Ribbon", panel, {0.5f, 1}, {480, 104}, {0, -6});
    ui::Picture(ribbon->gameObject(), "UI/ribbon", true)->raycastTarget = false;
    ui::Label(ribbon->gameObject(), "Title", title, 42, {0.5f, 0.5f}, {440, 90}, {0, 8});
    return panel;
}

Text* Wrapped(GameObject* parent, const char* name, const char* text, int size, Vec2 box, Vec2 offset) {
    Text* line = ui::PanelText(parent, name, text, size, {0.5f, 0.5f}, box, offset);
    line->horizontalOverflow = HorizontalWrapMode::Wrap;
    return line;
}

// A button with its caption over a coin and "-<cost>"; returns the cost label.
Text* CostButton(GameObject* parent, const char* name, const char* colour, Vec2 anchor, Vec2 size, Vec2 offset,
                 std::function<void()> click, const char* caption) {
    AnimatedButton* button = ui::PushButton(parent, name, colour, anchor, size, offset, std::move(click));
    // The caption's box follows the button's width less 20: a 260 wide button gives it 240, a 220
    // wide one 200.
    ui::Label(button->gameObject(), "Caption", caption, 36, {0.5f, 0.5f}, {size.x - 20, 50}, {0, 20});
    RectTransform* coin = ui::Rect("Coin", button->gameObject(), {0.5f, 0.5f}, {40, 40}, {-34, -24});
    ui::Picture(coin->gameObject(), "UI/coin")->raycastTarget = false;
    // The label hangs under the coin, so its offset counts from there: -34 + 72 puts it 38 right
    // of the button's centre. Moving the coin moves the amount with it.
    return ui::Label(coin->gameObject(), "Cost", "-0", 30, {0.5f, 0.5f}, {110, 46}, {72, 0});
}

// A full-size overlay over the panel, hidden until shown.
GameObject* Overlay(GameObject* root, const char* name) {
    // Callers hang their card under the shade, so switching this one object shows or hides both
    // together.
    RectTransform* shade = ui::Fill(name, root);
    ui::Tint(shade->gameObject(), Color{0.04f, 0.04f, 0.04f, 0.55f});
    shade->gameObject()->SetActive(false);
    return shade->gameObject();
}

GameObject* LosePopup() {
    Popup* popup = nullptr;
    GameObject* root = Root("LosePopup", &popup);
    auto* lose = root->AddComponent<UILosePopup>();
    // The listeners hold this handle and test it before each call, so a press does nothing once
    // the script is gone. A raw pointer would go on naming the template's script in every copy.
    Ref<UILosePopup> owner(lose);
    lose->toMap = ToMap(root);
    auto* freeCoins = GameObject::Create("VideoFreeCoinPopup", root)->AddComponent<PopupOpener>();
    freeCoins->popupName = "FreeVideoCoinsPopup";
    // The check is made once, when this builder runs: the free-coins template must be registered
    // by then, or popupPrefab is left unset.
    if (Templates::IsRegistered(kFreeCoins)) freeCoins->popupPrefab = Templates::Load(kFreeCoins);
    lose->videoFreeCoinPopup = freeCoins;

    GameObject* panel = Panel(root, "Panel", "Out of Moves", {640, 780});
    RectTransform* moves = ui::Rect("FiveMoves", panel, {0.5f, 1}, {150, 150}, {0, -190});
    ui::Picture(moves->gameObject(), "Boosters/five_moves")->raycastTarget = false;
    Wrapped(panel, "Line", "Keep playing with 5 more moves?", 34, {540, 90}, {0, 90});

    // The two ways to continue, side by side.
    lose->keepCost = CostButton(panel, "BtnKeep", "green", {0.5f, 0.5f}, {260, 120}, {-140, -40}, [owner] {
        if (owner) owner->KeepButtonClick();
    }, "Continue");
    // Offsets place centres: this button spans 10 to 270 right of the panel's middle and its twin
    // the same to the left, which leaves 20 between them.
    AnimatedButton* video = ui::PushButton(panel, "BtnReviveVideo", "orange", {0.5f, 0.5f}, {260, 120}, {140, -40}, [owner] {
        if (owner) owner->ShowRewardAds();
    });
    lose->scriptBtnReviveVideo = video;
    GameObject* on = ui::Rect("Enable", video->gameObject(), {0.5f, 0.5f}, {240, 110})->gameObject();
    ui::Picture(ui::Rect("Icon", on, {0, 0.5f}, {64, 64}, {50, 0})->gameObject(), "Icons/video")->raycastTarget = false;
    ui::Label(on, "Caption", "Free", 36, {0.5f, 0.5f}, {150, 80}, {36, 4});
    // Neither face is hidden here. This one is made second and fills the button, so it covers the
    // "Free" face until the script, which gets both objects, switches them.
    GameObject* off = ui::Fill("Disable", video->gameObject())->gameObject();
    ui::Picture(off, "UI/button_blue", true)->color = Color{0.45f, 0.45f, 0.5f, 1};
    ui::Label(off, "Caption", "No video", 30, {0.5f, 0.5f}, {240, 80}, {0, 4});
    lose->objBtnReviveVideo_Enable = on;
    lose->objBtnReviveVideo_Disable = off;

    // Giving up: skip for coins, replay from the map, or the map.
    lose->skipCost = CostButton(panel, "BtnSkip", "blue", {0.5f, 0}, {220, 104}, {-170, 100}, [owner] {
        if (owner) owner->OnClickBtn_ShowMenuAskSkip2000();
    }, "Skip");
    ui::PushButton(panel, "BtnReplay", "blue", {0.5f, 0}, {104, 104}, {40, 100}, [owner] {
        if (owner) owner->ReplayButtonClick();
    }, "replay");
    ui::PushButton(panel, "BtnMap", "red", {0.5f, 0}, {104, 104}, {170, 100}, [owner] {
        if (owner) owner->ExitButtonClick();
    }, "home");

    // Made after the panel, so as a later sibling it draws on top. BtnSkip only asks for this
    // menu; the calls to SkipButtonClick sit on the two answers inside it.
    GameObject* ask = Overlay(root, "MenuAskSkip");
    GameObject* askPanel = Panel(ask, "Panel", "Skip Level", {600, 560});
    Wrapped(askPanel, "Line", "Why do you want to skip this level?", 32, {520, 100}, {0, 110});
    // Both answers call the same method and differ only in the number: 0 for too difficult, 1 for
    // an error in the level. Keep each number with its caption if the buttons are reordered.
    ui::PushButton(askPanel, "BtnDifficult", "orange", {0.5f, 0.5f}, {420, 96}, {0, -10}, [owner] {
        if (owner) owner->SkipButtonClick(0);
    }, "", "Too difficult");
    ui::PushButton(askPanel, "BtnError", "orange", {0.5f, 0.5f}, {420, 96}, {0, -120}, [owner] {
        if (owner) owner->SkipButtonClick(1);
    }, "", "The level has an error");
    ui::PushButton(askPanel, "BtnClose", "red", {1, 1}, {84, 84}, {-20, -20}, [owner] {
        if (owner) owner->OnClickBtn_CloseMenuAskSkip2000();
    }, "close");
    lose->objMenuAskSkip2000 = ask;

    // Has no button of its own, so hiding it again is left to whoever uses objNotifNotEnoughCoins.
    GameObject* notice = Overlay(root, "NotEnoughCoins");
    RectTransform* card = ui::Rect("Card", notice, {0.5f, 0.5f}, {560, 150});
    ui::Picture(card->gameObject(), "UI/ribbon", true)->raycastTarget = false;
    ui::Label(card->gameObject(), "Text", "Not enough coins!", 42, {0.5f, 0.5f}, {520, 110}, {0, 10});
    lose->objNotifNotEnoughCoins = notice;
    return root;
}

GameObject* PausePopup() {
    Popup* popup = nullptr;
    GameObject* root = Root("PausePopup", &popup);
    auto* pause = root->AddComponent<UISettingsPopup>();
    Ref<UISettingsPopup> owner(pause);
    Ref<Popup> closer(popup);
    pause->toMap = ToMap(root);

    GameObject* panel = Panel(root, "Panel", "Paused", {600, 720});
    // The three rows are 100 tall with centres 200, 320 and 440 below the top edge, so 20 lies
    // between them and the last ends at 490 of 720. The promotion slot reaches 150 up from the
    // bottom, leaving 80 clear.
    ui::PushButton(panel, "BtnContinue", "green", {0.5f, 1}, {400, 100}, {0, -200}, [owner, closer] {
        // The script is told before the popup starts to close. The handles are tested separately,
        // so a missing script does not keep the popup open.
        if (owner) owner->CloseButtonClick();
        if (closer) closer->Close();
    }, "play", "Play On");
    ui::PushButton(panel, "BtnReplay", "blue", {0.5f, 1}, {400, 100}, {0, -320}, [owner] {
        if (owner) owner->Replay();
    }, "replay", "Replay");
    ui::PushButton(panel, "BtnMap", "orange", {0.5f, 1}, {400, 100}, {0, -440}, [owner] {
        if (owner) owner->GoToMap();
    }, "home", "Map");
    AddRateButton(panel, "pause", 50, -440, 0, 1);
    // Does the same two calls as BtnContinue; a change to one belongs in the other too.
    ui::PushButton(panel, "BtnClose", "red", {1, 1}, {84, 84}, {-20, -20}, [owner, closer] {
        if (owner) owner->CloseButtonClick();
        if (closer) closer->Close();
    }, "close");

    // The promotion slot: an empty picture until a card fills it.
    RectTransform* slot = ui::Rect("NativeAds", panel, {0.5f, 0}, {480, 120}, {0, 90});
    ui::Picture(slot->gameObject(), "UI/white")->sprite = nullptr;
    slot->gameObject()->AddComponent<AnimatedButton>();
    pause->objNativeAds = slot->gameObject();
    AttachNativeCard(slot->gameObject());
    // Both labels are children of the slot and vanish with it, yet the script gets a handle to
    // each and can switch them separately.
    pause->objTxAD = ui::Label(slot->gameObject(), "TxAD", "AD", 24, {0, 1}, {60, 34}, {34, -18})->gameObject();
    pause->objTxTryNewGame = ui::Label(slot->gameObject(), "TxTryNewGame", "Try a new game", 30, {0.5f, 0.5f}, {400, 60})->gameObject();
    return root;
}

}  // namespace

// The paths must match what the openers ask for: BuildPlayPopups forms "Popups/LosePopup" from the
// opener's name, and PauseButton spells out "Popups/PausePopup".
void RegisterLosePopupTemplates() {
    Templates::Register("Popups/LosePopup", LosePopup);
    Templates::Register("Popups/PausePopup", PausePopup);
}
