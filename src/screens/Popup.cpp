/*
 * Gives a popup its dimmed backdrop, its scale animations and its timed removal. `Open` adds the
 * backdrop; the four closing calls share `CloseWith`, which marks the popup as closing, plays the
 * matching state, fades the backdrop and destroys both after a delay. The state names used there
 * must match those in the controllers built at the end.
 */
#include "screens/Popup.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/AudioManager.h"
#include "screens/PopupOpener.h"

// The audio manager is looked up after the wait, so one that is gone by then just means no click.
Routine PlayClickAtEndOfFrame() {
    co_await WaitForEndOfFrame{};
    if (AudioManager* audio = AudioManager::instance.get()) audio->ButtonClickAudio();
}

void Popup::Open() {
    AddBackground();
    // The level-start popup goes by itself, whether or not the board closed it first.
    if (gameObject()->name == "TargetPopup(Clone)") StartCoroutine(DestroyAfter(kTargetPopupLife));
}

void Popup::AddBackground() {
    // A repeated call replaces the old backdrop instead of stacking a second dim layer.
    if (m_background) ::Destroy(m_background.get());
    GameObject* canvas = GameObject::Find(PopupOpener::kCanvasName);
    GameObject* back = GameObject::Create("PopupBackground", canvas);
    m_background = back;
    auto* image = back->AddComponent<Image>();
    // A given picture is drawn in white so that it keeps its own colours; otherwise the image is a
    // plain sheet of `backgroundColor`.
    if (m_pMatBlur) {
        image->sprite = m_pMatBlur;
        image->color = Color::white();
    } else {
        image->color = backgroundColor;
    }
    image->raycastTarget = backdropCatchesPresses;
    // Opacity starts at 0 so that the fade to 1 has something to rise from.
    image->SetOpacity(0);
    image->CrossFadeAlpha(1, kFadeIn, false);
    // Sized like the canvas (and kept so when the screen changes), directly beneath the popup.
    back->transform()->localScale = Vec3::one();
    back->AddComponent<RectTransform>()->StretchToParent();
    // Taking the popup's own index pushes the popup up by one: at index 4, the backdrop gets 4 and
    // the popup 5. This works only among siblings, hence the parent test.
    if (canvas && gameObject()->parent() == canvas) back->SetSiblingIndex(gameObject()->GetSiblingIndex());
}

void Popup::RemoveBackground() {
    if (!m_background) return;
    // This only fades; the object itself goes in `DestroyAfter` or `OnDestroy`.
    if (auto* image = m_background->GetComponent<Image>()) image->CrossFadeAlpha(0, kFadeOut, false);
}

void Popup::Close() { CloseWith("Open", "Close", kCloseDelay, true); }
void Popup::CloseNoSound() { CloseWith("Open", "Close", kCloseDelay, false); }
void Popup::Closed() { CloseWith("Opened", "Closed", kClosedDelay, true); }
void Popup::ClosedNoSound() { CloseWith("Opened", "Closed", kClosedDelay, false); }

void Popup::CloseWith(const char* openState, const char* closeState, float delay, bool sound) {
    // Set at once, so `IsClosing` answers true while the closing animation is still running.
    closing_ = true;
    if (sound) StartCoroutine(PlayClickAtEndOfFrame());
    if (auto* animator = GetComponent<Animator>()) {
        // The closing state plays only from the open one, so a second call does not restart it.
        // The removal below does not depend on the animator, so a popup without one still goes
        // away.
        if (animator->GetCurrentAnimatorStateInfo(0).IsName(openState)) animator->Play(closeState);
    }
    RemoveBackground();
    StartCoroutine(DestroyAfter(delay));
}

bool Popup::IsClosing(const Component* c) {
    // Walks from the component's object up through its parents, so a button deep inside a closing
    // popup counts as closing too. Null gives false.
    for (GameObject* go = c ? c->gameObject() : nullptr; go; go = go->parent())
        if (Popup* popup = go->GetComponent<Popup>(); popup && popup->closing_) return true;
    return false;
}

Routine Popup::DestroyAfter(float delay) {
    co_await WaitForSeconds{delay};
    // The backdrop sits under the canvas, not under the popup, so it needs its own destroy.
    if (m_background) ::Destroy(m_background.get());
    ::Destroy(gameObject());
}

// A popup destroyed by name (the board closes some that way) or with its scene takes its backdrop
// along, so no dimmed layer is left over the board.
void Popup::OnDestroy() {
    if (m_background) ::Destroy(m_background.get());
}

namespace {

// Keys are pairs of time and scale. One curve drives x and y alike, which keeps the proportions,
// and z is left alone.
std::shared_ptr<AnimationClip> ScaleClip(const char* name, std::initializer_list<std::pair<float, float>> keys) {
    auto clip = std::make_shared<AnimationClip>(name);
    AnimationCurve curve;
    for (auto [t, v] : keys) curve.AddKey(t, v);
    clip->SetCurve("", "localScale.x", curve);
    clip->SetCurve("", "localScale.y", curve);
    return clip;
}

std::shared_ptr<const AnimatorController> MakePopupAnimator(PopupConvention convention) {
    bool opened = convention == PopupConvention::OpenedClosed;
    auto controller = std::make_shared<AnimatorController>();
    controller->name = opened ? "PopupOpened" : "PopupOpen";
    // "Opened" popups are the short praise and completion badges: a livelier pop, a quick fade.
    if (opened) {
        controller->AddState("Opened", ScaleClip("Opened", {{0, 0.2f}, {0.22f, 1.15f}, {0.36f, 1}}));
        controller->AddState("Closed", ScaleClip("Closed", {{0, 1}, {0.1f, 1.1f}, {0.35f, 0}}));
    } else {
        // Grows from 0.6 to slightly too large at 0.2 s and settles at 1 at 0.32 s; closing swells
        // a little first, then shrinks to 0 by 0.3 s.
        controller->AddState("Open", ScaleClip("Open", {{0, 0.6f}, {0.2f, 1.06f}, {0.32f, 1}}));
        controller->AddState("Close", ScaleClip("Close", {{0, 1}, {0.08f, 1.04f}, {0.3f, 0}}));
    }
    return controller;
}

}  // namespace

// Both controllers are built on the first call and then shared by the popups that ask for them,
// which is why they are handed out as const.
std::shared_ptr<const AnimatorController> PopupAnimatorController(PopupConvention convention) {
    static const auto open = MakePopupAnimator(PopupConvention::OpenClose);
    static const auto opened = MakePopupAnimator(PopupConvention::OpenedClosed);
    return convention == PopupConvention::OpenedClosed ? opened : open;
}
