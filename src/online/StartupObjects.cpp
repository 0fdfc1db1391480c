/*
 * Builds the game's long-lived objects and connects the progress data to the online side.
 * CreateLongLivedObjects first installs the link, then walks through the objects in a fixed order,
 * reusing an existing instance or calling Make. GameData later reaches the hub, the level loader
 * and the game-server client through that link, without holding pointers to them.
 */
#include "online/StartupObjects.h"

#include "board/LevelLoader.h"
#include "data/Configure.h"
#include "data/GameData.h"
#include "data/GameDataLink.h"
#include "data/InitialPlayerPrefs.h"
#include "online/ClientGameController.h"
#include "online/FacebookController.h"
#include "online/ServerGameController.h"
#include "platform/core/GameObject.h"
#include "screens/AudioManager.h"
#include "services/AdmobManager.h"
#include "services/ControllerServer.h"

namespace {

// Resolved anew on every call: the objects may be replaced while the link stays.
class OnlineGameDataLink : public GameDataLink {
public:
    // Null until the hub exists and has a record, so callers have to handle having no live record.
    PlayerUserInfor* LiveRecord() override {
        return ClientGameController::Instance ? ClientGameController::Instance->pMe.get() : nullptr;
    }
    // 0 stands for no level loader.
    int LoadedLevel() override { return LevelLoader::instance ? LevelLoader::instance->level : 0; }
    // Without a game-server client the call does nothing: the result is not queued here for later.
    void SVF_PushLevelsComplete(int ilevels, int iScore) override {
        if (ServerGameController::Instance) ServerGameController::Instance->SVF_PushLevelsComplete(ilevels, iScore);
    }
};

// GameData::link keeps a plain pointer to this object, so it has static lifetime and outlives
// every scene.
OnlineGameDataLink onlineLink;

// Creates a named object, marks it to survive scene changes and puts the component on it. The
// returned pointer is not an owner: the component belongs to its game object.
template <class T>
T* Make(const char* name) {
    GameObject* go = GameObject::Create(name);
    DontDestroyOnLoad(go);
    return go->AddComponent<T>();
}

}  // namespace

void LinkProgressToOnline() { GameData::link = &onlineLink; }

LongLivedObjects CreateLongLivedObjects() {
    LinkProgressToOnline();
    LongLivedObjects made;
    // An existing instance is handed back, so the returned struct is filled on repeated calls too.
    made.configure = Configure::instance ? Configure::instance.get() : Make<Configure>("Configure");
    // Once per run is enough: it only fills preferences that are missing.
    if (GameObject::Find("InitialPlayerPrefs") == nullptr) Make<InitialPlayerPrefs>("InitialPlayerPrefs");
    made.gameData = GameData::instance ? GameData::instance.get() : Make<GameData>("GameData");
    made.levelLoader = LevelLoader::instance ? LevelLoader::instance.get() : Make<LevelLoader>("LevelLoader");
    made.clientGameController = ClientGameController::Instance ? ClientGameController::Instance.get()
                                                               : Make<ClientGameController>("ClientGameController");
    made.serverGameController = ServerGameController::Instance ? ServerGameController::Instance.get()
                                                               : Make<ServerGameController>("ServerGameController");
    // These last four are created when missing but are not part of the returned struct; other code
    // reaches them through their static instance.
    if (!FacebookController::Instance) Make<FacebookController>("FacebookController");
    if (!AudioManager::instance) Make<AudioManager>("AudioManager");
    if (!AdmobManager::instance) Make<AdmobManager>("AdmobManager");
    if (!ControllerServer::Instance) Make<ControllerServer>("ControllerServer");
    return made;
}
