/*
 * Gives the social screens common helpers as free functions that keep no state of their own.
 * ShowAvatar chooses between a sprite and a coloured circle, and calls Initial for the letter on
 * the circle. The two closing functions form one path: SlideAwayAndDeactivate animates and, after
 * a delay, hands the popup to DeactivateWithBackdrop, which can also be called directly for a
 * close without motion.
 */
#include "online/SocialView.h"

#include <array>
#include <cctype>

#include "online/ClientGameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "screens/Popup.h"

namespace SocialView {

namespace {

// Shared by the tween and the delayed callback, so the popup is switched off just as the slide's
// time runs out.
constexpr float kCloseSeconds = 0.35f;

const std::array<Color, 6> kAvatarColours = {
    Color::FromBytes(239, 108, 120), Color::FromBytes(255, 170, 70), Color::FromBytes(110, 190, 90),
    Color::FromBytes(80, 170, 230),  Color::FromBytes(160, 110, 220), Color::FromBytes(240, 120, 190),
};

}  // namespace

// CharLength gives the byte length of the first character, so a multi-byte letter is never cut in
// half. Only a single byte is upper-cased: "anna" gives "A", while "élan" keeps "é" as it is. A
// leading space or control character gives "?", as an empty name does.
std::string Initial(const std::string& name) {
    if (name.empty()) return "?";
    std::string first = name.substr(0, TextLayout::CharLength(name, 0));
    if (first.size() == 1) {
        unsigned char c = static_cast<unsigned char>(first[0]);
        if (std::iscntrl(c) || c == ' ') return "?";
        first[0] = static_cast<char>(std::toupper(c));
    }
    return first;
}

void ShowAvatar(Image* picture, const std::string& name, int iIndex_Icon, const std::shared_ptr<Sprite>& sprite) {
    if (!picture) return;
    GameObject* initialObj = picture->gameObject()->FindChild("Initial");
    Text* initial = initialObj ? initialObj->GetComponent<Text>() : nullptr;
    // A downloaded picture first, else the built-in avatar the player chose.
    std::shared_ptr<Sprite> face = sprite;
    if (!face && ClientGameController::Instance) face = ClientGameController::Instance->AvatarSprite(iIndex_Icon);
    if (face) {
        picture->sprite = face;
        // White leaves the sprite's own colours alone; a tint left from an earlier circle would
        // otherwise stay on the face.
        picture->color = Color::white();
        if (initialObj) initialObj->SetActive(false);
        return;
    }
    picture->sprite = Sprites::Get("UI/circle");
    // A negative number counts as 0, since the cast to an unsigned type below would turn it into a
    // huge one. The remainder then picks from the six colours: 8 gives index 2, and -3 gives index
    // 0.
    const int n = iIndex_Icon > 0 ? iIndex_Icon : 0;
    picture->color = kAvatarColours[static_cast<std::size_t>(n) % kAvatarColours.size()];
    if (initialObj) initialObj->SetActive(true);
    if (initial) initial->text = Initial(name);
}

Text* TabLabel(GameObject* tab) {
    GameObject* first = tab ? tab->GetChild(0) : nullptr;
    return first ? first->GetComponent<Text>() : nullptr;
}

void ColourTab(GameObject* tab, bool selected) {
    if (Text* label = TabLabel(tab)) label->color = selected ? Color{0.86f, 0.12f, 0.16f, 1} : Color{0, 0, 0, 1};
}

void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void SlideAwayAndDeactivate(Component* popup) {
    for (const char* path : {"Canvas/Panel1", "Canvas/Panel"})
        if (GameObject* panel = GameObject::Find(path))
            if (auto* image = panel->GetComponent<Image>()) image->SetEnabled(false);
    GameObject* go = popup->gameObject();
    Tween::MoveTo(go, Vec3{0, 11, 0}, kCloseSeconds, TweenOptions().WithEase(Ease::EaseOutBack));
    // The popup may be destroyed before the delay ends, so the callback holds a Ref and tests it
    // instead of keeping the raw pointer.
    Ref<GameObject> self(go);
    popup->Invoke([self] {
        if (self) DeactivateWithBackdrop(self.get());
    }, kCloseSeconds);
}

// An object without a Popup component, or one whose backdrop is already gone, is simply
// deactivated.
void DeactivateWithBackdrop(GameObject* popup) {
    if (!popup) return;
    // The backdrop would keep dimming the map and taking its presses.
    if (auto* p = popup->GetComponent<Popup>())
        if (GameObject* back = p->background()) Destroy(back);
    popup->SetActive(false);
}

}  // namespace SocialView
