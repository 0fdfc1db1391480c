/*
 * LoadLevel builds a temporary object whose Awake creates a canvas that survives scene loads, then
 * starts the Fade coroutine on it. Fade puts a coloured overlay on that canvas and hands over to
 * one of two sequences: the ordinary one with a loading card, or the play scene's with the guide
 * card. Both raise the overlay with FadeStep, load the scene while it is opaque, lower it again
 * and finish by destroying the canvas.
 */
#include "screens/SceneTransition.h"

#include <algorithm>
#include <memory>

#include "board/Board.h"
#include "data/Configure.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/sys/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/AudioManager.h"
#include "screens/CanvasGuiController.h"

namespace {

constexpr const char* kPlayScene = "3.PlayScene";
constexpr const char* kMapAlias = "2.MapScene";
// The play scene's entry keeps its own timing whatever duration the caller asked for.
constexpr float kPlayFade = 0.15f;
constexpr float kGuideOverOldScene = 0.5f;
constexpr float kSettleAfterLoad = 1.0f;
constexpr float kHoldAfterLoad = 0.6f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void SceneTransition::PerformTransition() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
    Transition::LoadLevel(scene, duration, color);
}

Ref<GameObject> Transition::m_canvas;

void Transition::LoadLevel(const std::string& level, float duration, Color color) {
    GameObject* go = GameObject::Create("Transition");
    auto* transition = go->AddComponent<Transition>();
    transition->StartFade(level, duration, color);
    // Awake fills ownCanvas_, so this relies on AddComponent having run it already. As a child of
    // the canvas, the object running the coroutine stays alive through the scene load and goes
    // away with the canvas in EndChange.
    if (GameObject* canvas = transition->ownCanvas_.get()) {
        go->SetParent(canvas, false);
        go->transform()->SetSiblingIndex(canvas->childCount() - 1);
    }
}

void Transition::Awake() {
    GameObject* canvasObj = GameObject::Create("TransitionCanvas");
    canvasObj->AddComponent<RectTransform>();
    canvasObj->AddComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceOverlay;
    auto* scaler = canvasObj->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // The reference is the screen size at the moment the change starts, so canvas units match
    // screen pixels at that size.
    scaler->referenceResolution = Vec2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    scaler->matchWidthOrHeight = 0.5f;
    // Without this the canvas and the running fade would go with the old scene in the middle of
    // the change.
    DontDestroyOnLoad(canvasObj);
    ownCanvas_ = canvasObj;
    m_canvas = canvasObj;
}

void Transition::StartFade(const std::string& level, float duration, Color fadeColor) {
    StartCoroutine(Fade(level, duration, fadeColor));
}

void Transition::SetOpacity(float value, bool withLoadingCard) {
    if (GameObject* overlay = m_overlay.get())
        if (auto* image = overlay->GetComponent<Image>()) image->SetOpacity(value);
    if (!withLoadingCard) return;
    // The card's label fades with its picture, or the text would hang alone over the fade.
    if (GameObject* card = loadingCard_.get())
        for (Graphic* g : card->GetComponentsInChildren<Graphic>(true)) g->SetOpacity(value);
}

// One frame of a fade: false once `seconds` of frame time have been covered.
bool Transition::FadeStep(float& t, float seconds, bool rising, bool withLoadingCard) {
    // The end is tested before the step, so the step that reaches it still returns true and gets
    // its frame. With seconds 0.5 and t 0.48, a 0.04 s frame makes t 0.52, k is clamped to 1, and
    // the next call returns false. A duration of zero returns false at once and never reaches the
    // division.
    if (t >= seconds) return false;
    t += Time::deltaTime();
    float k = Clamp01(t / seconds);
    SetOpacity(rising ? k : 1 - k, withLoadingCard);
    return true;
}

// Has to be the last step of a sequence, because the canvas is the parent of the object whose
// coroutine is running.
void Transition::EndChange() {
    // Only this change's canvas: a newer change that overlapped this one keeps its own.
    if (GameObject* canvas = ownCanvas_.get()) ::Destroy(canvas);
}

