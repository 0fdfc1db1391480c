// The reward popups shared by the map and the play screen: "FreeCoinByVideo" (two video offers with
// their cooldowns, an offline panel and the skip notice) and "RewardShowing" (what was just won).
#include <algorithm>
#include <cmath>
#include <string>

#include "content/scenes/RewardPopups.h"
#include "content/ui/UiKit.h"
#include "data/Configure.h"
#include "platform/ui/Shadow.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/Popup.h"
#include "platform/render/Sprites.h"
#include "platform/sys/Settings.h"
#include "screens/rewards/CircleRewardControl.h"
#include "screens/rewards/DailyRewardUI.h"
#include "screens/rewards/DailyRewardsInterface.h"
#include "screens/rewards/FortuneWheelManager.h"
#include "screens/rewards/RewardShowController.h"
#include "screens/rewards/VideoFreeCoinController.h"

namespace {

// Shared first step of the template builders below: a root stretched over its parent, carrying the
// Popup component and an Animator that runs the open-and-close convention. The builders then add
// their own controller to this same root, because the button components look it up with
// GetComponent on that object.
GameObject* PopupRoot(const std::string& name) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<RectTransform>()->StretchToParent();
    root->AddComponent<Popup>();
    root->AddComponent<Animator>(PopupAnimatorController(PopupConvention::OpenClose));
    return root;
}

// Builds the centred body of a popup with its title ribbon and returns the body, not the root, so
// callers place their content relative to the panel. The object has to keep the name "Panel":
// WireClose and RewardShowButtons find it by that name under the root, and after a rename their
// buttons would silently stay without a listener.
GameObject* Panel(GameObject* root, const char* title, Vec2 size) {
    RectTransform* panel = ui::Rect("Panel", root, {0.5f, 0.5f}, size);
    ui::Picture(panel->gameObject(), "UI/panel", true);
    RectTransform* ribbon = ui::Rect("Ribbon", panel->gameObject(), {0.5f, 1}, {480, 104}, {0, -6});
    // The ribbon is decoration, so it is taken out of hit testing and cannot swallow a press.
    ui::Picture(ribbon->gameObject(), "UI/ribbon", true)->raycastTarget = false;
    ui::Label(ribbon->gameObject(), "Title", title, 42, {0.5f, 0.5f}, {440, 90}, {0, 8});
    return panel->gameObject();
}

// Calls `handler` on the controller of the copy (a template's listeners would act on the template).
template <class C>
void Wire(GameObject* button, C* controller, void (C::*handler)()) {
    // A missing button, or one without an AnimatedButton, is skipped quietly. Callers can
    // therefore pass a controller field straight in without testing it first.
    auto* press = button ? button->GetComponent<AnimatedButton>() : nullptr;
    if (!press) return;
    // The listener keeps a Ref and tests it at the moment of the press, so a press that comes
    // after the controller is gone does nothing instead of calling through a dead pointer.
    press->onClick().AddListener([c = Ref<C>(controller), handler] {
        if (c) (c.get()->*handler)();
    });
}

// Finds the close button by the path Panel/BtnClose, the names the builders give, and links it to
// the Popup on the root. It has to be called with the root itself, since that is where the Popup
// component sits. The flag chooses between closing with the sound and closing without it; a popup
// that has no such button is left as it is.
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

// Takes a pointer to a member so that one function can read any int setting. Without a Configure
// instance the result is 0, and an offer card would then read "+0".
int ConfigCoin(int Configure::*field) { return Configure::instance ? Configure::instance.get()->*field : 0; }

// Walks pack/Amount/Text, the exact nesting that Offer builds, and stops quietly at the first
// missing link. A setting of 25 becomes the text "+25".
void SetAmount(GameObject* pack, int coins) {
    GameObject* amount = pack ? pack->FindChild("Amount") : nullptr;
    GameObject* text = amount ? amount->FindChild("Text") : nullptr;
    if (auto* t = text ? text->GetComponent<Text>() : nullptr) t->text = "+" + std::to_string(coins);
}

// Finishes the free coin popup on the live copy. Awake takes the controller from the same root,
// writes the configured amounts on both cards and then connects the two watch buttons and the
// close button. It relies on the controller being on this object and on the references that Offer
// stored in it.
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

