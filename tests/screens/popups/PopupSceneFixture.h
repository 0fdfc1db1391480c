// The play scene's and the map's popups opened as the game opens them, with the ads hub on a
// reachable network (its ads loaded), an account past the ads level gate and 2000 coins.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "board/Board.h"
#include "board/Booster.h"
#include "board/LevelLoader.h"
#include "content/art/GameArt.h"
#include "content/scenes/LevelPopup.h"
#include "content/scenes/MapScene.h"
#include "content/scenes/PlayScene.h"
#include "data/Configure.h"
#include "data/PlayerUserInfor.h"
#include "online/ClientGameController.h"
#include "platform/core/EngineEvents.h"
#include "platform/core/EngineTesting.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/AdsNetwork.h"
#include "platform/sdk/Analytics.h"
#include "platform/sys/FakeDevice.h"
#include "platform/sys/Prefs.h"
#include "screens/AudioManager.h"
#include "screens/PopupOpener.h"
#include "services/AdmobManager.h"
#include "support/DrawnRects.h"
#include "support/ScreenFixture.h"

// Analytics cleared and the desktop ads network on `device`: ads load in 0.5 s and play 5 s, drawn
// nowhere.
inline void QuietAds(const std::shared_ptr<FakeDevice>& device) {
    // The network is reset before its options are written, so the three values below stand
    // whatever the reset does to them.
    Analytics::Reset();
    AdsNetwork::Reset();
    AdsNetwork::Options().visible = false;
    AdsNetwork::Options().loadSeconds = 0.5f;
    AdsNetwork::Options().watchSeconds = 5.0f;
    Device::SetInstance(device);
}

// Chooses the branch Open takes. LevelPopup, BeginShop and MapSettings are opened on the map; the
// other five need a loaded board in the play scene.
enum class Where { Lose, Pause, Win, LevelShop, FreeCoins, LevelPopup, BeginShop, MapSettings };

// SetUp builds the services and the account, Open brings one popup up, and the test then acts on
// the path Open returned. TearDown followed by SetUp gives a fresh world, so a test can go through
// several popups in one body.
class PopupSceneTest : public ScreenFixture {
protected:
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
    // Counts each sceneLoaded event since SetUp, so the loads Open itself causes are in it. A test
    // interested only in what a press loads must set it to 0 after Open.
    int sceneLoads = 0;
    // The subscription made at the end of SetUp. TearDown needs it to take off a handler that
    // captures this fixture.
    EventToken loads = 0;

    void SetUp() override {
        ScreenFixture::SetUp();
        Prefs::DeleteAll();
        GameArt::InstallLoader();
        RegisterLevelPopupTemplates();
        RegisterMapScenes();
        QuietAds(device);
        // The services are made by hand and marked DontDestroyOnLoad because Open changes scenes,
        // and they have to be there after the change.
        for (const char* name : {"AudioManager", "AdmobManager", "ClientGameController"}) {
            GameObject* go = GameObject::Create(name);
            DontDestroyOnLoad(go);
            if (std::string(name) == "AudioManager") go->AddComponent<AudioManager>();
            else if (std::string(name) == "AdmobManager") go->AddComponent<AdmobManager>();
            else go->AddComponent<ClientGameController>()->pMe = std::make_shared<PlayerUserInfor>();
        }
        // pMe is a record of its own, made in the loop above, so the level is written here and
        // once more to `me` below.
        ClientGameController::Instance->pMe->iLevelActive = 40;  // past the ads level gate
        Configure& c = *Configure::instance;
        c.keepPlayingCost = 90;
        c.skipLevelCost = 300;
        c.bonus3Star = 30;
        me->iLevelActive = 40;
        me->iCoin = 2000;
        // One rainbow in stock lets a test choose that begin booster on the level popup. Open
        // empties it again when the rainbow's shop is wanted.
        me->beginRainbow = 1;
        // Subscribed last, so nothing loaded during the set-up is counted.
        loads = EngineEvents::sceneLoaded += [this](const std::string&) { ++sceneLoads; };
    }
    void TearDown() override {
        // Unsubscribed before the base class tears down, so events raised from there on no longer
        // reach this fixture.
        EngineEvents::sceneLoaded -= loads;
        ScreenFixture::TearDown();
        AdsNetwork::Reset();
        Device::SetInstance(nullptr);
    }

