// The world map with the game-server client talking to the loopback double, the hub's player
// record behind the progress access point, and the ads hub's online flag set by the test.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "online/ClientGameController.h"
#include "online/ServerGameController.h"
#include "online/support/GameServerDouble.h"
#include "online/support/Pump.h"
#include "platform/core/Input.h"
#include "platform/net/Http.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Text.h"
#include "screens/MapScene.h"
#include "screens/popups/PopupSceneFixture.h"

class SocialFixture : public PopupSceneTest {
protected:
    GameServerDouble server;
    ServerGameController* client = nullptr;
    ClientGameController* hub = nullptr;
    PlayerUserInfor* pme = nullptr;

    void SetUp() override {
        PopupSceneTest::SetUp();
        // The daily reward of a first map in the run would cover the map's buttons.
        MapScene::isCheckReward = true;
        Settings::Override("game_server_url", server.BaseUrl());
        Http::AttachToEngine();
        hub = ClientGameController::Instance.get();
        pme = hub->pMe.get();
        pme->iIndex_Id = 70;
        pme->bIsCreateOnServer = true;
        pme->strName = "Me";
        link.record = pme;
        GameObject* go = GameObject::Create("ServerGameController");
        DontDestroyOnLoad(go);
        client = go->AddComponent<ServerGameController>();
        client->bIsServerOnline = true;  // the account start step is not looked at here
    }
    void TearDown() override {
        Http::AbortAll();
        Settings::ClearOverrides();
        PopupSceneTest::TearDown();
    }

    void SetOnline(bool on) { AdmobManager::instance->havingWifiStatus = on; }

    void ShowMap() {
        SceneManager::LoadScene("2.MapScene_World1");
        Engine::StepSeconds(1.0f);
    }
    // Presses what is drawn at the object's place; false when it is not drawn.
    static bool Tap(const std::string& path) { return Tap(GameObject::Find(path)); }
    static bool Tap(GameObject* go) {
        std::optional<Vec2> at = drawn::Centre(go);
        if (!at) return false;
        drawn::Press(*at);
        Engine::StepSeconds(0.2f);  // the button acts just after its press animation
        return true;
    }
    static Text* TextAt(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go ? go->GetComponent<Text>() : nullptr;
    }
    static std::string Shown(const std::string& path) {
        Text* t = TextAt(path);
        return t ? t->text : "<none>";
    }
    static void Settle() { SettleHttp(); }

    static PlayerBasicInfor Player(int id, std::string name, int level = 5, int star = 10, int coin = 100) {
        PlayerBasicInfor p;
        p.iIndex_Id = id;
        p.strName = std::move(name);
        p.iLevelActive = level;
        p.iStar = star;
        p.iCoin = coin;
        return p;
    }
    static std::vector<PlayerBasicInfor> Players(int count, int firstId = 100, const std::string& prefix = "Friend") {
        std::vector<PlayerBasicInfor> out;
        for (int i = 0; i < count; ++i) out.push_back(Player(firstId + i, prefix + std::to_string(i + 1), 10 + i));
        return out;
    }
    // The active copies under a list content, in order.
    static std::vector<GameObject*> ActiveRows(const std::string& contentPath) {
        std::vector<GameObject*> out;
        if (GameObject* c = GameObject::Find(contentPath))
            for (GameObject* child : c->children())
                if (child->activeSelf()) out.push_back(child);
        return out;
    }
};