// Connects the OK button of the reward popup, found by the path Panel/BtnOK. RewardShowing builds
// no BtnClose, so WireClose is not used here and leaving the popup is left to the controller's
// OnClick_OK.
class RewardShowButtons : public Component {
public:
    void Awake() override {
        auto* c = GetComponent<RewardShowController>();
        GameObject* panel = gameObject()->FindChild("Panel");
        GameObject* ok = panel ? panel->FindChild("BtnOK") : nullptr;
        auto* press = ok ? ok->GetComponent<AnimatedButton>() : nullptr;
        if (!press) return;
        // A lambda of its own instead of Wire, because one press makes two calls: the click sound
        // first, then the OK handler. Both go through the same tested Ref.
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
    // The cards are 250 wide and the caller puts their centres at x = -135 and x = 135. They cover
    // -260 to -10 and 10 to 260, which leaves a gap of 20 between them and fits the 580 wide area
    // that holds them.
    RectTransform* card = ui::Rect(name, parent, {0.5f, 0.5f}, {250, 330}, {x, 0});
    ui::Picture(card->gameObject(), "UI/panel_inner", true);
    RectTransform* art = ui::Rect("Picture", card->gameObject(), {0.5f, 1}, {160, 128}, {0, -86});
    ui::Picture(art->gameObject(), "Rewards/video_card")->raycastTarget = false;
    ui::PanelText(card->gameObject(), "Caption", caption, 26, {0.5f, 1}, {230, 40}, {0, -172});
    RectTransform* amount = ui::Rect("Amount", card->gameObject(), {0.5f, 1}, {200, 50}, {0, -214});
    RectTransform* coin = ui::Rect("Coin", amount->gameObject(), {0, 0.5f}, {46, 46}, {34, 0});
    ui::Picture(coin->gameObject(), "UI/coin")->raycastTarget = false;
    // Left empty on purpose: SetAmount fills it when the copy wakes. The names "Amount" and "Text"
    // are the ones it searches for, so they have to change together with it.
    ui::Label(amount->gameObject(), "Text", "", 40, {0.5f, 0.5f}, {130, 50}, {24, 2});
    // The pack, button and label arguments are references to the controller's own fields, so these
    // assignments are what gives the controller its handles on the card.
    button = ui::PushButton(card->gameObject(), "BtnWatch", "green", {0.5f, 0}, {226, 80}, {0, 56}, {}, "video",
                            "Watch")
                 ->gameObject();
    // The button and the due label share one anchor and one offset, so they would overlap if both
    // were shown. Both start hidden, and so does the card around them. Activating the card alone
    // therefore shows neither; each needs its own SetActive.
    button->SetActive(false);
    due = ui::PanelText(card->gameObject(), "DueTime", "", 28, {0.5f, 0}, {230, 60}, {0, 56});
    due->gameObject()->SetActive(false);
    pack = card->gameObject();
    pack->SetActive(false);
}

// The panel holds two alternative areas over the same spot: "Active" with the two offers and
// "Inactive" with the offline message. The template starts with the first on and the second off,
// and the controller gets a reference to both so that it can swap them.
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
    // The second sentence is long for the 520 wide box at this size, so the text has to wrap in
    // addition to its fixed line break.
    offline->horizontalOverflow = HorizontalWrapMode::Wrap;
    inactive->gameObject()->SetActive(false);

    c->txNotif = ui::PanelText(panel, "Notif", "", 30, {0.5f, 0}, {580, 90}, {0, 60});
    c->txNotif->color = Color::FromBytes(200, 40, 70);
    // The notice starts hidden and empty; its place at the bottom of the panel is reserved for a
    // message that is set later.
    c->txNotif->gameObject()->SetActive(false);
    ui::PushButton(panel, "BtnClose", "red", {1, 1}, {90, 90}, {-20, -20}, {}, "close");
    // Added after the whole tree is built, because its Awake searches for children by name and
    // reads the controller fields filled above.
    root->AddComponent<FreeCoinButtons>();
    return root;
}

