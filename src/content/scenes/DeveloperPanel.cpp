/*
 * Builds the developer panel in code: a small button that opens it, and a shaded window of number
 * fields, toggles, command buttons and a scrolling text area. The widgets hold no logic of their
 * own. Fields, toggles and the text are handed to CrackController through its public pointers, and
 * each button calls one of its methods. AddDeveloperPanel can be called repeatedly, because the
 * canvas outlives scene changes and later calls return the controller that already exists.
 */
#include "content/scenes/DeveloperPanel.h"

#include <string>

#include "content/ui/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/AnimatedButton.h"
#include "screens/CrackController.h"
#include "screens/SceneTransition.h"

namespace {

constexpr int kSortingOrder = 90;  // over every popup

// Builds a field hung from the panel's top centre, so y offsets are negative going down. The typed
// text and the hint share one rectangle. The text starts empty, so a command can be pressed before
// any number is entered.
InputField* NumberField(GameObject* panel, const std::string& name, const std::string& hint, Vec2 offset) {
    RectTransform* field = ui::Rect(name, panel, {0.5f, 1}, {250, 70}, offset);
    ui::Picture(field->gameObject(), "UI/panel_inner", true);
    auto* input = field->gameObject()->AddComponent<InputField>();
    input->contentType = InputField::ContentType::IntegerNumber;
    Text* typed = ui::PanelText(field->gameObject(), "Text", "", 30, {0.5f, 0.5f}, {230, 60});
    Text* placeholder = ui::PanelText(field->gameObject(), "Placeholder", hint, 28, {0.5f, 0.5f}, {230, 60});
    placeholder->color = WithAlpha(placeholder->color, 0.45f);
    input->textComponent = typed;
    input->placeholder = placeholder;
    return input;
}

// The on state is a green picture 3 pixels smaller than the box on each side, with the caption
// created after it so that it draws on top. Neither takes raycasts, which leaves the box to
// receive the tap.
Toggle* StarToggle(GameObject* panel, const std::string& name, const std::string& caption, Vec2 offset) {
    RectTransform* box = ui::Rect(name, panel, {0.5f, 1}, {110, 60}, offset);
    ui::Picture(box->gameObject(), "UI/panel_inner", true);
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    RectTransform* check = ui::Rect("Check", box->gameObject(), {0.5f, 0.5f}, {104, 54});
    Image* mark = ui::Picture(check->gameObject(), "UI/button_green", true);
    mark->raycastTarget = false;
    toggle->graphic = mark;
    ui::Label(box->gameObject(), "Caption", caption, 26, {0.5f, 0.5f}, {104, 54})->raycastTarget = false;
    // Sets the starting state without running change listeners, after the graphic is assigned so
    // that it belongs to the toggle by then.
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

// Wraps an action on the controller as a button. The closure keeps a Ref, not the raw pointer, and
// tests it on each press, so a press after the controller is destroyed does nothing. The action is
// copied into the closure and must not refer to locals of the caller.
template <class F>
AnimatedButton* Command(GameObject* panel, const std::string& name, const char* colour, const std::string& caption,
                        Vec2 size, Vec2 offset, CrackController* crack, F act) {
    return ui::PushButton(panel, name, colour, {0.5f, 1}, size, offset, [c = Ref<CrackController>(crack), act] {
        if (c) act(*c);
    }, "", caption);
}

}  // namespace

// Returns the existing controller, a new one, or null when the panel is not enabled, so callers
// must allow for null. The instance is tested first: a panel already built is returned even if
// Enabled has since become false.
CrackController* AddDeveloperPanel() {
    if (CrackController::Instance) return CrackController::Instance.get();
    if (!CrackController::Enabled()) return nullptr;

    GameObject* root = GameObject::Create("CanvasCrack");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kSortingOrder;
    root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    auto* crack = root->AddComponent<CrackController>();
    root->AddComponent<SceneTransition>()->scene = "2.MapScene";

    AnimatedButton* open = ui::PushButton(root, "BtnCrack", "red", {1, 1}, {110, 64}, {-70, -150}, [c = Ref<CrackController>(crack)] {
        if (c) c->OnClickBtn_Show();
    }, "", "DEV");
    crack->objBtnCrack = open->gameObject();

    // Created after the open button, so as a later sibling it draws over that button.
    RectTransform* shade = ui::Fill("UICrack", root);
    Image* dim = ui::Picture(shade->gameObject(), "UI/white");
    dim->color = Color{0.04f, 0.04f, 0.08f, 0.7f};
    // Lets the plain picture stretch to the whole screen whatever its shape.
    dim->preserveAspect = false;
    crack->objUICrack = shade->gameObject();
    RectTransform* box = ui::Rect("Panel", shade->gameObject(), {0.5f, 0.5f}, {680, 1200});
    ui::Picture(box->gameObject(), "UI/panel", true);
    GameObject* panel = box->gameObject();
    ui::PanelText(panel, "Title", "Developer panel", 36, {0.5f, 1}, {500, 50}, {0, -40});
    Command(panel, "BtnClose", "red", "X", {70, 70}, {290, -45}, crack, [](CrackController& c) { c.OnClickBtn_Close(); });

    // Each input row pairs a field at x = -150 with its button at 150. Both are 250 wide, leaving
    // a gap of 50. The field must be stored in the controller, since the button's action passes no
    // value along.
    crack->pInputLevel = NumberField(panel, "InputLevel", "levels cleared", {-150, -120});
    Command(panel, "BtnSetLevel", "blue", "Set level", {250, 70}, {150, -120}, crack, [](CrackController& c) { c.clickCrack(); });
    crack->pInputCoin = NumberField(panel, "InputCoin", "coins", {-150, -200});
    Command(panel, "BtnSetCoin", "blue", "Set coins", {250, 70}, {150, -200}, crack, [](CrackController& c) { c.ClickSetCoin(); });
    crack->pInputMove = NumberField(panel, "InputMove", "moves", {-150, -280});
    Command(panel, "BtnSetMove", "blue", "Set moves", {250, 70}, {150, -280}, crack, [](CrackController& c) { c.ClickSetMove(); });

    // Toggles are 110 wide and 120 apart, from -260 to 220, so neighbours have 10 between them.
    crack->toggleWithBonus = StarToggle(panel, "ToggleBonus", "Bonus", {-260, -360});
    crack->toggle_0Star = StarToggle(panel, "Toggle0", "0 star", {-140, -360});
    crack->toggle_1Star = StarToggle(panel, "Toggle1", "1 star", {-20, -360});
    crack->toggle_2Star = StarToggle(panel, "Toggle2", "2 stars", {100, -360});
    crack->toggle_3Star = StarToggle(panel, "Toggle3", "3 stars", {220, -360});
    Command(panel, "BtnWin", "green", "Win this level", {600, 70}, {0, -440}, crack,
            [](CrackController& c) { c.OnClickBtn_WinThisLevel(); });

    // Eight buttons in two rows of four. World 4 lands at x = -255 + 146 * 3 = 183, y = -525;
    // world 5 starts the next row at x = -255, y = -605.
    for (int w = 1; w <= 8; ++w) {
        float x = -255.0f + 146.0f * ((w - 1) % 4), y = -525.0f - 80.0f * ((w - 1) / 4);
        // The action captures w by value, because the loop variable is gone by the time the button
        // is pressed.
        Command(panel, "BtnWorld" + std::to_string(w), "yellow", "World " + std::to_string(w), {136, 66}, {x, y}, crack,
                [w](CrackController& c) { c.OnClickBtn_GoToWorld(w); });
    }
    Command(panel, "BtnUserData", "blue", "User data", {190, 66}, {-200, -690}, crack,
            [](CrackController& c) { c.OnClickBtn_LoadUserData(); });
    Command(panel, "BtnLevelData", "blue", "Level data", {190, 66}, {0, -690}, crack,
            [](CrackController& c) { c.OnClickBtn_LoadLevelData(); });
    Command(panel, "BtnHome", "blue", "Home", {190, 66}, {200, -690}, crack, [](CrackController& c) { c.OpenHomeScene(); });
    Command(panel, "BtnTestNotif", "green", "Test notification", {290, 66}, {-150, -770}, crack,
            [](CrackController& c) { c.setTestNotification(); });
    Command(panel, "BtnCancelNotif", "red", "Cancel all", {290, 66}, {150, -770}, crack,
            [](CrackController& c) { c.cancelAllNotification(); });

    // The dumps, in a scroll view sized to the text.
    RectTransform* view = ui::Rect("Dump", panel, {0.5f, 1}, {620, 300}, {0, -990});
    ui::Picture(view->gameObject(), "UI/panel_inner", true);
    // Clips the text to the view, as a long dump grows taller than its 300 units.
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content = ui::Rect("Content", view->gameObject(), {0.5f, 1}, {600, 300});
    // With the pivot on the top edge and position zero, the content hangs from the top of the view
    // and extends downwards.
    content->pivot = Vec2{0.5f, 1};
    content->SetAnchoredPosition(Vec2{0, 0});
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    crack->objContain = content->gameObject();
    Text* dump = ui::PanelText(content->gameObject(), "Text", "", 18, {0.5f, 1}, {590, 300});
    dump->rectTransform()->pivot = Vec2{0.5f, 1};  // grows downwards from the top of the view
    dump->rectTransform()->SetAnchoredPosition(Vec2{0, -6});
    dump->alignment = TextAnchor::UpperLeft;
    // Wrapping keeps lines within the 590 width, so the fitter below can turn a longer text into a
    // greater height.
    dump->horizontalOverflow = HorizontalWrapMode::Wrap;
    dump->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    crack->txContain = dump;

    Command(panel, "BtnHideCrack", "red", "Hide panel and button", {600, 66}, {0, -1160}, crack,
            [](CrackController& c) { c.OnClickBtn_RemoveAdsHideCrack(); });
    // Keeps the whole tree alive across scene loads. It is applied to the root, which carries the
    // canvas, the controller and every widget, so the stored pointers go on referring to live
    // objects.
    DontDestroyOnLoad(root);
    return crack;
}
