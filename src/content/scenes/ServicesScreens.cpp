/*
 * Builds the buttons and dialogs around the game's services: more games, rating, the update
 * notice, the leaving dialog and native promo cards. AddServicesToHome assembles the home screen's
 * share on the given canvas, first making sure the more-games row template is registered because
 * the panel loads it. The other public functions add a single piece to a screen of the caller's
 * choice. Dialogs share one shape, a full-screen shade with a panel inside: content goes into the
 * panel, while the shade is the object to show or hide. Presses reach the controllers through
 * Call, which checks that the target still exists.
 */
#include "content/scenes/ServicesScreens.h"

#include "content/ui/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Sprite.h"
#include "platform/render/Sprites.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextCache.h"
#include "screens/AnimatedButton.h"
#include "screens/TheButtonManager.h"
#include "services/AdsGameController.h"
#include "services/AdsNativeGameController.h"
#include "services/MenuRate.h"
#include "services/MoreGameController.h"
#include "services/Rate.h"
#include "services/UpdateGameController.h"
#include "services/VersionShow.h"

namespace {

// These lines are turned into pictures by RateWordingPictures in this order, and the first one is
// what the rating dialog starts with.
const char* const kWordings[] = {
    "Enjoying Sweetgrid? Rate us!",
    "Love the sweets? Give us 5 stars!",
    "Your stars help us bake more levels!",
};

// A dimmed backdrop that takes every press, with a panel and its ribbon title; returns the panel.
GameObject* Dialog(GameObject* parent, const std::string& name, const std::string& title, Vec2 size,
                   GameObject** shadeOut) {
    // Two objects come back: the box, returned for adding content, and the shade, written through
    // shadeOut, which has to point at a valid variable. Hiding only the box would leave the dimmed
    // backdrop in place and still taking presses.
    RectTransform* shade = ui::Fill(name, parent);
    ui::Tint(shade->gameObject(), Color{0.04f, 0.04f, 0.04f, 0.6f});
    RectTransform* box = ui::Rect("Panel", shade->gameObject(), {0.5f, 0.5f}, size);
    ui::Picture(box->gameObject(), "UI/panel", true);
    RectTransform* ribbon = ui::Rect("Ribbon", box->gameObject(), {0.5f, 1}, {460, 100}, {0, -8});
    ui::Picture(ribbon->gameObject(), "UI/ribbon", true)->raycastTarget = false;
    ui::Label(ribbon->gameObject(), "Title", title, 40, {0.5f, 0.5f}, {430, 86}, {0, 6});
    *shadeOut = shade->gameObject();
    return box->gameObject();
}

// Panel text that breaks at the width of its box. The Text is returned so that callers can adjust
// it further, as the more-games row does with its description.
Text* Wrapped(GameObject* parent, const std::string& name, const std::string& text, int size, Vec2 anchor, Vec2 box,
              Vec2 offset) {
    Text* line = ui::PanelText(parent, name, text, size, anchor, box, offset);
    line->horizontalOverflow = HorizontalWrapMode::Wrap;
    return line;
}

// Turns an object and one of its methods into a plain callback for a button. The Ref is tested
// when the callback runs, so a button that outlives its controller does nothing, and a null target
// gives a callback without effect.
template <class T>
std::function<void()> Call(T* target, void (T::*handler)()) {
    return [owner = Ref<T>(target), handler] {
        if (owner) (owner.get()->*handler)();
    };
}

// One row of the more-games panel: icon, name, description; a tap opens the app's page.
GameObject* MoreGameRow() {
    // Created without a parent because it serves as a template. The icon covers x = 20 to 144 and
    // the texts 160 to 580 in a row of 600, so longer texts have no free room on the right.
    GameObject* row = ui::Rect("MGItem", nullptr, {0.5f, 1}, {600, 156})->gameObject();
    ui::Picture(row, "UI/panel_inner", true);
    auto* item = row->AddComponent<MGItemManager>();
    RectTransform* icon = ui::Rect("Icon", row, {0, 0.5f}, {124, 124}, {82, 0});
    item->m_ImgIcon = ui::Picture(icon->gameObject(), "Promo/icon_default");
    item->m_ImgIcon->raycastTarget = false;
    // Shows the loading text until real data arrives, in the same way that the icon starts with a
    // default picture. Icon and texts are all taken out of hit testing, so a tap on them counts as
    // a tap on the row.
    Text* name = ui::PanelText(row, "Name", MGItemManager::kLoading, 32, {0, 1}, {420, 50}, {370, -36});
    name->alignment = TextAnchor::MiddleLeft;
    name->raycastTarget = false;
    item->m_txName = name;
    Text* description = Wrapped(row, "Description", "", 24, {0, 0}, {420, 80}, {370, 52});
    description->alignment = TextAnchor::UpperLeft;
    description->fontStyle = FontStyle::Normal;
    description->raycastTarget = false;
    item->m_txDescription = description;
    // Opens on a release without a drag, so scrolling the list never opens a store page.
    row->AddComponent<Button>()->onClick.AddListener(Call(item, &MGItemManager::OnClickItem));
    return row;
}

void MoreGamePanel(GameObject* canvas) {
    GameObject* shade = nullptr;
    GameObject* box = Dialog(canvas, "MoreGame", "More Games", {680, 1120}, &shade);
    auto* panel = shade->AddComponent<MoreGameController>();
    // The shade is listed as the panel's one component, so switching the listed objects covers the
    // backdrop and everything inside it.
    panel->arrObjComponent = {Ref<GameObject>(shade)};
    // Needs the row template to be registered already, which is why AddServicesToHome checks for
    // it before anything else.
    panel->prefMGItem = Templates::Load(kMoreGameRowTemplate);
    RectTransform* view = ui::Rect("Scroll View", box, {0.5f, 0.5f}, {620, 900}, {0, 0});
    ui::Tint(view->gameObject(), Color{1, 1, 1, 0});  // takes the drags over the whole list
    // Clips the rows to the view, otherwise a long list would be drawn over the ribbon and the
    // version line while scrolling.
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Anchored across the full width of the view with no extra width, so it is as wide as the
    // view's 620. The pivot and position pin it to the top edge, so a change of height extends the
    // list downwards and the first row stays in place. The height of 110 is a starting value.
    RectTransform* content = ui::Rect("Content", view->gameObject(), {0.5f, 1}, {0, 110});
    content->anchorMin = Vec2{0, 1};
    content->anchorMax = Vec2{1, 1};
    content->pivot = Vec2{0.5f, 1};
    content->SetAnchoredPosition(Vec2{0, 0});
    scroll->content = content;
    panel->m_pRectContent = content;
    panel->m_txVersion = ui::PanelText(box, "Version", "Version 0", 26, {0.5f, 0}, {400, 40}, {0, 42});
    ui::PushButton(box, "BtnClose", "red", {1, 1}, {84, 84}, {-24, -24}, Call(panel, &MoreGameController::DisableMoreGame),
                   "close");
}

void ExitDialog(GameObject* canvas) {
    GameObject* shade = nullptr;
    GameObject* box = Dialog(canvas, "AdsGame", "Leaving already?", {640, 820}, &shade);
    // The controller lives on its own object and not on the shade, so it stays active while the
    // dialog is hidden and can still react to a request to open it.
    GameObject* holder = GameObject::Create("AdsGameController", canvas);
    auto* dialog = holder->AddComponent<AdsGameController>();
    dialog->objAdsGameComponent = shade;
    RectTransform* shot = ui::Rect("Screenshot", box, {0.5f, 1}, {540, 360}, {0, -310});
    dialog->m_ImgSS = ui::Picture(shot->gameObject(), "Promo/default");
    // Screenshots of other proportions are fitted into the 540 by 360 frame instead of being
    // stretched.
    dialog->m_ImgSS->preserveAspect = true;
    dialog->txName = ui::PanelText(box, "Name", "", 36, {0.5f, 1}, {560, 50}, {0, -530});
    Wrapped(box, "Line", "Try this game before you go!", 28, {0.5f, 1}, {560, 44}, {0, -580});
    ui::PushButton(box, "BtnYes", "green", {0.5f, 0}, {260, 100}, {-140, 90}, Call(dialog, &AdsGameController::OnClickBtn_Yes),
                   "play", "Play it");
    ui::PushButton(box, "BtnNo", "orange", {0.5f, 0}, {260, 100}, {140, 90}, Call(dialog, &AdsGameController::OnClickBtn_No),
                   "power", "Quit");
    ui::PushButton(box, "BtnClose", "red", {1, 1}, {84, 84}, {-24, -24}, Call(dialog, &AdsGameController::OnClickBtn_Close),
                   "close");
    // Hidden last, once the content is in place; the controller holds the shade as
    // objAdsGameComponent to show it again.
    shade->SetActive(false);
}

// Makes two views of one fact, a button at the top of the canvas and a popup, both driven by a
// controller on a separate object. Both start hidden, so nothing appears unless the controller
// decides that there is something to announce.
void UpdateNotice(GameObject* canvas) {
    GameObject* holder = GameObject::Create("UpdateGame", canvas);
    auto* update = holder->AddComponent<UpdateGameController>();
    // The button: the installed and the newest version, and how many builds behind.
    AnimatedButton* button = ui::PushButton(canvas, "BtnUpdateGame", "orange", {0.5f, 1}, {560, 110}, {0, -96},
                                            Call(update, &UpdateGameController::OnClickBtn_UPDATEGAME));
    GameObject* b = button->gameObject();
    RectTransform* icon = ui::Rect("Icon", b, {0, 0.5f}, {64, 64}, {56, 4});
    ui::Picture(icon->gameObject(), "Icons/update")->raycastTarget = false;
    ui::Label(b, "Caption", "Update available", 30, {0.5f, 0.5f}, {400, 40}, {20, 22});
    // The two version labels stand at x = -80 and 120 with the arrow midway at 20, so the line
    // reads as installed version > newest version. The controller fills in both ends.
    update->txCurVersion = ui::Label(b, "CurVersion", "", 24, {0.5f, 0.5f}, {180, 34}, {-80, -20});
    ui::Label(b, "Arrow", ">", 24, {0.5f, 0.5f}, {30, 34}, {20, -20});
    update->txLastVersion = ui::Label(b, "LastVersion", "", 24, {0.5f, 0.5f}, {180, 34}, {120, -20});
    RectTransform* badge = ui::Rect("Badge", b, {1, 1}, {56, 56}, {-6, -6});
    ui::Picture(badge->gameObject(), "UI/circle")->color = Color::FromBytes(230, 60, 80);
    update->txNumberUpdate = ui::Label(badge->gameObject(), "Number", "0", 28, {0.5f, 0.5f}, {56, 40});
    // The button belongs to the canvas, not to the controller's object, so hiding it leaves the
    // controller running.
    update->objBtnUpdateGame = b;
    b->SetActive(false);

    GameObject* shade = nullptr;
    GameObject* box = Dialog(canvas, "PopupUpdate", "New Version", {600, 560}, &shade);
    Wrapped(box, "Line", "A new version of Sweetgrid is ready with more sweet levels.", 28, {0.5f, 1}, {520, 100}, {0, -170});
    ui::PanelText(box, "CurLabel", "Installed", 26, {0.5f, 1}, {240, 36}, {-130, -250});
    // The popup has version labels of its own, so the controller has to set the installed and the
    // newest version in two places each.
    update->txPUCurVersion = ui::PanelText(box, "CurVersion", "", 30, {0.5f, 1}, {240, 40}, {-130, -290});
    ui::PanelText(box, "LastLabel", "Newest", 26, {0.5f, 1}, {240, 36}, {130, -250});
    update->txPULastVersion = ui::PanelText(box, "LastVersion", "", 30, {0.5f, 1}, {240, 40}, {130, -290});
    ui::PushButton(box, "BtnUpdateNow", "green", {0.5f, 0}, {250, 96}, {-135, 80},
                   Call(update, &UpdateGameController::OnClickBtnPopup_UpdateNow), "", "Update");
    ui::PushButton(box, "BtnNoThanks", "red", {0.5f, 0}, {250, 96}, {135, 80},
                   Call(update, &UpdateGameController::OnClickBtnPopup_NoThanks), "", "No thanks");
    update->objPopupUpdate = shade;
    shade->SetActive(false);
}

}  // namespace

