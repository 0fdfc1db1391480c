/*
 * Builds the four identity popups in code, registers each builder under its template path, and
 * makes openers that hold nothing but such a path. The builders share one pattern: a root with its
 * controller, a ribbon panel, then widgets whose references are written into the controller's
 * fields. Buttons are created with an empty handler and a name, and a ButtonBinder on the root
 * pairs that name with a controller method. The name is therefore the only link between a button
 * and its action, and must be the same in both places.
 */
#include "content/scenes/IdentityScreens.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/PopupParts.h"
#include "content/ui/ButtonBinder.h"
#include "content/ui/UiKit.h"
#include "content/art/AvatarArt.h"
#include "online/ConflictController.h"
#include "online/MyInforController.h"
#include "platform/ui/InputField.h"
#include "screens/TheButtonManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/PopupOpener.h"
#include "screens/ShowNotificationController.h"

namespace {

// The booster pictures in the order of the booster value text.
const char* const kBoosterArt[8] = {"single", "row", "column", "rainbow", "oven", "five_moves", "rainbow", "bomb"};

// Returns the inner panel, not the root, so callers hang their widgets on the panel and their
// components on the root. The ribbon is anchored to the panel's top edge and follows it whatever
// height is asked for.
GameObject* RibbonPanel(GameObject* root, const char* title, Vec2 size) {
    RectTransform* panel = ui::Rect("Panel", root, {0.5f, 0.5f}, size);
    ui::Picture(panel->gameObject(), "UI/panel", true);
    RectTransform* ribbon = ui::Rect("Ribbon", panel->gameObject(), {0.5f, 1}, {500, 104}, {0, -6});
    ui::Picture(ribbon->gameObject(), "UI/ribbon", true)->raycastTarget = false;
    ui::Label(ribbon->gameObject(), "Title", title, 40, {0.5f, 0.5f}, {460, 90}, {0, 8});
    return panel->gameObject();
}

// A label passed through PanelInk for use on the light panels, with raycasts off so that text
// lying on a button or field does not take its press.
Text* Ink(GameObject* parent, const std::string& name, const std::string& text, int size, Vec2 anchor, Vec2 box,
          Vec2 offset = {}) {
    Text* t = PanelInk(ui::Label(parent, name, text, size, anchor, box, offset));
    t->raycastTarget = false;
    return t;
}

// An icon with its value beside it.
Text* IconValue(GameObject* parent, const std::string& name, const std::string& icon, Vec2 offset, int size = 32) {
    RectTransform* row = ui::Rect(name, parent, {0.5f, 1}, {250, 56}, offset);
    RectTransform* pic = ui::Rect("Icon", row->gameObject(), {0, 0.5f}, {50, 50}, {30, 0});
    ui::Picture(pic->gameObject(), icon)->raycastTarget = false;
    Text* value = Ink(row->gameObject(), "Value", "0", size, {0, 0.5f}, {180, 50}, {150, 0});
    // Left alignment keeps the first digit beside the icon as the number grows.
    value->alignment = TextAnchor::MiddleLeft;
    return value;
}

// One column of the conflict: a heading, levels, stars, coins and the eight boosters.
void ProgressColumn(GameObject* panel, const char* name, const char* heading, float x, Ref<Text>& level,
                    Ref<Text>& stars, Ref<Text>& coins, std::array<Ref<Text>, 8>& boosters) {
    // The Ref parameters are outputs: they are bound to the controller's own fields, so the
    // assignments below wire the controller directly. The two columns are 300 wide and stand at
    // -160 and 160, which leaves a gap of 20 between them.
    RectTransform* col = ui::Rect(name, panel, {0.5f, 1}, {300, 590}, {x, -505});
    ui::Picture(col->gameObject(), "UI/panel_inner", true)->raycastTarget = false;
    Ink(col->gameObject(), "Heading", heading, 34, {0.5f, 1}, {280, 50}, {0, -36});
    level = IconValue(col->gameObject(), "Level", "Icons/trophy", {0, -100});
    stars = IconValue(col->gameObject(), "Stars", "UI/star", {0, -160});
    coins = IconValue(col->gameObject(), "Coins", "UI/coin", {0, -220});
    // Two cells to a row, with integer division choosing the row. Cell 5 is odd, so x is 70, and 5
    // / 2 = 2 gives y = -290 - 160 = -450. The index also picks the picture and the slot in
    // boosters, so all three must keep the same order.
    for (int i = 0; i < 8; ++i) {
        float bx = i % 2 == 0 ? -70.0f : 70.0f, by = -290.0f - 80.0f * (i / 2);
        RectTransform* cell = ui::Rect("Booster" + std::to_string(i), col->gameObject(), {0.5f, 1}, {130, 70}, {bx, by});
        RectTransform* pic = ui::Rect("Icon", cell->gameObject(), {0, 0.5f}, {64, 64}, {34, 0});
        ui::Picture(pic->gameObject(), std::string("Boosters/") + kBoosterArt[i])->raycastTarget = false;
        Text* count = Ink(cell->gameObject(), "Count", "0", 30, {0, 0.5f}, {60, 50}, {100, 0});
        count->alignment = TextAnchor::MiddleLeft;
        boosters[i] = count;
    }
}

GameObject* ConflictPopup() {
    // HomeScene looks for this name with "(Clone)" after it to avoid opening a second copy.
    GameObject* root = PopupRoot("ConflictPopup", PopupConvention::OpenClose);
    auto* conflict = root->AddComponent<ConflictController>();
    GameObject* panel = RibbonPanel(root, "Two saved games", {680, 980});
    Text* line = Ink(panel, "Line", "This Facebook account already has progress. Which one do you keep?", 28,
                     {0.5f, 1}, {600, 100}, {0, -150});
    // The sentence is wider than its 600 box at this size, so it has to wrap onto a second line.
    line->horizontalOverflow = HorizontalWrapMode::Wrap;
    ProgressColumn(panel, "Local", "This device", -160, conflict->txLocal_LevelActive, conflict->txLocal_TotalStar,
                   conflict->txLocal_Coin, conflict->arrTxLocalBooster);
    ProgressColumn(panel, "Cloud", "Cloud", 160, conflict->txCloud_LevelActive, conflict->txCloud_TotalStar,
                   conflict->txCloud_Coin, conflict->arrTxCloudBooster);
    ui::PushButton(panel, "BtnKeepLocal", "green", {0.5f, 0}, {290, 100}, {-160, 80}, {}, "", "Keep this");
    ui::PushButton(panel, "BtnUseCloud", "blue", {0.5f, 0}, {290, 100}, {160, 80}, {}, "", "Use cloud");
    auto* binder = root->AddComponent<ButtonBinder<ConflictController>>();
    // The lambdas capture nothing and get the controller as an argument, so no pointer to an
    // object made in this builder is stored in them.
    binder->binds = {{"BtnKeepLocal", [](ConflictController& c) { c.OnClickBtn_KeepLocal(); }},
                     {"BtnUseCloud", [](ConflictController& c) { c.OnClickBtn_UseCloud(); }}};
    return root;
}

GameObject* NotificationPopup() {
    // The root's name is again what HomeScene searches for. This popup uses the OpenedClosed
    // convention while the other three here use OpenClose, and it needs no binder because it has
    // no buttons.
    GameObject* root = PopupRoot("ShowNotificationPopup", PopupConvention::OpenedClosed);
    root->AddComponent<ShowNotificationController>();
    GameObject* panel = RibbonPanel(root, "Facebook", {560, 300});
    Ink(panel, "Line", "Your progress is saved to your account.", 30, {0.5f, 0.5f}, {500, 100}, {0, -30})
        ->horizontalOverflow = HorizontalWrapMode::Wrap;
    return root;
}

// The booster shops the profile opens, in the order of the booster value text.
const char* const kShopTemplates[8] = {"Popups/SingleBoosterPopup", "Popups/RowBoosterPopup",   "Popups/ColumnBoosterPopup",
                                       "Popups/RainbowBoosterPopup", "Popups/OvenBoosterPopup",  "Popups/BeginBooster1Popup",
                                       "Popups/BeginBooster2Popup",  "Popups/BeginBooster3Popup"};

PopupOpener* ShopOpener(GameObject* parent, const char* templatePath) {
    // Dropping the 7 characters of "Popups/" turns "Popups/RowBoosterPopup" into
    // "RowBoosterPopupOpener". A path shorter than 7 characters would make substr throw.
    GameObject* go = GameObject::Create(std::string(templatePath).substr(7) + "Opener", parent);
    auto* opener = go->AddComponent<PopupOpener>();
    // Shops are registered with the play and map content; without them the button only counts.
    opener->popupName = templatePath;
    return opener;
}

GameObject* MyInforPopup() {
    GameObject* root = PopupRoot("MyInfor", PopupConvention::OpenClose);
    auto* info = root->AddComponent<MyInforController>();
    // Needed on this same root, because the Facebook button's binding finds it with GetComponent
    // from the controller. Without it that button would do nothing.
    root->AddComponent<TheButtonManager>();
    GameObject* panel = RibbonPanel(root, "Profile", {680, 910});

    RectTransform* avatar = ui::Rect("Avatar", panel, {0, 1}, {170, 170}, {130, -190});
    ui::Picture(avatar->gameObject(), "UI/panel_inner", true)->raycastTarget = false;
    RectTransform* picture = ui::Rect("Picture", avatar->gameObject(), {0.5f, 0.5f}, {150, 150});
    info->ImgAvata = ui::Picture(picture->gameObject(), AvatarArt::Name(12));
    info->ImgAvata->raycastTarget = false;
    info->btnChangeAvatar = ui::PushButton(panel, "BtnChangeAvatar", "blue", {0, 1}, {170, 64}, {130, -315}, {}, "", "Change");

    // The name field: a light plate that takes the keyboard, the name, and the placeholder.
    RectTransform* field = ui::Rect("InputName", panel, {0, 1}, {400, 80}, {450, -160});
    // This plate keeps its raycasts, unlike the decorative ones around it, because the field it
    // carries has to be pressed to take the keyboard.
    ui::Picture(field->gameObject(), "UI/panel_inner", true);
    auto* input = field->gameObject()->AddComponent<InputField>();
    Text* typed = Ink(field->gameObject(), "Text", "", 32, {0.5f, 0.5f}, {370, 70});
    typed->alignment = TextAnchor::MiddleLeft;
    Text* placeholder = Ink(field->gameObject(), "Placeholder", "", 32, {0.5f, 0.5f}, {370, 70});
    placeholder->alignment = TextAnchor::MiddleLeft;
    // The placeholder keeps the ink colour at 0.45 alpha, which tells it apart from a typed name
    // in the same place.
    placeholder->color = WithAlpha(placeholder->color, 0.45f);
    input->textComponent = typed;
    input->placeholder = placeholder;
    input->characterLimit = 0;  // a paste may be longer; the name is cut when it is saved
    info->inputFName = input;
    info->txPlaceholder = placeholder;
    info->txID = Ink(panel, "ID", "ID : 0", 28, {0, 1}, {400, 44}, {450, -230});
    info->txID->alignment = TextAnchor::MiddleLeft;
    // The controller gets the button's caption label, not the button. The lookup is not tested, so
    // PushButton has to have made a child named "Caption" that holds a Text.
    info->txFB = ui::PushButton(panel, "BtnFacebook", "blue", {0, 1}, {400, 76}, {450, -305}, {}, "", "Login")
                     ->gameObject()
                     ->FindChild("Caption")
                     ->GetComponent<Text>();

    info->txLevelActive = IconValue(panel, "Level", "Icons/trophy", {-200, -400});
    info->txStar = IconValue(panel, "Stars", "UI/star", {10, -400});
    info->txCoin = IconValue(panel, "Coins", "UI/coin", {220, -400});

    RectTransform* grid = ui::Rect("Boosters", panel, {0.5f, 1}, {620, 380}, {0, -660});
    ui::Picture(grid->gameObject(), "UI/panel_inner", true)->raycastTarget = false;
    // The arrays openers, second and shows run in step with kBoosterArt and kShopTemplates. Index
    // 5, for example, is the "five_moves" picture, beginBooster1Popup, txBeginBooster1 and the
    // BeginBooster1Popup shop. A booster moved in one list must move in all five, or a cell would
    // show one booster and open the shop of another.
    Ref<PopupOpener>* openers[8] = {&info->singleBoosterPopup, &info->rowBoosterPopup,    &info->columnBoosterPopup,
                                    &info->rainbowBoosterPopup, &info->ovenBoosterPopup, &info->beginBooster1Popup,
                                    &info->beginBooster2Popup,  &info->beginBooster3Popup};
    Ref<Text>* second[8] = {&info->txSingleBooster, &info->txRowBooster,    &info->txColumnBooster, &info->txRainbowBooster,
                            &info->txOvenBooster,   &info->txBeginBooster1, &info->txBeginBooster2, &info->txBeginBooster3};
    auto* binder = root->AddComponent<ButtonBinder<MyInforController>>();
    void (MyInforController::*shows[8])() = {
        &MyInforController::OnClickShow_singleBoosterPopup, &MyInforController::OnClickShow_rowBoosterPopup,
        &MyInforController::OnClickShow_columnBoosterPopup, &MyInforController::OnClickShow_rainbowBoosterPopup,
        &MyInforController::OnClickShow_ovenBoosterPopup,   &MyInforController::OnClickShow_beginBooster1Popup,
        &MyInforController::OnClickShow_beginBooster2Popup, &MyInforController::OnClickShow_beginBooster3Popup};
    // Four cells to a row, in two rows. Cell 5 is column 1 of row 1: x = -225 + 150 = -75 and y =
    // 95 - 190 = -95.
    for (int i = 0; i < 8; ++i) {
        float x = -225.0f + 150.0f * (i % 4), y = 95.0f - 190.0f * (i / 4);
        std::string name = "Booster" + std::to_string(i);
        AnimatedButton* cell = ui::PushButton(grid->gameObject(), name, "yellow", {0.5f, 0.5f}, {130, 160}, {x, y}, {});
        RectTransform* pic = ui::Rect("Icon", cell->gameObject(), {0.5f, 1}, {90, 90}, {0, -55});
        // The picture covers most of the cell, so its raycasts are off to let the press reach the
        // button.
        ui::Picture(pic->gameObject(), std::string("Boosters/") + kBoosterArt[i])->raycastTarget = false;
        Text* count = ui::Label(cell->gameObject(), "Count", "0", 34, {0.5f, 0}, {120, 44}, {0, 32});
        count->raycastTarget = false;
        // One label shows the count: the record's when the profile fills, the store's after a purchase.
        info->arrTxNumItems[i] = count;
        *second[i] = count;
        *openers[i] = ShopOpener(root, kShopTemplates[i]);
        // The method pointer is copied into the lambda by value. The shows array is local to this
        // builder and is gone by the time a button is pressed.
        binder->binds.push_back({name, [show = shows[i]](MyInforController& c) { (c.*show)(); }});
    }
    ui::PushButton(panel, "BtnClose", "red", {1, 1}, {84, 84}, {-24, -24}, {}, "close");
    binder->binds.push_back({"BtnChangeAvatar", [](MyInforController& c) { c.showMenuChangeAvatar(); }});
    // The manager is looked up at the press, on the object the controller lives on, and a missing
    // one is ignored.
    binder->binds.push_back({"BtnFacebook", [](MyInforController& c) {
                                 if (auto* menu = c.GetComponent<TheButtonManager>()) menu->LoginLogoutFacebook();
                             }});
    // The update is sent before the popup starts to close, while the controller and its fields are
    // still in place.
    binder->binds.push_back({"BtnClose", [](MyInforController& c) {
                                 c.UpdateUserInforServer();
                                 if (auto* popup = c.GetComponent<Popup>()) popup->Close();
                             }});
    return root;
}

// The name field saves when its edit ends (Return or a press elsewhere).
class NameFieldBinder : public Component {
public:
    // Reads inputFName once, so the field must be filled before this runs; with no controller or
    // no field nothing is wired. The listener holds a Ref and tests it, since an edit may end
    // while the popup is going away.
    void Awake() override {
        Ref<MyInforController> info(GetComponent<MyInforController>());
        if (info && info->inputFName)
            info->inputFName->onEndEdit.AddListener([info](const std::string&) {
                if (info) info->Save_Name();
            });
    }
};

GameObject* ChangeAvatarPopup() {
    GameObject* root = PopupRoot("ChangeAvataMenu", PopupConvention::OpenClose);
    GameObject* panel = RibbonPanel(root, "Pick your face", {680, 900});
    RectTransform* content = ui::Rect("Content", panel, {0.5f, 1}, {620, 700}, {0, -480});
    auto* picker = root->AddComponent<ChangeAvatarController>();
    picker->objContent = content->gameObject();
    auto* binder = root->AddComponent<ButtonBinder<ChangeAvatarController>>();
    // Fetched once for the whole grid. The loop indexes it without a check, so it must hold at
    // least kCells faces.
    std::vector<std::shared_ptr<Sprite>> faces = AvatarArt::AvatarSprites();
    // Five faces to a row. Cell 7 is column 2 of row 1: x = -248 + 248 = 0 and y = 262 - 131 =
    // 131. Names and art numbers count from 1 while the cell index counts from 0, so this cell is
    // "Avatar8".
    for (int i = 0; i < ChangeAvatarController::kCells; ++i) {
        float x = -248.0f + 124.0f * (i % 5), y = 262.0f - 131.0f * (i / 5);
        std::string name = "Avatar" + std::to_string(i + 1);
        RectTransform* cell = ui::Rect(name, content->gameObject(), {0.5f, 0.5f}, {116, 116}, {x, y});
        // The tick mark is the cell's first child: a glowing ring behind the face.
        RectTransform* tick = ui::Rect("Tick", cell->gameObject(), {0.5f, 0.5f}, {124, 124});
        // The ring is 124 wide and the face 104, so 10 show on each side. It has to be created
        // before the face to stay its first sibling and lie behind it.
        Image* ring = ui::Picture(tick->gameObject(), "UI/button_green", true);
        ring->raycastTarget = false;
        RectTransform* face = ui::Rect("Face", cell->gameObject(), {0.5f, 0.5f}, {104, 104});
        Image* picture = ui::Picture(face->gameObject(), AvatarArt::Name(i + 1));
        picture->sprite = faces[i];
        // Alpha 0 draws nothing, yet the image still gives the whole 116 square a surface to
        // press.
        cell->gameObject()->AddComponent<Image>()->color = Color{1, 1, 1, 0};  // takes the press
        cell->gameObject()->AddComponent<AnimatedButton>();
        // The index is captured by value and counts from 0, so "Avatar1" selects 0.
        binder->binds.push_back({name, [i](ChangeAvatarController& c) { c.OnClick_Selected(i); }});
    }
    ui::PushButton(panel, "BtnClose", "green", {0.5f, 0}, {260, 90}, {0, 70}, {}, "", "Done");
    // The choice is checked before the popup is told to close, and the close is skipped if the
    // root has no Popup.
    binder->binds.push_back({"BtnClose", [](ChangeAvatarController& c) {
                                 c.CloseAndCheckUpdate();
                                 if (auto* popup = c.GetComponent<Popup>()) popup->Close();
                             }});
    return root;
}

}  // namespace

void RegisterIdentityTemplates() {
    Templates::Register(kConflictPopupTemplate, ConflictPopup);
    Templates::Register(kNotificationPopupTemplate, NotificationPopup);
    // NameFieldBinder is added last, once MyInforPopup has set inputFName. Added earlier, its
    // Awake could find the field empty and the typed name would not be saved when the edit ends.
    Templates::Register(kMyInforTemplate, [] {
        GameObject* root = MyInforPopup();
        root->AddComponent<NameFieldBinder>();
        return root;
    });
    Templates::Register(kChangeAvatarTemplate, ChangeAvatarPopup);
}

// The path must be one that RegisterIdentityTemplates has registered. Its first 7 characters,
// "Popups/", are cut for the object's name, so "Popups/MyInfor" gives "MyInforOpener".
PopupOpener* AddIdentityPopupOpener(GameObject* parent, const char* templatePath) {
    GameObject* go = GameObject::Create(std::string(templatePath).substr(7) + "Opener", parent);
    auto* opener = go->AddComponent<PopupOpener>();
    opener->popupName = templatePath;  // built at the first open
    return opener;
}
