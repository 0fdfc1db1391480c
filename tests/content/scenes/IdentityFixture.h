// The title screen and the identity popups in a test: the Facebook fixture (hub, game-server
// double, stand-in SDK) with a headless renderer, the game's art and the title scene registered.
#pragma once

#include "content/scenes/HomeScene.h"
#include "content/scenes/PlayScene.h"
#include "online/support/FacebookFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderSystem.h"
#include "support/DrawnRects.h"

class IdentityFixture : public FacebookFixture {
protected:
    void SetUp() override {
        FacebookFixture::SetUp();
        RenderSystem::Init({720, 1280, true});
        RegisterPlayScene();  // the game's art
        RegisterHomeScene();
    }
    void TearDown() override {
        FacebookFixture::TearDown();
        RenderSystem::Shutdown();
    }
    void ShowHome() {
        SceneManager::LoadScene(kHomeSceneName);
        Engine::StepFrames(2);
    }
    // A press where the object is drawn; false when it is not shown.
    bool Press(const std::string& path) {
        std::optional<Vec2> at = drawn::Centre(GameObject::Find(path));
        if (!at) return false;
        drawn::Press(*at);
        Engine::StepSeconds(0.15f);
        return true;
    }
    bool Shown(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
};
