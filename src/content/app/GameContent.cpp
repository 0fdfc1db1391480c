#include "content/app/GameContent.h"

#include "content/art/AvatarArt.h"
#include "online/ClientGameController.h"

#include "content/app/Game.h"
#include "content/art/GuideArt.h"
#include "content/ui/UiKit.h"
#include "content/scenes/HomeScene.h"
#include "content/scenes/LevelPopup.h"
#include "content/scenes/MapScene.h"
#include "content/scenes/PlayScene.h"
#include "content/sound/GameSounds.h"
#include "online/StartupObjects.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/sys/Log.h"
#include "screens/AudioManager.h"
#include "screens/CanvasGuiController.h"
#include "screens/SceneTransition.h"
#include "screens/SplashSceneScript.h"

// The loading card's template (content/scenes/LoadingCard.cpp).
void RegisterLoadingCard();

namespace {

GameObject* MakeOverlayCanvas(const char* name, int order) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = order;
    // Laid out for a 720 x 1280 portrait screen and scaled to the real one.
    go->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    return go;
}

// The guide card: hidden on display 5 until the change into the play scene shows it, kept for
// the whole run. Its "LoadingMove2" clip slides the picture up into place.
void MakeGuideCard() {
    if (CanvasGuiController::Instance) return;
    GameObject* go = MakeOverlayCanvas("CanvasGuiController", CanvasGuiController::kSortingOrder);
    go->GetComponent<Canvas>()->targetDisplay = CanvasGuiController::kHiddenDisplay;

    RectTransform* picture = ui::Rect("ImgGuide", go, {0.5f, 0.5f}, {630, 450});
    Image* image = picture->gameObject()->AddComponent<Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    ui::Label(go, "TxtGuide", "Get ready!", 60, {0.5f, 0.72f}, {600, 90})->raycastTarget = false;

    auto slide = std::make_shared<AnimationClip>("LoadingMove2");
    slide->SetCurve("ImgGuide", "localPosition.y", AnimationCurve::EaseInOut(0, -140, 0.35f, 0));
    slide->wrapMode = WrapMode::Once;
    auto* animation = go->AddComponent<Animation>();
    animation->playAutomatically = false;
    animation->AddClip(slide, "LoadingMove2");

    auto* guide = go->AddComponent<CanvasGuiController>();
    guide->pImgGuide = image;
    guide->spriteNamesGuide = GuideArt::Names();
    guide->spriteArrGuide.resize(guide->spriteNamesGuide.size());
}

// The run's kept objects, with the sound player given the game's generated clips.
void MakeLongLivedObjects() {
    LongLivedObjects made = CreateLongLivedObjects();
    // The built-in avatars (avatar number n is picture n - 1), in place before the hub wakes and
    // the start step reads the record; each is read from the art when first shown.
    if (ClientGameController* hub = made.clientGameController)
        if (hub->arrSpriteAvatarOffline.empty()) {
            hub->arrAvatarNamesOffline = AvatarArt::AvatarNames();
            hub->arrSpriteAvatarOffline.assign(hub->arrAvatarNamesOffline.size(), nullptr);
        }
    if (AudioManager* audio = AudioManager::instance.get()) BindGameSounds(*audio);
    MakeGuideCard();
}

// The splash: the game's name over its background colour, faded from and back to black before it
// hands over to the title screen.
void BuildSplashScene() {
    MakeLongLivedObjects();
    GameObject* cam = GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->mainCamera = true;
    camera->orthographicSize = 6.4f;
    camera->backgroundColor = Color{0.98f, 0.62f, 0.74f, 1};

    GameObject* canvas = MakeOverlayCanvas("CanvasSplash", 0);
    ui::Picture(ui::Rect("Logo", canvas, {0.5f, 0.58f}, {220, 220})->gameObject(), "Cookies/red");
    ui::Label(canvas, "Title", "Sweetgrid", 110, {0.5f, 0.44f}, {680, 160});
    Image* fade = ui::Fill("ImgFade", canvas)->gameObject()->AddComponent<Image>();
    fade->color = Color{0, 0, 0, 1};

    GameObject* splash = GameObject::Create("Splash");
    auto* transition = splash->AddComponent<SceneTransition>();
    transition->scene = kHomeSceneName;
    transition->duration = 1.0f;
    transition->color = Color{0, 0, 0, 1};
    splash->AddComponent<SplashSceneScript>()->imgFade = fade;
}

}  // namespace

void RegisterGameContent(const GameOptions&) {
    GameSounds::Load();
    SceneManager::Register(kFirstScene, BuildSplashScene);
    RegisterPlayScene();
    RegisterHomeScene();
    RegisterMapScenes();
    RegisterLevelPopupTemplates();
    RegisterLoadingCard();
}

void StartGameContent(const GameOptions& options) {
    if (options.level > 0) {
        // Opening a level straight away skips the first scene, so its long-lived objects are made here.
        MakeLongLivedObjects();
        if (OpenLevelInPlayScene(options.level)) return;
        Log::Error("Level " + std::to_string(options.level) + " can not be opened");
    }
    SceneManager::LoadScene(kFirstScene);
}
