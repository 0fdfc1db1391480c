#include "content/app/GameContent.h"

#include "content/app/Game.h"
#include "content/scenes/HomeScene.h"
#include "content/scenes/LevelPopup.h"
#include "content/scenes/MapScene.h"
#include "content/scenes/PlayScene.h"
#include "content/sound/GameSounds.h"
#include "online/StartupObjects.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/sys/Log.h"
#include "screens/AudioManager.h"

namespace {

// The run's kept objects, with the sound player given the game's generated clips.
void MakeLongLivedObjects() {
    CreateLongLivedObjects();
    if (AudioManager* audio = AudioManager::instance.get()) BindGameSounds(*audio);
}

// Until the title flow exists the first scene is a plain camera over the game's background colour.
void BuildSplashScene() {
    MakeLongLivedObjects();
    GameObject* cam = GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->mainCamera = true;
    camera->orthographicSize = 6.4f;
    camera->backgroundColor = Color{0.98f, 0.62f, 0.74f, 1};
}

}  // namespace

void RegisterGameContent(const GameOptions&) {
    GameSounds::Generate();
    SceneManager::Register(kFirstScene, BuildSplashScene);
    RegisterPlayScene();
    RegisterHomeScene();
    RegisterMapScenes();
    RegisterLevelPopupTemplates();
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
