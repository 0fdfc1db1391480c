// The play scene's popups: the openers the board holds and the templates they copy (the win, lose
// and pause popups come from files of their own); the praise and completion badges are short
// "Opened"/"Closed" popups the board closes itself.
#include <string>
#include <vector>

#include "board/Board.h"
#include "content/scenes/PlayScene_Parts.h"
#include "content/ui/UiKit.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/Popup.h"
#include "screens/PopupOpener.h"
#include "content/scenes/PopupParts.h"

// Text on the light inside of a panel: dark, with a faint light edge instead of the dark shadow.
Text* PanelInk(Text* label) {
    label->color = Color{0.42f, 0.18f, 0.45f, 1};
    if (auto* shadow = label->GetComponent<Shadow>()) shadow->effectColor = Color{1, 1, 1, 0.6f};
    return label;
}

GameObject* PopupRoot(const std::string& objectName, PopupConvention convention) {
    GameObject* root = GameObject::Create(objectName);
    // Over the whole canvas, so the pop scales about the screen's centre.
    root->AddComponent<RectTransform>()->StretchToParent();
    root->AddComponent<Popup>();
    root->AddComponent<Animator>(PopupAnimatorController(convention));
    return root;
}

namespace {

// Wires the close button on the copy (a template's listeners would act on the template).
class PanelCloser : public Component {
public:
    void Awake() override {
        for (auto* button : gameObject()->GetComponentsInChildren<AnimatedButton>(true))
            if (button->gameObject()->name == "BtnClose")
                button->onClick().AddListener([popup = Ref<Popup>(GetComponent<Popup>())] {
                    if (popup) popup->Close();
                });
    }
};

struct PanelLayout {
    const char* title;
    const char* line;  // "" for none
    Vec2 size;
};

// The game's buttons fire on the press; a coloured candy plate with a caption.
AnimatedButton* PopupButton(GameObject* panel, const char* name, const char* colour, const char* caption, float x) {
    RectTransform* rect = ui::Rect(name, panel, {0.5f, 0}, {230, 92}, {x, 84});
    ui::Picture(rect->gameObject(), std::string("UI/button_") + colour, true);
    ui::Label(rect->gameObject(), "Caption", caption, 38, {0.5f, 0.5f}, {220, 80}, {0, 4});
    return rect->gameObject()->AddComponent<AnimatedButton>();
}

GameObject* Panel(GameObject* root, const PanelLayout& layout) {
    RectTransform* panel = ui::Rect("Panel", root, {0.5f, 0.5f}, layout.size);
    ui::Picture(panel->gameObject(), "UI/panel", true);
    RectTransform* ribbon = ui::Rect("Ribbon", panel->gameObject(), {0.5f, 1}, {480, 104}, {0, -6});
    ui::Picture(ribbon->gameObject(), "UI/ribbon", true)->raycastTarget = false;
    ui::Label(ribbon->gameObject(), "Title", layout.title, 42, {0.5f, 0.5f}, {440, 90}, {0, 8});
    if (*layout.line) {
        Text* line = PanelInk(ui::Label(panel->gameObject(), "Line", layout.line, 32, {0.5f, 0.5f},
                                        {layout.size.x - 90, 150}, {0, layout.size.y * 0.12f}));
        line->horizontalOverflow = HorizontalWrapMode::Wrap;
    }
    return panel->gameObject();
}

// A panel popup of the "Open"/"Close" convention.
GameObject* PanelPopup(const std::string& objectName, const PanelLayout& layout) {
    GameObject* root = PopupRoot(objectName, PopupConvention::OpenClose);
    root->AddComponent<PanelCloser>();
    Panel(root, layout);
    return root;
}

GameObject* InfoPopup(const std::string& objectName, const PanelLayout& layout, const char* button) {
    GameObject* root = PanelPopup(objectName, layout);
    if (button) PopupButton(root->FindChild("Panel"), "BtnClose", "green", button, 0);
    return root;
}

// A badge of the "Opened"/"Closed" convention: a ribbon with a big word over a soft glow, on a
// lighter backdrop than the panels'.
GameObject* Badge(const std::string& objectName, const char* word, Color glowColour) {
    GameObject* root = PopupRoot(objectName, PopupConvention::OpenedClosed);
    auto* popup = root->GetComponent<Popup>();
    popup->backgroundColor = Color{0, 0, 0, 0.25f};
    popup->backdropCatchesPresses = false;
    RectTransform* glow = ui::Rect("Glow", root, {0.5f, 0.5f}, {620, 620}, {0, 60});
    Image* glowImage = ui::Picture(glow->gameObject(), "UI/glow");
    glowImage->color = glowColour;
    glowImage->raycastTarget = false;
    RectTransform* ribbon = ui::Rect("Ribbon", root, {0.5f, 0.5f}, {600, 136}, {0, 60});
    ui::Picture(ribbon->gameObject(), "UI/ribbon", true)->raycastTarget = false;
    ui::Label(ribbon->gameObject(), "Word", word, 58, {0.5f, 0.5f}, {560, 110}, {0, 12});
    return root;
}

struct TemplateEntry {
    const char* opener;  // the opener's name; its template is "Popups/<opener>"
    GameObject* (*build)();
};

// Where code finds a copy by a name other than its opener's, the template object carries that name.
const std::vector<TemplateEntry>& PlayPopupTemplates() {
    static const std::vector<TemplateEntry> entries{
        {"CompletedPopup", [] { return Badge("CompletedPopup", "Targets Done!", Color{1, 0.9f, 0.4f, 0.9f}); }},
        {"NoMatchesPopup",
         [] { return InfoPopup("NoMatchesdPopup", {"No Matches", "No moves left: shuffling the board.", {560, 360}}, nullptr); }},
        {"Plus5MovesPopup",
         [] { return InfoPopup("Plus5MovesPopup", {"+5 Moves", "Five more moves to reach the targets.", {560, 440}}, "OK"); }},
        {"AmazingPopup", [] { return Badge("AmazingPopup", "Amazing!", Color{1, 0.5f, 0.85f, 0.9f}); }},
        {"ExcellentPopup", [] { return Badge("ExcellentPopup", "Excellent!", Color{0.5f, 0.8f, 1, 0.9f}); }},
        {"GreatPopup", [] { return Badge("GreatPopup", "Great!", Color{0.6f, 1, 0.5f, 0.9f}); }},
    };
    return entries;
}

PopupOpener* Opener(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name, parent);
    auto* opener = go->AddComponent<PopupOpener>();
    // Built at the first open; scenes built for tests may have no templates, and such an opener
    // only counts its requests.
    opener->popupName = std::string("Popups/") + name;
    return opener;
}

}  // namespace

void BuildPlayPopups(Board* board, GameObject* boardObj, GameObject* popupCanvas) {
    GameObject* popups = GameObject::Create("Popups", boardObj);
    board->targetPopup = Opener(popups, "TargetPopup");
    board->completedPopup = Opener(popups, "CompletedPopup");
    board->winPopup = Opener(popups, "WinPopup");
    board->losePopup = Opener(popups, "LosePopup");
    board->noMatchesPopup = Opener(popups, "NoMatchesPopup");
    board->plus5MovesPopup = Opener(popups, "Plus5MovesPopup");
    board->amazingPopup = Opener(popups, "AmazingPopup");
    board->excellentPopup = Opener(popups, "ExcellentPopup");
    board->greatPopup = Opener(popups, "GreatPopup");
    board->rewardShowPopup = Opener(popups, "RewardShowPopup");
    board->freeVideoCoinsPopup = Opener(popups, "FreeVideoCoinsPopup");
}

void RegisterPlayPopupTemplates() {
    RegisterWinPopupTemplate();
    RegisterLosePopupTemplates();
    for (const TemplateEntry& entry : PlayPopupTemplates())
        Templates::Register(std::string("Popups/") + entry.opener, entry.build);
}
