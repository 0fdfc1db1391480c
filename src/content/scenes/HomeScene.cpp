#include "content/scenes/HomeScene.h"

#include "content/scenes/ServicesScreens.h"
#include "content/ui/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprites.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/ScaleToScreenSize.h"
#include "screens/SceneTransition.h"

namespace {

constexpr float kCameraSize = 6.4f;

void BuildHomeScene() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform()->localPosition = Vec3{0, 0, -10};
    auto* camera = camObj->AddComponent<Camera>();
    camera->mainCamera = true;
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = Color{0.48f, 0.3f, 0.88f, 1};

    GameObject* back = GameObject::Create("BackGround");
    auto* backSprite = back->AddComponent<SpriteRenderer>();
    backSprite->sprite = Sprites::Get("Backgrounds/home");
    backSprite->sortingLayerName = "Background";
    // Over the whole view on every screen shape, a tablet's wide one too.
    back->AddComponent<ScaleToScreenSize>()->bg = {backSprite->sprite};

    GameObject* canvasObj = ui::CameraCanvas("Canvas", 0, camera);

    ui::Label(canvasObj, "Title", "Sweetgrid", 110, {0.5f, 0.72f}, {680, 160});
    ui::Label(canvasObj, "Subtitle", "4000 sweet levels", 40, {0.5f, 0.64f}, {600, 60});
    auto* transition = canvasObj->AddComponent<SceneTransition>();
    transition->scene = "2.MapScene";
    Ref<SceneTransition> go(transition);
    ui::PushButton(canvasObj, "BtnPlay", "green", {0.5f, 0.3f}, {360, 130}, {}, [go] {
        if (go) go->PerformTransition();
    }, "play", "Play");
    AddServicesToHome(canvasObj);
}

}  // namespace

void RegisterHomeScene() { SceneManager::Register(kHomeSceneName, BuildHomeScene); }