// Renders each wording to a texture through the text cache and wraps it in a sprite. A line that
// yields no texture still adds a null entry, so the result has one entry per wording and the
// indexes stay matched to kWordings.
std::vector<std::shared_ptr<Sprite>> RateWordingPictures() {
    std::vector<std::shared_ptr<Sprite>> out;
    for (const char* line : kWordings) {
        std::shared_ptr<Texture> texture = TextCache::Instance().GetLine(line, 34, true);
        out.push_back(texture ? Sprite::Create(texture) : nullptr);
    }
    return out;
}

// Run once per home canvas: it adds new objects on each call and does not look for existing ones.
// TheButtonManager and Rate share one holder object, and the buttons keep references to them.
void AddServicesToHome(GameObject* canvas) {
    // RegisterServicesTemplates registers without checking, so the test is made here to avoid a
    // second registration when the home screen is built again.
    if (!Templates::IsRegistered(kMoreGameRowTemplate)) RegisterServicesTemplates();
    GameObject* buttons = GameObject::Create("TheButtonManager", canvas);
    auto* menu = buttons->AddComponent<TheButtonManager>();
    auto* rate = buttons->AddComponent<Rate>();
    // The three buttons share an anchor at 14 percent of the height. Being 120 wide and 170 apart,
    // they leave gaps of 50.
    ui::PushButton(canvas, "BtnMoreGame", "blue", {0.5f, 0.14f}, {120, 120}, {-170, 0},
                   Call(menu, &TheButtonManager::OnClickBtn_MoreGame), "more_games");
    ui::PushButton(canvas, "BtnRate", "orange", {0.5f, 0.14f}, {120, 120}, {0, 0}, Call(rate, &Rate::Rate1Game_HomeScene),
                   "rate");
    ui::PushButton(canvas, "BtnPowerGame", "red", {0.5f, 0.14f}, {120, 120}, {170, 0},
                   [owner = Ref<TheButtonManager>(menu)] {
                       if (owner) owner->OnClickBtn_PowerGame();
                   },
                   "power");
    // Only an address the game accepts gets a button: one that opened nothing would look broken.
    if (Settings::CheckedAddress("privacy_policy_url"))
        ui::PushButton(canvas, "BtnPrivacyPolicy", "purple", {1, 1}, {220, 60}, {-134, -56},
                       [owner = Ref<TheButtonManager>(menu)] {
                           if (owner) owner->OnClickBtn_PrivatePolicy();
                       },
                       "", "Privacy");
    Text* version = ui::Label(canvas, "Version", "", 24, {0.5f, 0}, {500, 36}, {0, 34});
    // VersionShow sits on the label's own object; the text is left empty here for it to fill.
    version->gameObject()->AddComponent<VersionShow>();
    UpdateNotice(canvas);
    ExitDialog(canvas);
    MoreGamePanel(canvas);
}

