// The map and play scenes as the reward screens meet them: the popup fixture's hub, account and ads,
// plus the reward hand-over's GameData, presses at the drawn centre of an object, and pictures to
// look at by hand (SWEETGRID_POPUP_SHOTS=1).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "screens/popups/PopupSceneFixture.h"

#include "data/GameData.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Text.h"

class RewardSceneTest : public PopupSceneTest {
protected:
    void SetUp() override {
        PopupSceneTest::SetUp();
        GameObject* data = GameObject::Create("GameData");
        DontDestroyOnLoad(data);
        data->AddComponent<GameData>();
    }

    static AdmobManager* Hub() { return AdmobManager::instance.get(); }

    // A press at the object's drawn centre, then the moment the button's click takes.
    static bool PressObject(const std::string& path) {
        std::optional<Vec2> at = drawn::Centre(GameObject::Find(path));
        if (!at) return false;
        drawn::Press(*at);
        Engine::StepSeconds(0.2f);
        return true;
    }
    static bool Shown(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    static std::string TextOf(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    static void Shot(const std::string& name) {
        if (!std::getenv("SWEETGRID_POPUP_SHOTS")) return;
        if (!RenderSystem::initialized()) RenderSystem::Init({720, 1280, true});
        Engine::StepFrames(1);
        const std::string path = ::testing::TempDir() + "rewards_" + name + ".png";
        if (RenderSystem::Screenshot(path)) std::printf("screenshot: %s\n", path.c_str());
    }

    static constexpr const char* kReward = "CanvasUIPopup/RewardShowing(Clone)";
};
