// The level popup and the shops of the three begin boosters it opens when the player owns none.
#include "content/scenes/LevelPopup.h"

#include <string>

#include "content/scenes/PlayScene_BoardUi.h"
#include "content/scenes/SocialPopups.h"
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
#include "screens/UILevelPopup.h"

namespace {

// Order matters: booster k, counted from 1, is entry k - 1 here, and the same entry gives its
// button picture, its gift picture and its shop. The names must also match the shop paths the
// profile uses in IdentityScreens.cpp.
constexpr BoosterShop kBeginShops[] = {
    {BOOSTER_TYPE::BEGIN_FIVE_MOVES, "BeginBooster1Popup", "five_moves", "Five Moves", "Five more moves to play."},
    {BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER, "BeginBooster2Popup", "rainbow", "Colour Bomb", "Starts with a colour bomb."},
    {BOOSTER_TYPE::BEGIN_BOMB_BREAKER, "BeginBooster3Popup", "bomb", "Bomb", "Starts with a bomb."},
};

const Color kTickGreen{0.36f, 0.86f, 0.25f, 1};

// Shared by the booster buttons and the gift. The box stays 56 square whatever the font size, so
// only the glyph changes with size.
Text* Tick(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 offset, int size) {
    Text* tick = ui::Label(parent, name, "\u2714", size, anchor, {56, 56}, offset);
    tick->color = kTickGreen;
    return tick;
}

// One begin booster's button: its picture, the count, the plus mark of an empty one, the tick of
// a chosen one and the lock cover of one not yet open at this level.
void BeginButton(GameObject* panel, UILevelPopup* owner, int k, float x) {
    // k must be 1 to 3, as it indexes kBeginShops at k - 1 without a check. The click holds a Ref
    // to the popup and does nothing once the popup is gone.
    Ref<UILevelPopup> popup(owner);
    AnimatedButton* button = ui::PushButton(panel, "Booster" + std::to_string(k), "blue", {0.5f, 1}, {128, 128}, {x, -560},
                                            [popup, k] {
                                                if (popup) popup->BeginBoosterClick(k);
                                            });
    GameObject* go = button->gameObject();
    RectTransform* picture = ui::Rect("Booster", go, {0.5f, 0.5f}, {100, 100});
    Image* image = ui::Picture(picture->gameObject(), std::string("Boosters/") + kBeginShops[k - 1].art);
    image->raycastTarget = false;
    // The count, the plus mark and the tick all sit within a few units of the lower right corner,
    // so showing two of them together would overlap them.
    Text* number = ui::Label(go, "Number", "0", 32, {1, 0}, {60, 44}, {-16, 18});
    RectTransform* add = ui::Rect("Add", go, {1, 0}, {50, 50}, {-10, 10});
    ui::Picture(add->gameObject(), "UI/button_green", true)->raycastTarget = false;
    RectTransform* plus = ui::Rect("Icon", add->gameObject(), {0.5f, 0.5f}, {36, 36});
    ui::Picture(plus->gameObject(), "Icons/plus")->raycastTarget = false;
    Text* tick = Tick(go, "Tick", {1, 0}, {-14, 16}, 44);

    // Created after the picture, count, plus and tick, so that it is drawn over all of them. A new
    // part of the button that the lock should hide has to be made above this line.
    RectTransform* locked = ui::Fill("Locked", go);
    Image* shade = ui::Picture(locked->gameObject(), "UI/button_blue", true);
    shade->color = Color{0.45f, 0.42f, 0.55f, 1};  // the plate greyed out
    // The cover only hides; with raycasts off it does not itself keep a press from the button, and
    // BeginBoosterClick is what must deal with a locked booster.
    shade->raycastTarget = false;
    RectTransform* lock = ui::Rect("Lock", locked->gameObject(), {0.5f, 0.5f}, {48, 48}, {0, 24});
    ui::Picture(lock->gameObject(), "Icons/lock")->raycastTarget = false;
    Text* lockedText = ui::Label(locked->gameObject(), "LockedText", "Require\nLevel", 20, {0.5f, 0.5f}, {120, 50}, {0, -30});

    // The popup has numbered fields instead of arrays, so each k fills its own set of six. Booster
    // 3 takes the default branch, as would any other number.
    switch (k) {
    case 1:
        owner->booster1 = image, owner->number1 = number, owner->add1 = add->gameObject();
        owner->tick1 = tick->gameObject(), owner->locked1 = locked->gameObject(), owner->lockedText1 = lockedText;
        break;
    case 2:
        owner->booster2 = image, owner->number2 = number, owner->add2 = add->gameObject();
        owner->tick2 = tick->gameObject(), owner->locked2 = locked->gameObject(), owner->lockedText2 = lockedText;
        break;
    default:
        owner->booster3 = image, owner->number3 = number, owner->add3 = add->gameObject();
        owner->tick3 = tick->gameObject(), owner->locked3 = locked->gameObject(), owner->lockedText3 = lockedText;
        break;
    }
}

// The gift button: its own picture until a rewarded video has granted a gift, then the gift's
// picture with a tick.
void GiftButton(GameObject* panel, UILevelPopup* owner, float x) {
    // The gift shares the boosters' click method under number 4, one past the three real boosters.
    Ref<UILevelPopup> popup(owner);
    AnimatedButton* button = ui::PushButton(panel, "Gift", "purple", {0.5f, 1}, {128, 128}, {x, -560}, [popup] {
        if (popup) popup->BeginBoosterClick(4);
    });
    GameObject* go = button->gameObject();
    RectTransform* icon = ui::Rect("IconGift", go, {0.5f, 0.5f}, {100, 100});
    ui::Picture(icon->gameObject(), "Icons/gift")->raycastTarget = false;
    owner->objIconGift = icon->gameObject();
    // One picture per possible gift, in kBeginShops order: objGift1 is the five moves, objGift2
    // the colour bomb and objGift3 the bomb. Each fills the gift icon and is its child, so it
    // covers the icon and moves with it.
    Ref<GameObject>* gifts[] = {&owner->objGift1, &owner->objGift2, &owner->objGift3};
    for (int k = 1; k <= 3; ++k) {
        RectTransform* gift = ui::Fill("Gift" + std::to_string(k), icon->gameObject());
        ui::Picture(gift->gameObject(), std::string("Boosters/") + kBeginShops[k - 1].art)->raycastTarget = false;
        *gifts[k - 1] = gift->gameObject();
    }
    // Made after the three pictures so that the tick is drawn on top of whichever one is shown.
    owner->objTickGift = Tick(icon->gameObject(), "TickGift", {1, 0}, {-4, 6}, 44)->gameObject();
    ui::PanelText(go, "Caption", "Free gift", 22, {0.5f, 0}, {140, 30}, {0, -22});
}

GameObject* BuildLevelPopup() {
    // The root starts without a parent and carries the Animator, the Popup and UILevelPopup
    // together. The widgets below are handed to UILevelPopup through its fields.
    GameObject* root = ui::Fill("LevelPopup", nullptr)->gameObject();
    root->AddComponent<Animator>(PopupAnimatorController(PopupConvention::OpenClose));
    auto* popup = root->AddComponent<Popup>();
    auto* level = root->AddComponent<UILevelPopup>();

    GameObject* panel = ui::Rect("Panel", root, {0.5f, 0.5f}, {640, 900}, {0, 40})->gameObject();
    ui::Picture(panel, "UI/panel", true);
    RectTransform* ribbon = ui::Rect("Ribbon", panel, {0.5f, 1}, {500, 110}, {0, -8});
    ui::Picture(ribbon->gameObject(), "UI/ribbon", true);
    level->levelText = ui::Label(ribbon->gameObject(), "LevelText", "Level", 48, {0.5f, 0.5f}, {460, 80}, {0, 6});

    // Each star is a filled picture over an empty one. Only the filled one goes into star1 to
    // star3, so hiding it leaves the empty outline visible.
    Ref<GameObject>* stars[] = {&level->star1, &level->star2, &level->star3};
    for (int i = 0; i < 3; ++i) {
        // The middle star is larger and higher than its neighbours: i = 1 gives x 0, size 130 and
        // y -190, while i = 0 gives x -140, size 110 and y -205.
        const float x = (i - 1) * 140.0f, size = i == 1 ? 130.0f : 110.0f;
        RectTransform* slot = ui::Rect("Star" + std::to_string(i + 1), panel, {0.5f, 1}, {size, size}, {x, i == 1 ? -190.0f : -205.0f});
        ui::Picture(slot->gameObject(), "UI/star_empty");
        RectTransform* star = ui::Fill("Star", slot->gameObject());
        ui::Picture(star->gameObject(), "UI/star");
        *stars[i] = star->gameObject();
    }

    ui::PanelText(panel, "TargetTitle", "Target", 34, {0.5f, 1}, {560, 44}, {0, -300});
    Text* target = ui::PanelText(panel, "TargetText", "", 30, {0.5f, 1}, {560, 110}, {0, -370});
    target->horizontalOverflow = HorizontalWrapMode::Wrap;
    level->targetText = target;

    ui::PanelText(panel, "BoostersTitle", "Boosters", 30, {0.5f, 1}, {560, 40}, {0, -460});
    // Boosters 1 to 3 land at -225, -75 and 75, and the gift at 225 continues the same step of
    // 150. With buttons 128 wide, 22 is left between them.
    for (int k = 1; k <= 3; ++k) BeginButton(panel, level, k, -225.0f + (k - 1) * 150.0f);
    GiftButton(panel, level, 225.0f);

    Text* noWifi = ui::PanelText(panel, "NoWifi", "No network", 26, {0.5f, 0}, {400, 36}, {0, 210});
    noWifi->color = Color{0.85f, 0.2f, 0.25f, 1};
    level->objNoWifi = noWifi->gameObject();

    Ref<UILevelPopup> owner(level);
    // Parented to the root after the panel, so it is drawn over the panel's lower part. The press
    // goes to PlayButtonClick and not straight to the scene change, which leaves the popup to
    // decide when to start it.
    AnimatedButton* play = ui::PushButton(root, "BtnPlay", "green", {0.5f, 0.5f}, {340, 120}, {0, -300}, [owner] {
        if (owner) owner->PlayButtonClick();
    }, "play", "Play");
    auto* transition = play->gameObject()->AddComponent<SceneTransition>();
    transition->scene = "3.PlayScene";
    // The transition lives on the play button, not beside UILevelPopup, so it has to be handed
    // over through this field.
    level->transition = transition;

    // The close button also holds a Ref, so a press that comes after the popup is destroyed is
    // ignored.
    Ref<Popup> closer(popup);
    ui::PushButton(panel, "Close", "red", {1, 1}, {84, 84}, {-20, -20}, [closer] {
        if (closer) closer->Close();
    }, "close");

    AddLevelLeaderboard(root);

    // The shops open from the popup itself, over it on the popup canvas.
    Ref<PopupOpener>* openers[] = {&level->beginBooster1Popup, &level->beginBooster2Popup, &level->beginBooster3Popup};
    // The path is put together from the same array and prefix that RegisterLevelPopupTemplates
    // uses, for example "Popups/BeginBooster1Popup", so an opener cannot ask for a begin shop that
    // was registered under another name.
    for (int k = 1; k <= 3; ++k) {
        const std::string path = std::string("Popups/") + kBeginShops[k - 1].name;
        auto* opener = GameObject::Create(kBeginShops[k - 1].name, root)->AddComponent<PopupOpener>();
        opener->popupName = path;  // built at the first open
        *openers[k - 1] = opener;
    }
    return root;
}

}  // namespace

// Has to run before a level popup or begin booster shop is opened by path; this includes the three
// begin shops reached from the profile.
void RegisterLevelPopupTemplates() {
    // The builder keeps a reference to the array entry, which works because kBeginShops lives as
    // long as the program. Looping over copies instead would leave each builder with a dangling
    // reference.
    for (const BoosterShop& s : kBeginShops)
        Templates::Register(std::string("Popups/") + s.name, [&s] { return BuildBoosterShop(s); });
    RegisterSocialPopups();  // the leaderboard strip's row
    Templates::Register("Popups/LevelPopup", BuildLevelPopup);
}
