#include "content/app/GameContent.h"

#include "board/LevelLoader.h"
#include "content/app/Game.h"
#include "content/scenes/PlayScene.h"
#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/sys/Log.h"

namespace {

// Until the title flow exists the first scene is a plain camera over the game's background colour.
void BuildSplashScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->mainCamera = true;
    camera->orthographicSize = 6.4f;
    camera->backgroundColor = Color{0.98f, 0.62f, 0.74f, 1};
}

// The registry and the level loader live for the whole run; each keeps itself across scene loads.
void CreateLongLivedObjects() {
    if (!Configure::instance) GameObject::Create("Configure")->AddComponent<Configure>();
    if (!LevelLoader::instance) GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
}

}  // namespace

void RegisterGameContent(const GameOptions&) {
    SceneManager::Register(kFirstScene, BuildSplashScene);
    RegisterPlayScene();
}

const char* StartGameContent(const GameOptions& options) {
    CreateLongLivedObjects();
    if (options.level <= 0) return kFirstScene;
    LevelLoader* loader = LevelLoader::instance.get();
    loader->level = options.level;
    if (!loader->LoadLevel(options.level == 9999)) {
        Log::Error("Level " + std::to_string(options.level) + " can not be opened");
        loader->level = 0;
        return kFirstScene;
    }
    return kPlaySceneName;
}
