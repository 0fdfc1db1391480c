// The loading card that the scene change shows over its fade: a small ribbon with animated dots
// near the bottom of the screen. Its keyframe animation (a gentle bob) is switched off by the
// change, which fades the card itself.
#include <memory>

#include "content/ui/UiKit.h"
#include "data/Configure.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/LoadingTextAnimation.h"

namespace {

GameObject* BuildLoadingCard() {
    GameObject* root = GameObject::Create("Loading Image");
    root->AddComponent<RectTransform>()->StretchToParent();
    RectTransform* plate = ui::Rect("Plate", root, {0.5f, 0.12f}, {420, 110});
    ui::Picture(plate->gameObject(), "UI/ribbon", true)->raycastTarget = false;

    Text* label = ui::Label(plate->gameObject(), "Text", "Loading", 48, {0.5f, 0.55f}, {400, 80});
    label->raycastTarget = false;
    auto* dots = label->gameObject()->AddComponent<LoadingTextAnimation>();
    dots->loadingText = label;

    auto bob = std::make_shared<AnimationClip>("Loading Bob");
    AnimationCurve y;
    y.AddKey(0, 0);
    y.AddKey(0.5f, 8);
    y.AddKey(1, 0);
    bob->SetCurve("Plate/Text", "localPosition.y", y);
    bob->wrapMode = WrapMode::Loop;
    root->AddComponent<Animation>()->clip = bob;
    return root;
}

}  // namespace

void RegisterLoadingCard() { Templates::Register(Configure::LoadingImage(), BuildLoadingCard); }
