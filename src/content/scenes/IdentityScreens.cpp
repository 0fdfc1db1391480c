#include "content/scenes/IdentityScreens.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/PopupParts.h"
#include "content/ui/UiKit.h"
#include "online/ConflictController.h"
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

// Wires the copy's named buttons to its controller when the copy wakes: listeners bound in the
// template would reach the template's controller.
template <class C>
class ButtonBinder : public Component {
public:
    std::vector<std::pair<std::string, std::function<void(C&)>>> binds;
    void Awake() override {
        Ref<C> owner(GetComponent<C>());
        for (auto* button : gameObject()->GetComponentsInChildren<AnimatedButton>(true))
            for (const auto& [name, act] : binds)
                if (button->gameObject()->name == name)
                    button->onClick().AddListener([owner, act = act] {
                        if (owner) act(*owner);
                    });
    }
};

GameObject* RibbonPanel(GameObject* root, const char* title, Vec2 size) {
    RectTransform* panel = ui::Rect("Panel", root, {0.5f, 0.5f}, size);
    ui::Picture(panel->gameObject(), "UI/panel", true);
    RectTransform* ribbon = ui::Rect("Ribbon", panel->gameObject(), {0.5f, 1}, {500, 104}, {0, -6});
    ui::Picture(ribbon->gameObject(), "UI/ribbon", true)->raycastTarget = false;
    ui::Label(ribbon->gameObject(), "Title", title, 40, {0.5f, 0.5f}, {460, 90}, {0, 8});
    return panel->gameObject();
}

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
    value->alignment = TextAnchor::MiddleLeft;
    return value;
}

// One column of the conflict: a heading, levels, stars, coins and the eight boosters.
void ProgressColumn(GameObject* panel, const char* name, const char* heading, float x, Ref<Text>& level,
                    Ref<Text>& stars, Ref<Text>& coins, std::array<Ref<Text>, 8>& boosters) {
    RectTransform* col = ui::Rect(name, panel, {0.5f, 1}, {300, 590}, {x, -505});
    ui::Picture(col->gameObject(), "UI/panel_inner", true)->raycastTarget = false;
    Ink(col->gameObject(), "Heading", heading, 34, {0.5f, 1}, {280, 50}, {0, -36});
    level = IconValue(col->gameObject(), "Level", "Icons/trophy", {0, -100});
    stars = IconValue(col->gameObject(), "Stars", "UI/star", {0, -160});
    coins = IconValue(col->gameObject(), "Coins", "UI/coin", {0, -220});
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
    GameObject* root = PopupRoot("ConflictPopup", PopupConvention::OpenClose);
    auto* conflict = root->AddComponent<ConflictController>();
    GameObject* panel = RibbonPanel(root, "Two saved games", {680, 980});
    Text* line = Ink(panel, "Line", "This Facebook account already has progress. Which one do you keep?", 28,
                     {0.5f, 1}, {600, 100}, {0, -150});
    line->horizontalOverflow = HorizontalWrapMode::Wrap;
    ProgressColumn(panel, "Local", "This device", -160, conflict->txLocal_LevelActive, conflict->txLocal_TotalStar,
                   conflict->txLocal_Coin, conflict->arrTxLocalBooster);
    ProgressColumn(panel, "Cloud", "Cloud", 160, conflict->txCloud_LevelActive, conflict->txCloud_TotalStar,
                   conflict->txCloud_Coin, conflict->arrTxCloudBooster);
    ui::PushButton(panel, "BtnKeepLocal", "green", {0.5f, 0}, {290, 100}, {-160, 80}, {}, "", "Keep this");
    ui::PushButton(panel, "BtnUseCloud", "blue", {0.5f, 0}, {290, 100}, {160, 80}, {}, "", "Use cloud");
    auto* binder = root->AddComponent<ButtonBinder<ConflictController>>();
    binder->binds = {{"BtnKeepLocal", [](ConflictController& c) { c.OnClickBtn_KeepLocal(); }},
                     {"BtnUseCloud", [](ConflictController& c) { c.OnClickBtn_UseCloud(); }}};
    return root;
}

GameObject* NotificationPopup() {
    GameObject* root = PopupRoot("ShowNotificationPopup", PopupConvention::OpenedClosed);
    root->AddComponent<ShowNotificationController>();
    GameObject* panel = RibbonPanel(root, "Facebook", {560, 300});
    Ink(panel, "Line", "Your progress is saved to your account.", 30, {0.5f, 0.5f}, {500, 100}, {0, -30})
        ->horizontalOverflow = HorizontalWrapMode::Wrap;
    return root;
}

}  // namespace

void RegisterIdentityTemplates() {
    Templates::Register(kConflictPopupTemplate, ConflictPopup);
    Templates::Register(kNotificationPopupTemplate, NotificationPopup);
}

PopupOpener* AddIdentityPopupOpener(GameObject* parent, const char* templatePath) {
    GameObject* go = GameObject::Create(std::string(templatePath).substr(7) + "Opener", parent);
    auto* opener = go->AddComponent<PopupOpener>();
    opener->popupName = templatePath;
    opener->popupPrefab = Templates::Load(templatePath);
    return opener;
}
