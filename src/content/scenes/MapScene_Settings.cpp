// The map's settings popup "Popups/SettingMapPopup": sound and music switches, the version line
// (the developer panel's hidden trigger) and a close button.
#include <string>

#include "content/ui/UiKit.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/Popup.h"
#include "screens/PopupOpener.h"
#include "screens/SoundButtons.h"
#include "screens/UISettingMap.h"

namespace {

// Wires the copy's buttons when it wakes: handlers bound in the template would reach the template.
class SettingMapButtons : public Component {
public:
    // Finds the buttons by the names SettingMapPopup gave them. A part that isn't found is passed
    // over without an error, so a renamed button still shows but does nothing when tapped.
    void Awake() override {
        Ref<UISettingMap> settings(GetComponent<UISettingMap>());
        Ref<Popup> popup(GetComponent<Popup>());
        GameObject* panel = gameObject()->FindChild("Panel");
        if (!panel) return;
        for (const char* name : {"BtnSound", "BtnMusic"}) {
            GameObject* plate = panel->FindChild(name);
            auto* press = plate ? plate->GetComponent<AnimatedButton>() : nullptr;
            // Looks for the common base type, so the same loop serves the sound and the music
            // switch.
            auto* toggle = plate ? plate->GetComponentInChildren<PreferenceToggle>(true) : nullptr;
            if (!press || !toggle) continue;
            // The click sound is asked for before the switch flips, so the request is made under
            // the old setting: the tap that turns sound off comes before the change.
            press->onClick().AddListener([settings, t = Ref<PreferenceToggle>(toggle)] {
                if (settings) settings->ButtonClickAudio();
                if (t) t->Toggle();
            });
        }
        if (GameObject* version = panel->FindChild("Version"))
            if (auto* press = version->GetComponent<AnimatedButton>())
                press->onClick().AddListener([settings] {
                    if (settings) settings->OnClickBtn_ToShowCrack();
                });
        if (GameObject* feedback = panel->FindChild("BtnFeedback"))
            if (auto* press = feedback->GetComponent<AnimatedButton>())
                press->onClick().AddListener([opener = Ref<PopupOpener>(gameObject()->GetComponentInChildren<PopupOpener>(true))] {
                    // A copy made from a template has "(Clone)" after its name, so this finds a
                    // feedback popup that is already open and keeps a second tap from stacking
                    // another on top.
                    if (opener && !GameObject::Find("FeedbackPopup(Clone)")) opener->OpenPopup(true);
                });
        if (GameObject* close = panel->FindChild("BtnClose"))
            if (auto* press = close->GetComponent<AnimatedButton>())
                press->onClick().AddListener([settings, popup] {
                    // The click is played here, and the popup is then closed without its own
                    // sound, so one tap doesn't sound twice.
                    if (settings) settings->ButtonClickAudio();
                    if (popup) popup->CloseNoSound();
                });
    }
};

// A round switch showing its on or off picture.
template <class Toggle>
void Switch(GameObject* panel, const char* name, const char* icon, float x) {
    // Made with an empty handler, as the tap is wired in SettingMapButtons. Toggle has to derive
    // from PreferenceToggle, or Awake won't find it and skips the switch. At x = -95 and 95 the
    // two plates, each 150 wide, leave a gap of 40 between them.
    AnimatedButton* plate = ui::PushButton(panel, name, "blue", {0.5f, 0.5f}, {150, 150}, {x, 50}, {});
    RectTransform* glyph = ui::Rect("Glyph", plate->gameObject(), {0.5f, 0.5f}, {100, 100});
    Image* image = ui::Picture(glyph->gameObject(), std::string("Icons/") + icon + "_on");
    image->raycastTarget = false;
    auto* swap = glyph->gameObject()->AddComponent<SpriteSwapper>();
    swap->enabledSprite = Sprites::Get(std::string("Icons/") + icon + "_on");
    swap->disabledSprite = Sprites::Get(std::string("Icons/") + icon + "_off");
    glyph->gameObject()->AddComponent<Toggle>();
}

// Builds the template only; its buttons come alive in the copies. The names of the panel's
// children are what Awake searches for, so change them in both places.
GameObject* SettingMapPopup() {
    GameObject* root = GameObject::Create("SettingMapPopup");
    root->AddComponent<RectTransform>()->StretchToParent();
    root->AddComponent<Popup>();
    root->AddComponent<Animator>(PopupAnimatorController(PopupConvention::OpenClose));
    auto* settings = root->AddComponent<UISettingMap>();

    RectTransform* panel = ui::Rect("Panel", root, {0.5f, 0.5f}, {560, 560});
    ui::Picture(panel->gameObject(), "UI/panel", true);
    RectTransform* ribbon = ui::Rect("Ribbon", panel->gameObject(), {0.5f, 1}, {440, 104}, {0, -6});
    ui::Picture(ribbon->gameObject(), "UI/ribbon", true)->raycastTarget = false;
    ui::Label(ribbon->gameObject(), "Title", "Settings", 42, {0.5f, 0.5f}, {400, 90}, {0, 8});

    Switch<SoundButton>(panel->gameObject(), "BtnSound", "sound", -95);
    Switch<MusicButton>(panel->gameObject(), "BtnMusic", "music", 95);
    ui::PushButton(panel->gameObject(), "BtnFeedback", "orange", {0.5f, 0.5f}, {320, 90}, {0, -130}, {}, "info", "Feedback");
    // Hangs from the root, not the panel. Awake takes the first PopupOpener it finds under the
    // root, so a second one added here could be picked by mistake.
    auto* feedback = GameObject::Create("FeedbackOpener", root)->AddComponent<PopupOpener>();
    feedback->popupName = "Popups/FeedbackPopup";  // built at the first open

    // The version line doubles as the hidden trigger: a clear plate under it takes the taps.
    RectTransform* version = ui::Rect("Version", panel->gameObject(), {0.5f, 0}, {460, 70}, {0, 70});
    ui::Picture(version->gameObject(), "UI/panel", true)->color = Color{1, 1, 1, 0};
    version->gameObject()->AddComponent<AnimatedButton>();
    settings->txVersion = ui::PanelText(version->gameObject(), "Text", "Version", 28, {0.5f, 0.5f}, {460, 60});
    // The text lets taps through to the clear plate, which carries the button.
    settings->txVersion->raycastTarget = false;
    ui::PushButton(panel->gameObject(), "BtnClose", "red", {1, 1}, {90, 90}, {-20, -20}, {}, "close");
    // Added last, once all the children it looks for are in place.
    root->AddComponent<SettingMapButtons>();
    return root;
}

}  // namespace

// The map's SettingMapOpener asks for the popup by this same path, so the two strings must change
// together.
void RegisterMapSettingsPopup() { Templates::Register("Popups/SettingMapPopup", SettingMapPopup); }
