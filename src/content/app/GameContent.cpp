#include "content/app/GameContent.h"

#include "content/app/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"

namespace {

// Until the title flow exists the first scene is a plain camera over the game's background colour.
void BuildSplashScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->mainCamera = true;
    camera->orthographicSize = 6.4f;
    camera->backgroundColor = Color{0.98f, 0.62f, 0.74f, 1};
}

}  // namespace

void RegisterGameContent(const GameOptions&) {
    SceneManager::Register(kFirstScene, BuildSplashScene);
}
