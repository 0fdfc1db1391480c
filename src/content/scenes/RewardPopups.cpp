// The reward popups shared by the map and the play screen: "FreeCoinByVideo" (two video offers with
// their cooldowns, an offline panel and the skip notice) and "RewardShowing" (what was just won).
#include <string>

#include "content/scenes/RewardPopups.h"
#include "content/ui/UiKit.h"
#include "data/Configure.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/Popup.h"
#include "screens/rewards/RewardShowController.h"
#include "screens/rewards/VideoFreeCoinController.h"

namespace {

GameObject* PopupRoot(const std::string& name) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<RectTransform>()->StretchToParent();
    root->AddComponent<Popup>();
    root->AddComponent<Animator>(PopupAnimatorController(PopupConvention::OpenClose));
    return root;
}

GameObject* Panel(GameObject* root, const char* title, Vec2 size) {
    RectTransform* panel = ui::Rect("Panel", root, {0.5f, 0.5f}, size);
    ui::Picture(panel->gameObject(), "UI/panel", true);
    RectTransform* ribbon = ui::Rect("Ribbon", panel->gameObject(), {0.5f, 1}, {480, 104}, {0, -6});
    ui::Picture(ribbon->gameObject(), "UI/ribbon", true)->raycastTarget = false;
    ui::Label(ribbon->gameObject(), "Title", title, 42, {0.5f, 0.5f}, {440, 90}, {0, 8});
    return panel->gameObject();
}

// Calls `handler` on the controller of the copy (a template's listeners would act on the template).
template <class C>
void Wire(GameObject* button, C* controller, void (C::*handler)()) {
    auto* press = button ? button->GetComponent<AnimatedButton>() : nullptr;
    if (!press) return;
    press->onClick().AddListener([c = Ref<C>(controller), handler] {
        if (c) (c.get()->*handler)();
    });
}

void WireClose(GameObject* root, bool sound) {
    GameObject* panel = root->FindChild("Panel");
    GameObject* close = panel ? panel->FindChild("BtnClose") : nullptr;
    auto* press = close ? close->GetComponent<AnimatedButton>() : nullptr;
    if (!press) return;
    press->onClick().AddListener([popup = Ref<Popup>(root->GetComponent<Popup>()), sound] {
        if (!popup) return;
        if (sound) popup->Close();
        else popup->CloseNoSound();
    });
}

int ConfigCoin(int Configure::*field) { return Configure::instance ? Configure::instance.get()->*field : 0; }

void SetAmount(GameObject* pack, int coins) {
    GameObject* amount = pack ? pack->FindChild("Amount") : nullptr;
    GameObject* text = amount ? amount->FindChild("Text") : nullptr;
    if (auto* t = text ? text->GetComponent<Text>() : nullptr) t->text = "+" + std::to_string(coins);
}

class FreeCoinButtons : public Component {
public:
    void Awake() override {
        auto* c = GetComponent<VideoFreeCoinController>();
        // The amounts are authored settings, read when the popup opens.
        SetAmount(c->pObjPack_AdmobAds_RewardedVideo.get(), ConfigCoin(&Configure::admobCoin));
        SetAmount(c->pObjPack_AdmobAds_RewardedInterstitial.get(), ConfigCoin(&Configure::admobFullCoin));
        Wire(c->objBtnRewardedVideo.get(), c, &VideoFreeCoinController::OnClickBtn_ShowAdmobVideoAds);
        Wire(c->objBtnRewardedInterstitial.get(), c, &VideoFreeCoinController::OnClickBtn_ShowAdmobVideoAdsFull);
        WireClose(gameObject(), true);
    }
};

class RewardShowButtons : public Component {
public:
    void Awake() override {
        auto* c = GetComponent<RewardShowController>();
        GameObject* panel = gameObject()->FindChild("Panel");
        GameObject* ok = panel ? panel->FindChild("BtnOK") : nullptr;
        auto* press = ok ? ok->GetComponent<AnimatedButton>() : nullptr;
        if (!press) return;
        press->onClick().AddListener([c = Ref<RewardShowController>(c)] {
            if (!c) return;
            c->ButtonClickAudio();
            c->OnClick_OK();
        });
    }
};

// One offer: the video card, its coin amount, the watch button and, in its place while cooling
// down, the "Ready in" label.
void Offer(GameObject* parent, const char* name, float x, const char* caption, Ref<GameObject>& pack,
           Ref<GameObject>& button, Ref<Text>& due) {
    RectTransform* card = ui::Rect(name, parent, {0.5f, 0.5f}, {250, 330}, {x, 0});
    ui::Picture(card->gameObject(), "UI/panel_inner", true);
    RectTransform* art = ui::Rect("Picture", card->gameObject(), {0.5f, 1}, {160, 128}, {0, -86});
    ui::Picture(art->gameObject(), "Rewards/video_card")->raycastTarget = false;
    ui::PanelText(card->gameObject(), "Caption", caption, 26, {0.5f, 1}, {230, 40}, {0, -172});
    RectTransform* amount = ui::Rect("Amount", card->gameObject(), {0.5f, 1}, {200, 50}, {0, -214});
    RectTransform* coin = ui::Rect("Coin", amount->gameObject(), {0, 0.5f}, {46, 46}, {34, 0});
    ui::Picture(coin->gameObject(), "UI/coin")->raycastTarget = false;
    ui::Label(amount->gameObject(), "Text", "", 40, {0.5f, 0.5f}, {130, 50}, {24, 2});
    button = ui::PushButton(card->gameObject(), "BtnWatch", "green", {0.5f, 0}, {226, 80}, {0, 56}, {}, "video",
                            "Watch")
                 ->gameObject();
    button->SetActive(false);
    due = ui::PanelText(card->gameObject(), "DueTime", "", 28, {0.5f, 0}, {230, 60}, {0, 56});
    due->gameObject()->SetActive(false);
    pack = card->gameObject();
    pack->SetActive(false);
}

