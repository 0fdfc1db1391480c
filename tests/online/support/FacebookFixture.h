// The hub fixture with a reachable fake device, the game-server double as the configured server,
// the game-server client (its start step skipped) and a fresh Facebook stand-in with the given
// script. The Facebook adapter is made by MakeFacebook, so a test can set the record first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "online/FacebookController.h"
#include "online/ServerGameController.h"
#include "online/support/GameServerDouble.h"
#include "online/support/HubFixture.h"
#include "online/support/Pump.h"
#include "platform/net/Http.h"
#include "platform/sdk/FacebookSdk.h"
#include "platform/sys/FakeDevice.h"
#include "platform/sys/Log.h"
#include "platform/sys/Settings.h"

class FacebookFixture : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        FacebookSdk::Reset();
        FacebookSdk::AttachToEngine();
        device = std::make_shared<FakeDevice>();
        Device::SetInstance(device);
        Settings::Override("game_server_url", server.BaseUrl());
        client = GameObject::Create("ServerGameController")->AddComponent<ServerGameController>();
        client->bIsServerOnline = true;  // the account start step is not what these tests look at
        me->iIndex_Id = 70;
        me->bIsCreateOnServer = true;
        sink = Log::AddSink([this](LogLevel, std::string_view line) { logs.emplace_back(line); });
        events = {FacebookController::ActChangeFbStatusLogin.Subscribe([this] { seen.push_back("status"); }),
                  FacebookController::ActUpdateUserName.Subscribe([this] { seen.push_back("name"); }),
                  FacebookController::ActUpdateUserAvatar.Subscribe([this] { seen.push_back("avatar"); })};
    }
    void TearDown() override {
        FacebookController::ActChangeFbStatusLogin.Unsubscribe(events[0]);
        FacebookController::ActUpdateUserName.Unsubscribe(events[1]);
        FacebookController::ActUpdateUserAvatar.Unsubscribe(events[2]);
        Log::RemoveSink(sink);
        Http::AbortAll();
        Settings::ClearOverrides();
        Device::SetInstance(nullptr);
        FacebookSdk::Reset();
        HubFixture::TearDown();
    }

    // A script with the stand-in's defaults, changed by the test before MakeFacebook.
    FacebookScript& Script() { return script; }

    FacebookController* MakeFacebook() {
        FacebookSdk::UseScript(script);
        fb = GameObject::Create("FacebookController")->AddComponent<FacebookController>();
        return fb;
    }
    // Enough frames for every stand-in answer and the answers they lead to, and the HTTP replies.
    void Settle() {
        for (int n = 0; n < 8 && (FacebookSdk::Pending() > 0 || n < 2); ++n) Engine::StepFrames(script.delayFrames + 2);
        SettleHttp();
    }
    bool Logged(std::string_view line) const {
        for (const std::string& l : logs)
            if (l.find(line) != std::string::npos) return true;
        return false;
    }
    std::size_t FacebookIdRequests() const { return server.RequestsTo("UpdateFacebookInfor.php").size(); }

    GameServerDouble server;
    std::shared_ptr<FakeDevice> device;
    ServerGameController* client = nullptr;
    FacebookController* fb = nullptr;
    FacebookScript script;
    std::vector<std::string> logs, seen;
    std::vector<EventToken> events;
    int sink = 0;
};
