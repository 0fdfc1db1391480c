// A headless sound fixture: the silent back end records what would be heard, preferences live in
// a folder of the test's own, and every clip field of the sound player holds a short clip of its
// own name.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/EngineTesting.h"
#include "platform/sys/Files.h"
#include "platform/sys/Prefs.h"
#include "platform/sys/SysTestSupport.h"
#include "screens/AudioManager.h"
#include "screens/SoundButtons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace soundtest {

inline std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds = 0.05f) {
    return AudioClip::FromMono(name, std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), 0.1f));
}

class SoundTest : public ::testing::Test {
protected:
    systest::TempDir data;
    SilentAudioBackend* silent = nullptr;

    void SetUp() override {
        Engine::ResetForTests();
        Files::SetDataFolder(data.path());
        Prefs::Reload();
        AudioSystem::Init(true);
        AudioListener::SetVolume(1);
        silent = AudioSystem::silentBackend();
        ASSERT_NE(silent, nullptr);
    }

    void TearDown() override {
        Engine::ResetForTests();
        AdsSoundMute::apply = nullptr;
        AudioListener::SetVolume(1);
        AudioSystem::Shutdown();
    }

    // A kept sound player with a clip in every field.
    AudioManager* MakeAudio() {
        GameObject* go = GameObject::Create("AudioManager");
        DontDestroyOnLoad(go);
        auto* audio = go->AddComponent<AudioManager>();
        for (const auto& [name, field] : AudioManager::ClipFields()) audio->*field = Clip(name);
        return audio;
    }

    int Plays(const std::string& clip) const {
        const auto& p = silent->plays();
        return static_cast<int>(std::count_if(p.begin(), p.end(), [&](const PlayRecord& r) { return r.clip == clip; }));
    }

    // The silent back end numbers voices from 1 in the order they start, so the n-th play is voice n.
    int VoiceOf(const std::string& clip) const {
        const auto& p = silent->plays();
        for (std::size_t i = 0; i < p.size(); ++i)
            if (p[i].clip == clip) return static_cast<int>(i) + 1;
        return 0;
    }
};

}  // namespace soundtest
