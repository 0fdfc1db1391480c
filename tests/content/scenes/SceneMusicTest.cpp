// The music loops come from the build's sound pack only while their scene plays.
#include <gtest/gtest.h>

#include "content/scenes/MapScene.h"
#include "content/sound/GameSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneManager.h"
#include "support/ScreenFixture.h"

namespace {

class SceneMusicTest : public ScreenFixture {
protected:
    // The clips live outside the fixture, so they are dropped here, or the next test would start
    // with them registered.
    void TearDown() override {
        AudioClips::Clear();
        ScreenFixture::TearDown();
    }
    // Lists the music clips whose sound data is held now. Has means that a clip is registered,
    // Loaded that its data has been read.
    static std::vector<std::string> LoopsInMemory() {
        std::vector<std::string> held;
        for (const std::string& name : GameSounds::MusicNames())
            if (AudioClips::Loaded(name)) held.push_back(name);
        return held;
    }
    // Walks the silent backend's play log from the newest entry back and skips effects, which do
    // not loop. Gives an empty text when no loop has started.
    static std::string LastLoopStarted() {
        const auto& plays = AudioSystem::silentBackend()->plays();
        for (auto it = plays.rbegin(); it != plays.rend(); ++it)
            if (it->loop) return it->clip;
        return "";
    }
};

TEST_F(SceneMusicTest, OnlyTheLoopOfTheSceneShownIsInMemory) {
    AudioClips::Clear();
    ASSERT_GT(GameSounds::Load(), 40);
    for (const std::string& name : GameSounds::MusicNames()) EXPECT_TRUE(AudioClips::Has(name)) << name;
    EXPECT_TRUE(LoopsInMemory().empty()) << "no loop is read before a scene plays it";
    EXPECT_TRUE(AudioClips::Loaded("swap")) << "the effects are read at start";

    RegisterMapScenes();
    SceneManager::LoadScene("2.MapScene_World1");
    Engine::StepFrames(3);
    EXPECT_EQ(LastLoopStarted(), "music_map");
    EXPECT_EQ(LoopsInMemory(), std::vector<std::string>{"music_map"});

    ASSERT_TRUE(OpenLevelInPlayScene(1));
    // The scene change takes some frames, so the test waits for the new scene's name. The three
    // frames after it let the new loop start and the old one be released before memory is checked.
    ASSERT_TRUE(Engine::StepUntil([] { return SceneManager::activeSceneName() == "3.PlayScene"; }, 5));
    Engine::StepFrames(3);
    EXPECT_EQ(LastLoopStarted(), "music_play");
    EXPECT_EQ(LoopsInMemory(), std::vector<std::string>{"music_play"}) << "the map's loop went with the map";

    SceneManager::LoadScene("2.MapScene_World1");
    ASSERT_TRUE(Engine::StepUntil([] { return SceneManager::activeSceneName() == "2.MapScene_World1"; }, 5));
    Engine::StepFrames(3);
    EXPECT_EQ(LastLoopStarted(), "music_map");
    EXPECT_EQ(LoopsInMemory(), std::vector<std::string>{"music_map"}) << "read again when the map comes back";
}

}  // namespace
