// The map and play scenes as the reward screens meet them: the popup fixture's hub, account and ads,
// plus the reward hand-over's GameData, presses at the drawn centre of an object, and pictures to
// look at by hand (SWEETGRID_POPUP_SHOTS=1).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "screens/popups/PopupSceneFixture.h"

#include "data/GameData.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sys/DateTime.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Text.h"

class RewardSceneTest : public PopupSceneTest {
protected:
    // The phone's clock, moved only by the test; its zone a fixed offset from UTC.
    static inline DateTime deviceNow;
    static DateTime DeviceUtc() { return deviceNow; }
    static void UseDeviceClock(DateTime utc, std::int64_t localOffsetSeconds = 0) {
        deviceNow = utc;
        DateTime::SetDeviceClock({0, localOffsetSeconds, &DeviceUtc});
    }

    void TearDown() override {
        DateTime::SetDeviceClock({});
        LocalNotifications::Reset();
        Settings::ClearOverrides();
        PopupSceneTest::TearDown();
    }
    void SetUp() override {
        PopupSceneTest::SetUp();
        LocalNotifications::Reset();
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

    // Exactly one reminder is scheduled, as `want`, and its id is kept under `idKey`.
    static void ExpectOnlyReminder(const Notification& want, const char* idKey) {
        const auto notices = LocalNotifications::Scheduled();
        ASSERT_EQ(notices.size(), 1u);
        const Notification& n = notices[0].notice;
        EXPECT_EQ(n.channel, want.channel);
        EXPECT_EQ(n.title, want.title);
        EXPECT_EQ(n.text, want.text);
        EXPECT_EQ(n.smallIcon, want.smallIcon);
        EXPECT_EQ(n.largeIcon, want.largeIcon);
        EXPECT_EQ(n.fireTime, want.fireTime);
        EXPECT_EQ(n.repeat, want.repeat);
        EXPECT_EQ(Prefs::GetInt(idKey), notices[0].id);
    }

    static constexpr const char* kReward = "CanvasUIPopup/RewardShowing(Clone)";
};