// Returns the hidden shade, so the caller owns the moment of showing the dialog. Activating that
// object is enough to bring up backdrop and panel together.
GameObject* MakeMenuRate(GameObject* parent) {
    GameObject* shade = nullptr;
    GameObject* box = Dialog(parent, "MenuRate", "Rate Us", {600, 600}, &shade);
    shade->SetActive(false);  // the dialog wakes with its first show
    // Added while the object is inactive, so the fields set below are in place before the
    // component wakes on the first show.
    auto* dialog = shade->AddComponent<MenuRate>();
    dialog->arrSpriteText = RateWordingPictures();
    RectTransform* wording = ui::Rect("Wording", box, {0.5f, 1}, {540, 60}, {0, -170});
    Image* text = ui::Picture(wording->gameObject(), "UI/white");
    // The list has an entry for each wording, but the first may be null if its text could not be
    // rendered; the empty test covers the case of no wordings at all.
    text->sprite = dialog->arrSpriteText.empty() ? nullptr : dialog->arrSpriteText.front();
    text->preserveAspect = true;
    text->color = Color::FromBytes(92, 58, 140);
    text->raycastTarget = false;
    dialog->ImgContentText = text;
    // Five stars from x = -180 to 180 in steps of 90. They are decoration and take no presses, so
    // the rating is given through the buttons and not by choosing a number of stars.
    for (int i = 0; i < 5; ++i) {
        RectTransform* star = ui::Rect("Star" + std::to_string(i), box, {0.5f, 1}, {76, 76}, {-180.0f + 90 * i, -270});
        ui::Picture(star->gameObject(), "UI/star")->raycastTarget = false;
    }
    ui::PushButton(box, "BtnYes", "green", {0.5f, 0}, {250, 96}, {-135, 170}, Call(dialog, &MenuRate::OnClickBtnYes), "rate",
                   "Rate");
    ui::PushButton(box, "BtnNo", "blue", {0.5f, 0}, {250, 96}, {135, 170}, Call(dialog, &MenuRate::OnClickBtnNo), "", "Later");
    ui::PushButton(box, "BtnNerver", "red", {0.5f, 0}, {300, 76}, {0, 64}, Call(dialog, &MenuRate::OnClickBtnNerver), "",
                   "Never ask");
    ui::PushButton(box, "BtnClose", "red", {1, 1}, {84, 84}, {-24, -24}, Call(dialog, &MenuRate::OnClickBtnClose), "close");
    return shade;
}