Routine Transition::Fade(std::string level, float duration, Color fadeColor) {
    GameObject* canvas = ownCanvas_.get();
    if (!canvas) co_return;

    // A one-pixel picture of the fade colour stretched over the whole canvas.
    auto texture = std::make_shared<Texture>(1, 1, fadeColor);
    texture->Changed();
    GameObject* overlay = GameObject::Create("Background Layer", canvas);
    auto* rect = overlay->AddComponent<RectTransform>();
    rect->StretchToParent();
    overlay->transform()->localScale = Vec3{1, 1, 1};
    auto* image = overlay->AddComponent<Image>();
    image->sprite = Sprite::Create(texture, 1.0f, 0.5f, 0.5f);
    image->SetOpacity(0);
    // First among the siblings, so the loading card added later is drawn over the overlay.
    overlay->transform()->SetSiblingIndex(0);
    m_overlay = overlay;

    if (level == kPlayScene) {
        co_await FadeIntoPlayScene();
    } else {
        co_await FadeOrdinary(level, duration);
    }
}

Routine Transition::FadeOrdinary(std::string level, float duration) {
    if (GameObject* cardTemplate = Templates::Load(Configure::LoadingImage())) {
        GameObject* card = Instantiate(cardTemplate, ownCanvas_.get(), false);
        card->transform()->localScale = Vec3{1, 1, 1};
        card->SetActive(true);
        if (auto* animation = card->GetComponent<Animation>()) animation->SetEnabled(false);
        loadingCard_ = card;
    }

    // Each fade gets half the duration: 1.0 gives 0.5 s in and 0.5 s out, with the load and the
    // single-frame waits on top.
    float halfDuration = duration * 0.5f;
    float t = 0;
    while (FadeStep(t, halfDuration, true, true)) co_await WaitForEndOfFrame{};
    // Set outright because a zero duration skips the loop above. The extra frame lets the opaque
    // overlay reach the screen before the load begins.
    SetOpacity(1, true);
    co_await WaitForEndOfFrame{};

    // Resolved just before the load, so a world stored by the caller or during the fade-in counts.
    // With nothing stored, the first world is loaded.
    if (level == kMapAlias) level = Prefs::GetString("LAST-WORLD", Configure::WORLD_1);
    SceneManager::LoadScene(level);

    t = 0;
    while (FadeStep(t, halfDuration, false, true)) co_await WaitForEndOfFrame{};
    SetOpacity(0, true);
    co_await WaitForEndOfFrame{};
    EndChange();
}

Routine Transition::FadeIntoPlayScene() {
    float t = 0;
    while (FadeStep(t, kPlayFade, true, false)) co_await WaitForEndOfFrame{};
    SetOpacity(1, false);
    // The guide card appears once the overlay is opaque. Instance is read afresh at each use,
    // since waits and a scene load lie between them.
    if (CanvasGuiController::Instance) CanvasGuiController::Instance->ShowImageGui();
    co_await WaitForSeconds{kGuideOverOldScene};

    SceneManager::LoadScene(kPlayScene);
    co_await WaitForSeconds{kSettleAfterLoad};

    t = 0;
    // This hold follows the settling wait, so the overlay stays opaque for about 1.6 s after the
    // load.
    while (t < kHoldAfterLoad) {
        t += Time::deltaTime();
        co_await WaitForEndOfFrame{};
    }

    // The guide card stays hidden through the first half of the fade-out.
    t = 0;
    while (FadeStep(t, kPlayFade, false, false)) {
        // FadeStep has already advanced t, so the hide repeats while t is below 0.075 of the 0.15
        // s. A first frame longer than that skips it, and the hide after the loop covers that
        // case.
        if (t / kPlayFade < 0.5f && CanvasGuiController::Instance) CanvasGuiController::Instance->HideImageGui();
        co_await WaitForEndOfFrame{};
    }
    SetOpacity(0, false);
    if (CanvasGuiController::Instance) CanvasGuiController::Instance->HideImageGui();
    // Looked up after the load so that it finds the new scene's board, and after the fade-out so
    // that the target popup does not open under the overlay.
    if (GameObject* boardObj = GameObject::Find("Board"))
        if (Board* board = boardObj->GetComponent<Board>()) board->TargetPopup();

    co_await WaitForEndOfFrame{};
    EndChange();
}