// Builds all six possible reward items up front and hands them to the controller by index, so
// showing a reward means switching items and setting their texts, not creating objects.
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
    // Three items of 160 with two gaps of 30 take 540, which fits the 580 wide group. A fourth
    // would bring the row to 730 and push it past the panel's edges, so the limit of three matters
    // to this layout.
    auto* row = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 30;
    row->childAlignment = TextAnchor::MiddleCenter;
    // The position in this list is the item's index in arrRewardItem. Reordering the pictures
    // without changing the code that fills the items would show an amount under the wrong picture.
    const char* pictures[6] = {"UI/coin", "Boosters/single", "Boosters/row", "Boosters/column", "Boosters/rainbow",
                               "Boosters/oven"};
    for (int i = 0; i < 6; ++i) {
        RectTransform* item = ui::Rect("Item" + std::to_string(i), group->gameObject(), {0.5f, 0.5f}, {160, 170});
        RectTransform* pic = ui::Rect("Picture", item->gameObject(), {0.5f, 1}, {96, 96}, {0, -48});
        ui::Picture(pic->gameObject(), pictures[i])->raycastTarget = false;
        ui::PanelText(item->gameObject(), "Text", "", i == 0 ? 32 : 38, {0.5f, 0}, {160, 50}, {0, 30});
        c->arrRewardItem[i] = item->gameObject();
    }
    // The name "BtnOK" and the AnimatedButton added below are both needed by RewardShowButtons;
    // without either of them it returns early and the press does nothing.
    RectTransform* ok = ui::Rect("BtnOK", panel, {0.5f, 0}, {230, 92}, {0, 84});
    ui::Picture(ok->gameObject(), "UI/button_green", true);
    ui::Label(ok->gameObject(), "Caption", "OK", 40, {0.5f, 0.5f}, {220, 80}, {0, 4});
    ok->gameObject()->AddComponent<AnimatedButton>();
    root->AddComponent<RewardShowButtons>();
    return root;
}

// Connects the calendar on the live copy: the collect button of the day cells, the close button
// and, where allowed, a small row of test tools. The collect buttons share one handler that
// receives no day number, so the controller has to know by itself which day is being claimed.
class DailyRewardsButtons : public Component {
public:
    void Awake() override {
        auto* c = GetComponent<DailyRewardsInterface>();
        for (auto& day : c->arrObjDay) {
            auto* cell = day ? day->GetComponent<DailyRewardUI>() : nullptr;
            // A cell that is gone, lacks its DailyRewardUI or has no collect button is passed
            // over, and the remaining days still get their listener.
            if (!cell || !cell->BtnCollect) continue;
            if (auto* press = cell->BtnCollect->GetComponent<AnimatedButton>())
                press->onClick().AddListener([c = Ref<DailyRewardsInterface>(c)] {
                    if (!c) return;
                    c->ButtonClickAudio();
                    c->OnClaimClick();
                });
        }
        // Has to stay above the early return below, or the close button would go dead in builds
        // without the developer panel.
        WireClose(gameObject(), true);
        // The developer's test panel exists only when the build's setting allows it.
        if (!Settings::GetBool("developer_panel")) return;
        RectTransform* panel = ui::Rect("TestPanel", gameObject(), {0.5f, 0}, {600, 90}, {0, 120});
        c->objTestPanel = panel->gameObject();
        const std::pair<const char*, void (DailyRewardsInterface::*)()> tools[] = {
            {"Reset", &DailyRewardsInterface::OnResetClick},
            {"+24h", &DailyRewardsInterface::Add24h},
            {"+3h", &DailyRewardsInterface::Add3h}};
        // Three buttons of 180 at x = -200, 0 and 200 leave gaps of 20 and span 580 of the 600
        // wide strip.
        float x = -200;
        for (const auto& [caption, handler] : tools) {
            // These buttons are created on the live copy, so their handler can be given at once,
            // unlike the buttons of the template, which wait for Awake to be connected.
            ui::PushButton(panel->gameObject(), std::string("Btn") + caption, "orange", {0.5f, 0.5f}, {180, 80}, {x, 0},
                           [c = Ref<DailyRewardsInterface>(c), h = handler] {
                               if (c) (c.get()->*h)();
                           },
                           "", caption);
            x += 200;
        }
    }
};

