// A running engine with the player record, the configuration registry, a fake device and the ads
// and services hub, its ad network and remote configuration fresh for each test. Placeholders are
// not drawn; ads load in 0.5 s and a full-screen ad plays 5 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "data/Configure.h"
#include "data/PlayerUserInfor.h"
#include "online/support/HubFixture.h"
#include "platform/net/Http.h"
#include "platform/sdk/AdsNetwork.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/StoreReview.h"
#include "platform/sys/FakeDevice.h"
#include "platform/sys/Settings.h"
#include "services/AdmobManager.h"

class AdsHubFixture : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        device = std::make_shared<FakeDevice>();
        Device::SetInstance(device);
        AdsNetwork::Reset();
        RemoteConfig::Reset();
        StoreReview::Reset();
        Analytics::Reset();
        AdsNetwork::Options().visible = false;
        AdsNetwork::Options().loadSeconds = 0.5f;
        AdsNetwork::Options().watchSeconds = 5.0f;
        configure = GameObject::Create("Configure")->AddComponent<Configure>();
        me->iLevelActive = 10;  // past the ads level gate (5)
    }
    void TearDown() override {
        Http::AbortAll();
        Engine::ResetForTests();
        AdsNetwork::Reset();
        RemoteConfig::Reset();
        Settings::ClearOverrides();
        Device::SetInstance(nullptr);
        HubFixture::TearDown();
    }

    // The hub after its start; with the network reachable its ads start loading.
    AdmobManager* MakeHub() {
        ads = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
        Engine::StepFrames(1);
        return ads;
    }
    // A hub whose ads have all loaded.
    AdmobManager* MakeHubWithAds() {
        MakeHub();
        Engine::StepSeconds(1.0f);
        return ads;
    }
    static bool IsOnScreen(AdFormat format) { return AdsNetwork::ShowingFormat() == format; }

    std::shared_ptr<FakeDevice> device;
    Configure* configure = nullptr;
    AdmobManager* ads = nullptr;
};