// Works on a slot that the caller has already built. An Image and an AnimatedButton are both
// optional: without the first the card has no picture to fill, without the second it cannot be
// pressed. Call it once per slot, since a second call would add another card and another listener.
void AttachNativeCard(GameObject* slot) {
    auto* card = slot->AddComponent<AdsNativeGameController>();
    if (auto* image = slot->GetComponent<Image>()) {
        image->preserveAspect = true;
        card->m_ImgSS = image;
    }
    if (auto* button = slot->GetComponent<AnimatedButton>())
        button->onClick().AddListener(Call(card, &AdsNativeGameController::OnClickBtn_Yes));
}

// Each call makes its own Rate object next to the button. x and y are offsets from the anchor
// point, not screen positions.
GameObject* AddRateButton(GameObject* parent, const std::string& place, float x, float y, float anchorX, float anchorY) {
    GameObject* holder = GameObject::Create("Rate", parent);
    auto* rate = holder->AddComponent<Rate>();
    // Picks the handler by an exact match on the name of the place. Anything other than "map",
    // "pause" or "win", including "Map" with a capital, falls through to the AskMenu handler.
    void (Rate::*handler)() = place == "map"     ? &Rate::Rate1Game_MapScene
                              : place == "pause" ? &Rate::Rate1Game_MenuPause
                              : place == "win"   ? &Rate::Rate1Game_MenuWin
                                                 : &Rate::Rate1Game_AskMenu;
    return ui::PushButton(parent, "BtnRate", "orange", {anchorX, anchorY}, {84, 84}, {x, y}, Call(rate, handler), "rate")
        ->gameObject();
}

// Registers without testing for an earlier registration, so a caller that may run more than once
// should test first, as AddServicesToHome does.
void RegisterServicesTemplates() { Templates::Register(kMoreGameRowTemplate, MoreGameRow); }