// One day of the calendar: its number, its prize picture and amount, and under them the collect
// button or, once claimed, the tick.
GameObject* DayCell(GameObject* parent, int day, bool last, Vec2 at) {
    // The flag selects the wide gift look: a 280 wide cell with a tinted gift picture in place of
    // the 128 wide cell with the coin pile. Size, picture and reward text width all follow from
    // it, so the caller's row arithmetic has to use the same two widths.
    RectTransform* rect = ui::Rect("Day" + std::to_string(day), parent, {0.5f, 0.5f}, {last ? 280.f : 128.f, 200}, at);
    ui::Picture(rect->gameObject(), "UI/panel_inner", true);
    auto* cell = rect->gameObject()->AddComponent<DailyRewardUI>();
    ui::PanelText(rect->gameObject(), "Title", "Day " + std::to_string(day), 26, {0.5f, 1}, {120, 36}, {0, -22});
    RectTransform* pic = ui::Rect("Picture", rect->gameObject(), {0.5f, 0.5f}, {last ? 96.f : 76.f, last ? 96.f : 66.f}, {0, 18});
    ui::Picture(pic->gameObject(), last ? "Icons/gift" : "Rewards/coin_pile")->raycastTarget = false;
    if (last) pic->gameObject()->GetComponent<Image>()->color = Color::FromBytes(255, 140, 190);
    cell->txtReward = ui::PanelText(rect->gameObject(), "Reward", "", 22, {0.5f, 0}, {last ? 260.f : 124.f, 30}, {0, 64});
    RectTransform* button = ui::Rect("BtnCollect", rect->gameObject(), {0.5f, 0}, {112, 48}, {0, 28});
    ui::Picture(button->gameObject(), "UI/button_grey", true);
    // The caption sits on top of the button, so it is taken out of hit testing to let the press
    // reach the button under it.
    ui::Label(button->gameObject(), "Caption", "Claim", 24, {0.5f, 0.5f}, {110, 44}, {0, 2})->raycastTarget = false;
    button->gameObject()->AddComponent<AnimatedButton>();
    cell->BtnCollect = button->gameObject();
    // The tick takes nearly the same place as the collect button, at offset 30 against 28 from the
    // bottom edge, so the two are meant to replace each other. A new cell starts unclaimed, with
    // the tick hidden.
    RectTransform* claimed = ui::Rect("Claimed", rect->gameObject(), {0.5f, 0}, {56, 56}, {0, 30});
    ui::Picture(claimed->gameObject(), "Rewards/claimed")->raycastTarget = false;
    cell->objClaimed = claimed->gameObject();
    claimed->gameObject()->SetActive(false);
    return rect->gameObject();
}

GameObject* DailyRewardsPopup() {
    GameObject* root = PopupRoot("DailyRewardsPopup");
    auto* c = root->AddComponent<DailyRewardsInterface>();
    GameObject* panel = Panel(root, "Daily Rewards", {660, 680});
    // Index 0 is the green picture and index 1 the grey one. The cells start with the same grey
    // picture that is stored at index 1.
    c->arrSpriteBtnCollect = {Sprites::Get("UI/button_green"), Sprites::Get("UI/button_grey")};
    // Four days in the first row, the rest under them; the last day is the wide one.
    const int days = Configure::instance && !Configure::instance->rewards.empty()
                         ? static_cast<int>(Configure::instance->rewards.size()) : 7;
    // Days count from 1 and a row starts at every fourth day after that. With the fallback of 7
    // days the rows are 1 to 4 and 5 to 7; that fallback also covers an empty reward list, so the
    // calendar is not left without cells.
    for (int first = 1, row = 0; first <= days; first += 4, ++row) {
        const int end = std::min(days, first + 3);
        // The last day is widened when its row has fewer than four cells. A full row with a 280
        // wide cell would need 3 * 128 + 280 + 54 = 718, more than the 660 wide panel, while four
        // normal cells take 566.
        auto width = [&](int d) { return d == days && end - first < 3 ? 280.0f : 128.0f; };
        float total = 18.0f * (end - first);
        for (int d = first; d <= end; ++d) total += width(d);
        // Starts at the left edge that centres the row. For days 5 to 7 the total is 128 + 128 +
        // 280 + 36 = 572, so x begins at -286 and the cell centres come out at -222, -76 and 146.
        float x = -total / 2;
        for (int d = first; d <= end; ++d) {
            // Cells are positioned by their centre, hence the half width added to x. They are
            // pushed in day order, so arrObjDay[0] is day 1. Rows lie 216 apart, which leaves 16
            // between cells 200 high.
            c->arrObjDay.push_back(DayCell(panel, d, width(d) > 128, {x + width(d) / 2, 150 - row * 216.0f}));
            x += width(d) + 18;
        }
    }
    c->txtTimeDue = ui::PanelText(panel, "TimeDue", "", 28, {0.5f, 0}, {600, 50}, {0, 80});
    c->txtTimeDue->gameObject()->SetActive(false);
    ui::PushButton(panel, "BtnClose", "red", {1, 1}, {90, 90}, {-20, -20}, {}, "close");
    root->AddComponent<DailyRewardsButtons>();
    return root;
}