    // Gives up after 10 s and returns false. The level is compared as well as the state, so a
    // board still standing from another level does not count as ready.
    static bool WaitForBoard(int level) {
        return Engine::StepUntil([level] { return Board::Instance && Board::Instance->levelName() == level &&
                                                  Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 10);
    }
    static bool WaitFor(const std::string& path) {
        return Engine::StepUntil([path] { return GameObject::Find(path) != nullptr; }, 10);
    }

    // Opens a popup as the game does (for the shops, that of `shop`); returns the path of its copy.
    std::string Open(Where where, int level, BOOSTER_TYPE shop = BOOSTER_TYPE::NONE) {
        // An empty return value means the popup could not be reached. The Lose, Pause, Win and
        // FreeCoins branches return their path without looking the copy up, so for them the
        // caller's own lookup shows whether it is there.
        Engine::StepSeconds(1.0f);  // the hub's ads have loaded
        if (where == Where::MapSettings) {
            SceneManager::LoadScene("2.MapScene_World1");
            Engine::StepSeconds(1.0f);
            std::optional<Vec2> at = drawn::Centre(GameObject::Find("BtnSettings"));
            if (!at) return "";
            drawn::Press(*at);
            const std::string popup = "CanvasUIPopup/SettingMapPopup(Clone)";
            Engine::StepSeconds(0.5f);
            return WaitFor(popup) ? popup : "";
        }
        if (where == Where::LevelPopup || where == Where::BeginShop) {
            Configure::instance->autoPopup = level;  // the map opens the level's popup by itself
            SceneManager::LoadScene("2.MapScene_World1");
            const std::string popup = "CanvasUIPopup/LevelPopup(Clone)";
            if (!WaitFor(popup)) return "";
            Engine::StepSeconds(0.5f);
            if (where == Where::LevelPopup) return popup;
            // Turns the booster into its slot number: BEGIN_FIVE_MOVES gives 0 + 1 = 1, hence
            // "Panel/Booster1" and "BeginBooster1Popup(Clone)". This holds only while the begin
            // boosters are consecutive in the enum, in the order of the slots.
            const int k = static_cast<int>(shop) - static_cast<int>(BOOSTER_TYPE::BEGIN_FIVE_MOVES) + 1;
            if (k == 2) me->beginRainbow = 0;  // an empty slot opens its shop
            GameObject* slot = GameObject::Find(popup + "/Panel/Booster" + std::to_string(k));
            std::optional<Vec2> at = drawn::Centre(slot);
            if (!at) return "";
            drawn::Press(*at);
            const std::string shop = "CanvasUIPopup/BeginBooster" + std::to_string(k) + "Popup(Clone)";
            return WaitFor(shop) ? shop : "";
        }
        if (!OpenLevelInPlayScene(level) || !WaitForBoard(level)) return "";
        Board* board = Board::Instance.get();
        Engine::StepSeconds(3.5f);  // the target popup has gone by itself
        switch (where) {
        case Where::Lose:
            // The lost state is written straight onto the board instead of playing the level out:
            // no moves left, and a state other than WAITING_USER_SWAP.
            board->moveLeft = 0;
            board->state = GAME_STATE::OPENING_POPUP;
            board->losePopup->OpenPopup(false);
            Engine::StepSeconds(0.5f);
            return "CanvasUIPopup/LosePopup(Clone)";
        case Where::Pause: {
            std::optional<Vec2> at = drawn::Centre(GameObject::Find("CanvasUIBoard/Settings"));
            if (!at) return "";
            drawn::Press(*at);
            Engine::StepSeconds(0.5f);
            return "CanvasUIPopup/PausePopup(Clone)";
        }
        case Where::Win:
            // The win popup's video offer follows the hub's online flag; tests have no time server.
            AdmobManager::instance->havingWifiStatus = true;
            // The result is set by hand before the popup opens, so what the popup shows does not
            // depend on a played game.
            board->star = 3;
            board->score = 5000;
            board->m_iBonusStatus = 0;
            board->winPopup->OpenPopup(true);
            Engine::StepSeconds(7.0f);  // stars, score and the first-clear coins have played out
            return "CanvasUIPopup/WinPopup(Clone)";
        case Where::FreeCoins:
            board->state = GAME_STATE::OPENING_POPUP;
            board->freeVideoCoinsPopup->OpenPopup(true);
            Engine::StepSeconds(0.5f);
            return "CanvasUIPopup/FreeCoinByVideo(Clone)";
        case Where::LevelShop: {
            Booster::instance->ShowPopup(shop);
            Engine::StepSeconds(0.5f);
            // The copy's name differs with the booster, so it is searched for by its common
            // ending. If several match, the last child, which lies on top, is taken; if none does,
            // the result is "".
            GameObject* open = nullptr;
            for (GameObject* child : GameObject::Find("CanvasUIPopup")->children())
                if (child->name.find("BoosterPopup(Clone)") != std::string::npos) open = child;
            return open ? "CanvasUIPopup/" + open->name : "";
        }
        // The three map popups have returned before the switch, so they do not come here.
        default:
            return "";
        }
    }
};