GameObject* FreeCoinByVideo() {
    GameObject* root = PopupRoot("FreeCoinByVideo");
    auto* c = root->AddComponent<VideoFreeCoinController>();
    GameObject* panel = Panel(root, "Free Coins", {620, 600});

    RectTransform* active = ui::Rect("Active", panel, {0.5f, 0.5f}, {580, 360}, {0, 20});
    c->objActive = active->gameObject();
    ui::PanelText(active->gameObject(), "Line", "Watch a video to earn free coins!", 30, {0.5f, 1}, {560, 50}, {0, 10});
    Offer(active->gameObject(), "RewardedVideo", -135, "Video",
          c->pObjPack_AdmobAds_RewardedVideo, c->objBtnRewardedVideo, c->txDueTime_RewardedVideo);
    Offer(active->gameObject(), "RewardedInterstitial", 135, "Short video",
          c->pObjPack_AdmobAds_RewardedInterstitial, c->objBtnRewardedInterstitial, c->txDueTime_RewardedInterstitial);

    RectTransform* inactive = ui::Rect("Inactive", panel, {0.5f, 0.5f}, {560, 300}, {0, 0});
    c->objInactive = inactive->gameObject();
    Text* offline = ui::PanelText(inactive->gameObject(), "Line",
                                  "No internet connection.\nConnect to watch videos for free coins.", 32,
                                  {0.5f, 0.5f}, {520, 200});
    offline->horizontalOverflow = HorizontalWrapMode::Wrap;
    inactive->gameObject()->SetActive(false);

    c->txNotif = ui::PanelText(panel, "Notif", "", 30, {0.5f, 0}, {580, 90}, {0, 60});
    c->txNotif->color = Color::FromBytes(200, 40, 70);
    c->txNotif->gameObject()->SetActive(false);
    ui::PushButton(panel, "BtnClose", "red", {1, 1}, {90, 90}, {-20, -20}, {}, "close");
    root->AddComponent<FreeCoinButtons>();
    return root;
}

GameObject* RewardShowing() {
    GameObject* root = PopupRoot("RewardShowing");
    auto* c = root->AddComponent<RewardShowController>();
    GameObject* panel = Panel(root, "Reward", {620, 620});
    c->txCongrature = ui::PanelText(panel, "Congrats", "", 34, {0.5f, 1}, {560, 60}, {0, -110});

    RectTransform* burst = ui::Rect("CoinsEffect", panel, {0.5f, 0.5f}, {400, 400}, {0, 20});
    ui::Picture(burst->gameObject(), "Rewards/coin_burst")->raycastTarget = false;
    c->objCoinsEffect = burst->gameObject();

    // At most three items show at once, centred in one row.
    RectTransform* group = ui::Rect("GroupReward", panel, {0.5f, 0.5f}, {580, 200}, {0, 10});
    c->objGroupReward = group->gameObject();
    auto* row = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 30;
    row->childAlignment = TextAnchor::MiddleCenter;
    const char* pictures[6] = {"UI/coin", "Boosters/single", "Boosters/row", "Boosters/column", "Boosters/rainbow",
                               "Boosters/oven"};
    for (int i = 0; i < 6; ++i) {
        RectTransform* item = ui::Rect("Item" + std::to_string(i), group->gameObject(), {0.5f, 0.5f}, {160, 170});
        RectTransform* pic = ui::Rect("Picture", item->gameObject(), {0.5f, 1}, {96, 96}, {0, -48});
        ui::Picture(pic->gameObject(), pictures[i])->raycastTarget = false;
        ui::PanelText(item->gameObject(), "Text", "", i == 0 ? 32 : 38, {0.5f, 0}, {160, 50}, {0, 30});
        c->arrRewardItem[i] = item->gameObject();
    }
    RectTransform* ok = ui::Rect("BtnOK", panel, {0.5f, 0}, {230, 92}, {0, 84});
    ui::Picture(ok->gameObject(), "UI/button_green", true);
    ui::Label(ok->gameObject(), "Caption", "OK", 40, {0.5f, 0.5f}, {220, 80}, {0, 4});
    ok->gameObject()->AddComponent<AnimatedButton>();
    root->AddComponent<RewardShowButtons>();
    return root;
}

void RegisterOnce(const char* path, GameObject* (*build)()) {
    if (!Templates::IsRegistered(path)) Templates::Register(path, build);
}

}  // namespace

void RegisterRewardPopups() {
    // The map's openers use the template names, the board's and the lose popup's their opener names.
    RegisterOnce("Popups/FreeCoinByVideo", FreeCoinByVideo);
    RegisterOnce("Popups/FreeVideoCoinsPopup", FreeCoinByVideo);
    RegisterOnce("Popups/RewardShowing", RewardShowing);
    RegisterOnce("Popups/RewardShowPopup", RewardShowing);
}