// Connects the wheel's three spin buttons, the close button and the tap that dismisses the prize,
// all on the live copy. Wire tolerates an empty field, so a button taken out of the layout does
// not break the others.
class LuckySpinButtons : public Component {
public:
    void Awake() override {
        auto* w = GetComponent<FortuneWheelManager>();
        Wire(w->FreeTurnButton.get(), w, &FortuneWheelManager::TurnWheelButtonClick_Free);
        Wire(w->PaidTurnButton.get(), w, &FortuneWheelManager::TurnWheelButtonClick_Paid);
        Wire(w->WatchVideoTurnButton.get(), w, &FortuneWheelManager::OnClick_BtnWatchVideoForNextFreeTurn);
        // The developer's refresh button exists only when the build's setting allows it.
        if (Settings::GetBool("developer_panel")) {
            Wire(w->RefreshLuckyButton.get(), w, &FortuneWheelManager::ResetLucky);
        } else if (w->RefreshLuckyButton) {
            // Without the setting the button is removed outright, not merely hidden, and the field
            // is cleared so that the manager's later tests see no button.
            Destroy(w->RefreshLuckyButton.get());
            w->RefreshLuckyButton = nullptr;
        }
        WireClose(gameObject(), true);
        // A tap on the prize puts it away.
        GameObject* hide = w->objGroupReward ? w->objGroupReward->FindChild("Hide") : nullptr;
        // The prize card starts hidden, so its "Hide" child is reached through the manager's
        // reference. The CircleRewardControl sits on that same child and does the dismissing.
        if (auto* press = hide ? hide->GetComponent<AnimatedButton>() : nullptr)
            press->onClick().AddListener([c = Ref<CircleRewardControl>(hide->GetComponent<CircleRewardControl>())] {
                if (c) c->DisableGroupReward();
            });
    }
};

// Index 0 is the coin picture and the rest follow the prize values: value 4 uses index 1 and value
// 11 uses index 8. Prize values therefore have to stay at 11 or below, or the table must grow with
// them. The same list fills the manager's awardImage, so its order matters there too.
const char* const kAwardPictures[9] = {"UI/coin",          "Boosters/single", "Boosters/row",
                                       "Boosters/column",  "Boosters/rainbow", "Boosters/oven",
                                       "Boosters/five_moves", "Boosters/rainbow", "Boosters/bomb"};

