// The rate, app-info and promotion screens in a test: the ads and services hub with a fake device,
// the app-info double on 127.0.0.1 as the game server's host, the store's base address, a
// headless renderer so presses land where the screens are drawn, and helpers to step frames while
// the double answers.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "board/LevelLoader.h"
#include "content/ui/UiKit.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/replay/InputPlayer.h"
#include "platform/sys/Log.h"
#include "services/AdsHubFixture.h"
#include "services/ControllerServer.h"
#include "services/support/AppInfoDouble.h"
#include "support/ScreenTaps.h"

class ServicesFixture : public AdsHubFixture {
protected:
    static constexpr const char* kStoreBase = "https://play.sweetgrid.example";
    static constexpr const char* kOwnPackage = "com.sweetgrid.match3";

    void SetUp() override {
        AdsHubFixture::SetUp();
        Http::AttachToEngine();
        RenderSystem::Init({720, 1280, true});
        Settings::Override("game_server_url", server.BaseUrl());
        Settings::Override("store_base_url", kStoreBase);
        configure->strAppVersion_AND = "2.0.0-20";
        device->packageId = kOwnPackage;
        defaultPicture = Sprite::Create(std::make_shared<Texture>(4, 4, Color{0, 1, 0, 1}));
        logSink = Log::AddSink([this](LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        Log::RemoveSink(logSink);
        AdsHubFixture::TearDown();
        RenderSystem::Shutdown();
    }

    // The app-info client, started (its first fetch begins in this frame when online).
    ControllerServer* MakeClient() {
        GameObject* go = GameObject::Create("ControllerServer");
        client = go->AddComponent<ControllerServer>();
        client->m_spriteDefault = defaultPicture;
        Engine::StepFrames(1);
        return client;
    }

    // Frames of virtual time, with real pauses so that the loopback double can answer.
    void Step(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60.f) {
            Engine::StepFrames(1);
            if (Http::InFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Step(0.05f);
        }
        return true;
    }
    // Until every request has been answered and its routine has run.
    void Settle() {
        StepUntil([] { return Http::InFlight() == 0; });
        Step(0.1f);
    }

    // A press and release where the object is drawn, then the wait after which the game's buttons
    // act; false when the object is not shown.
    static bool Press(const std::string& path) { return Shown(path) && screentest::Tap(path); }
    static bool Shown(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    static std::string Label(const std::string& path) { return screentest::Label(path); }

    // A camera and a canvas in front of it, as the game's scenes make them.
    static GameObject* MakeCanvas(GameObject* parent = nullptr) {
        GameObject* camObj = GameObject::Create("Main Camera", parent);
        auto* camera = camObj->AddComponent<Camera>();
        camera->mainCamera = true;
        camera->orthographicSize = 6.4f;
        camObj->transform()->localPosition = Vec3{0, 0, -10};
        GameObject* canvas = ui::CameraCanvas("Canvas", 0, camera);
        if (parent) canvas->transform()->SetParent(parent->transform(), false);
        return canvas;
    }
    void PressBack() {
        Input::InjectKey(KeyCode::Back, true);
        Engine::StepFrames(2);
        Input::InjectKey(KeyCode::Back, false);
        Engine::StepFrames(2);
    }

    std::vector<std::string> DesignEvents() const {
        std::vector<std::string> out;
        for (const AnalyticsRecord& r : Analytics::records())
            if (r.type == "design") out.push_back(r.name);
        return out;
    }
    bool Logged(std::string_view text) const {
        for (const std::string& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::string StorePageOf(const std::string& package) const {
        return std::string(kStoreBase) + "/store/apps/details?id=" + package;
    }

    AppInfoDouble server;
    ControllerServer* client = nullptr;
    std::shared_ptr<Sprite> defaultPicture;
    std::vector<std::string> log;
    int logSink = 0;
};
