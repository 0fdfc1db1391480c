// The top bar built alone on its canvas, over a level set straight on the loader (no board), with
// the play scene's templates registered so icons, gold stars and the moves ring load.
#pragma once

#include <gtest/gtest.h>

#include "board/LevelLoader.h"
#include "content/scenes/PlayScene.h"
#include "content/scenes/PlayScene_Parts.h"
#include "data/Configure.h"
#include "platform/core/EngineTesting.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace topbartest {

// Prepares a fresh engine with just enough around the bar for it to run: settings, a loader
// holding one fixed level, the scene's templates and a main camera. SetUp must come before any
// canvas is made, because each canvas is tied to that camera. A test can then adjust the loader or
// fill its target slots, and build the bar with or without the frame that starts it.
struct Slot {
    TARGET_TYPE type = TARGET_TYPE::NONE;
    int amount = 0;
    int color = 0;
};

class TopBarTest : public ::testing::Test {
protected:
    // These point to components on engine objects, so the fixture never deletes them, and each
    // SetUp sets them again.
    Configure* registry = nullptr;
    LevelLoader* loader = nullptr;
    Camera* camera = nullptr;

    void SetUp() override {
        Engine::ResetForTests();
        registry = GameObject::Create("Configure")->AddComponent<Configure>();
        loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        loader->level = 7;
        loader->moves = 20;
        loader->score1Star = 100;
        loader->score2Star = 200;
        loader->score3Star = 300;
        RegisterPlayScene();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->localPosition = Vec3{0, 0, -10};
        camera = cam->AddComponent<Camera>();
        camera->mainCamera = true;
        camera->orthographicSize = 8;
    }

    void TearDown() override {
        // The reset comes first, so the test's objects are dropped before the render system shuts
        // down.
        Engine::ResetForTests();
        RenderSystem::Shutdown();
    }

    void SetTargets(std::initializer_list<Slot> slots) {
        // Slots are numbered from 1 in list order; those past the end of the list keep what they
        // had.
        int n = 1;
        for (const Slot& s : slots) {
            loader->TargetType(n) = s.type;
            loader->TargetAmount(n) = s.amount;
            loader->TargetColor(n) = s.color;
            ++n;
        }
    }

    GameObject* Canvas(const char* name, int order) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        // The leading :: is needed because this method's own name hides the Canvas type inside the
        // class.
        auto* canvas = go->AddComponent<::Canvas>();
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = camera;
        canvas->sortingOrder = order;
        go->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
        return go;
    }

    // Builds the bar; its components start on the next frame.
    PlayTopBar Build() { return BuildPlayTopBar(Canvas("CanvasUITop", 10)); }
    PlayTopBar BuildAndStart() {
        PlayTopBar bar = Build();
        Engine::StepFrames(1);
        return bar;
    }
};

}  // namespace topbartest