// The picture and caption of a sector's prize, laid over its wedge and turning with the wheel.
void SectorPrize(GameObject* wheel, int index, LUCKY_SPIN_REWARDS prize) {
    // Twelve sectors of 30 degrees make the full circle. Sine for x and cosine for y measure the
    // angle clockwise from the top: index 0 lands at (0, 165) and index 3, at 90 degrees, lands at
    // (165, 0), to the right of the hub.
    const float angle = 30.0f * index;  // clockwise from the top, as the wedges are drawn
    const float rad = angle * 3.14159265f / 180;
    RectTransform* slot = ui::Rect("Sector" + std::to_string(index + 1), wheel, {0.5f, 0.5f}, {90, 130},
                                   {165 * std::sin(rad), 165 * std::cos(rad)});
    // A positive z rotation turns counter-clockwise, so the angle is negated to make the top of
    // the prize point outwards from the hub.
    slot->transform()->localEulerAngles = Vec3{0, 0, -angle};
    const int value = static_cast<int>(prize);
    // Values up to 3 are coin prizes and show their amount from CoinsOf, the rest are boosters
    // captioned "x2".
    const bool coins = value <= 3;
    RectTransform* pic = ui::Rect("Picture", slot->gameObject(), {0.5f, 0.5f}, {62, 62}, {0, -14});
    ui::Picture(pic->gameObject(), kAwardPictures[coins ? 0 : value - 3])->raycastTarget = false;
    const std::string caption = coins ? std::to_string(FortuneWheelManager::CoinsOf(prize)) : "x2";
    ui::PanelText(slot->gameObject(), "Caption", caption, 28, {0.5f, 0.5f}, {90, 36}, {0, 38})->raycastTarget = false;
}

// Builds the wheel popup and gives the manager a reference to each part it has to change. The
// prizes are children of the wheel, so turning that one object carries them along, while the
// pointer and the prize card are children of the panel and stay still.
GameObject* LuckySpinPopup() {
    GameObject* root = PopupRoot("LuckySpinPopup");
    auto* w = root->AddComponent<FortuneWheelManager>();
    GameObject* panel = Panel(root, "Lucky Wheel", {680, 1020});
    for (const char* name : kAwardPictures) w->awardImage.push_back(Sprites::Get(name));
    w->arrSpriteCircle = {Sprites::Get("Rewards/wheel_0"), Sprites::Get("Rewards/wheel_1")};

    // The player's coins, and what a paid spin just took.
    RectTransform* coins = ui::Rect("Coins", panel, {0.5f, 1}, {240, 70}, {-40, -112});
    ui::Picture(coins->gameObject(), "UI/button_purple", true)->raycastTarget = false;
    RectTransform* coinIcon = ui::Rect("Icon", coins->gameObject(), {0, 0.5f}, {56, 56}, {30, 0});
    ui::Picture(coinIcon->gameObject(), "UI/coin")->raycastTarget = false;
    w->CurrentCoinsText = ui::Label(coins->gameObject(), "Amount", "0", 34, {0.5f, 0.5f}, {160, 60}, {24, 0});
    // The icon and the amount beside it start hidden and are referenced separately, so both have
    // to be switched on to show what a spin cost.
    RectTransform* deltaIcon = ui::Rect("DeltaIcon", panel, {0.5f, 1}, {44, 44}, {120, -112});
    w->CoinsDeltaImage = ui::Picture(deltaIcon->gameObject(), "UI/coin");
    deltaIcon->gameObject()->SetActive(false);
    w->DeltaCoinsText = ui::PanelText(panel, "Delta", "", 34, {0.5f, 1}, {100, 50}, {190, -112});
    w->DeltaCoinsText->color = Color::FromBytes(210, 40, 60);
    w->DeltaCoinsText->gameObject()->SetActive(false);

    RectTransform* wheel = ui::Rect("Circle", panel, {0.5f, 0.5f}, {520, 520}, {0, 40});
    ui::Picture(wheel->gameObject(), "Rewards/wheel_0")->raycastTarget = false;
    w->Circle = wheel->gameObject();
    // The labels are drawn from the manager's own prize table, so what a wedge shows cannot drift
    // from the table. The loop needs twelve entries in it.
    for (int i = 0; i < 12; ++i) SectorPrize(wheel->gameObject(), i, FortuneWheelManager::kSectorPrizes[i]);
    // The wheel's centre is at y = 40 and its radius is 260, so 40 + 262 puts the pointer's centre
    // just outside the top of the rim. The picture is then turned by 180 degrees.
    RectTransform* pointer = ui::Rect("Pointer", panel, {0.5f, 0.5f}, {72, 90}, {0, 40 + 262});
    ui::Picture(pointer->gameObject(), "Rewards/wheel_pointer")->raycastTarget = false;
    pointer->transform()->localEulerAngles = Vec3{0, 0, 180};

    // The prize won, over the wheel's hub until tapped away.
    RectTransform* group = ui::Rect("GroupReward", panel, {0.5f, 0.5f}, {260, 220}, {0, 40});
    ui::Picture(group->gameObject(), "UI/panel", true);
    w->objGroupReward = group->gameObject();
    RectTransform* prize = ui::Rect("Picture", group->gameObject(), {0.5f, 0.5f}, {110, 110}, {0, 30});
    w->imgReward = ui::Picture(prize->gameObject(), "UI/coin");
    w->imgReward->raycastTarget = false;
    w->txNumberReward = ui::PanelText(group->gameObject(), "Amount", "", 46, {0.5f, 0.5f}, {240, 60}, {0, -60});
    // Covers the whole card with a fully transparent picture, so that a tap anywhere on it has
    // something to hit. The button and the control must stay on this one object, where
    // LuckySpinButtons looks for them.
    RectTransform* hide = ui::Fill("Hide", group->gameObject());
    ui::Picture(hide->gameObject(), "UI/white")->color = Color{1, 1, 1, 0};
    hide->gameObject()->AddComponent<AnimatedButton>();
    hide->gameObject()->AddComponent<CircleRewardControl>();
    group->gameObject()->SetActive(false);

    w->NextFreeTurnText = ui::PanelText(panel, "NextFreeTurn", "Free spin", 30, {0.5f, 0}, {300, 44}, {-80, 250});
    w->NextFreeTurnTimerText = ui::PanelText(panel, "NextFreeTurnTimer", "", 30, {0.5f, 0}, {260, 44}, {120, 250});

    // The free button is centred at x = 0, while the paid and video buttons stand at -150 and 150
    // on the same height and would overlap it. The popup thus starts with the free one showing and
    // the pair hidden; the two layouts are alternatives.
    w->FreeTurnButton = ui::PushButton(panel, "BtnFreeSpin", "green", {0.5f, 0}, {300, 100}, {0, 150}, {}, "",
                                       "Free Spin")->gameObject();
    w->PaidTurnButton = ui::PushButton(panel, "BtnPaidSpin", "orange", {0.5f, 0}, {280, 100}, {-150, 150}, {}, "",
                                       "Spin 25")->gameObject();
    w->WatchVideoTurnButton = ui::PushButton(panel, "BtnWatchVideo", "blue", {0.5f, 0}, {280, 100}, {150, 150}, {},
                                             "video", "-12h")->gameObject();
    w->PaidTurnButton->SetActive(false);
    w->WatchVideoTurnButton->SetActive(false);
    w->RefreshLuckyButton = ui::PushButton(panel, "BtnRefreshLucky", "yellow", {0, 0}, {90, 90}, {70, 60}, {}, "replay")
                                ->gameObject();
    // Stays hidden even where the developer setting is on: LuckySpinButtons connects it but does
    // not show it.
    w->RefreshLuckyButton->SetActive(false);
    AnimatedButton* close = ui::PushButton(panel, "BtnClose", "red", {1, 1}, {90, 90}, {-20, -20}, {}, "close");
    w->btnClose = close;
    root->AddComponent<LuckySpinButtons>();
    return root;
}

// The first registration of a path wins and later ones are ignored, so the map and the play screen
// can both call RegisterRewardPopups in either order.
void RegisterOnce(const char* path, GameObject* (*build)()) {
    if (!Templates::IsRegistered(path)) Templates::Register(path, build);
}

}  // namespace

// Passes builder functions, not finished objects. Two of the builders are registered under two
// paths each, so a change to FreeCoinByVideo or RewardShowing shows up wherever either name is
// opened.
void RegisterRewardPopups() {
    // The map's openers use the template names, the board's and the lose popup's their opener names.
    RegisterOnce("Popups/FreeCoinByVideo", FreeCoinByVideo);
    RegisterOnce("Popups/FreeVideoCoinsPopup", FreeCoinByVideo);
    RegisterOnce("Popups/RewardShowing", RewardShowing);
    RegisterOnce("Popups/RewardShowPopup", RewardShowing);
    RegisterOnce("Popups/DailyRewardsPopup", DailyRewardsPopup);
    RegisterOnce("Popups/LuckySpinPopup", LuckySpinPopup);
}
