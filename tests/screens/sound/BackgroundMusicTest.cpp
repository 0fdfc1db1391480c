// The scene's music: its looping source, its volume from "music_on" and its fades.
#include "screens/sound/SoundTestSupport.h"

#include "screens/BackgroundMusic.h"

using namespace soundtest;

// The tests hand MakeBackgroundMusic a name, not a clip, so a clip must be registered under
// "music_test" first. The registry is emptied again in TearDown so that the clip does not carry
// over into the next test.
class BackgroundMusicTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        AudioClips::Register(Clip("music_test", 4.0f));
    }
    void TearDown() override {
        AudioClips::Clear();
        SoundTest::TearDown();
    }
};

// The preference is stored before the music is made, and no frame is stepped, so the source must
// be playing at the right volume by the time MakeBackgroundMusic returns.
TEST_F(BackgroundMusicTest, StartsLoopingAtTheVolumeTheStoredPreferenceGives) {
    struct Case {
        const char* what;
        int stored;  // -1: no preference at all
        float volume;
    } cases[] = {{"missing means full volume", -1, 1}, {"1 is full volume", 1, 1}, {"0 is silence", 0, 0}};
    for (const Case& c : cases) {
        // Drops the music object of the row before; otherwise Find and Instance could answer with
        // the old one.
        Engine::ResetForTests();
        silent->ClearPlays();
        Prefs::DeleteAll();
        if (c.stored >= 0) Prefs::SetInt("music_on", c.stored);
        GameObject* go = MakeBackgroundMusic("music_test");
        ASSERT_EQ(GameObject::Find("BackgroundMusic"), go) << c.what;
        ASSERT_TRUE(BackgroundMusic::Instance) << c.what;
        AudioSource* source = BackgroundMusic::Instance->audioSource();
        ASSERT_EQ(source, go->GetComponent<AudioSource>()) << c.what;
        EXPECT_TRUE(source->isPlaying()) << c.what;
        EXPECT_TRUE(source->ignoreListenerVolume) << c.what;
        EXPECT_FLOAT_EQ(source->volume(), c.volume) << c.what;
        ASSERT_EQ(silent->plays().size(), 1u) << c.what;
        EXPECT_TRUE(silent->plays()[0].loop) << c.what;
        // The record holds the volume at the moment of the play, so setting the volume after
        // starting would show up here even if the source ended at the right value.
        EXPECT_FLOAT_EQ(silent->plays()[0].volume, c.volume) << c.what << ": the first note already at that volume";
    }
}

// The listener's volume is what the effects switch turns to 0, and the music's voice must stay at
// 1 regardless.
TEST_F(BackgroundMusicTest, MusicIgnoresTheEffectsSwitch) {
    MakeBackgroundMusic("music_test");
    AudioListener::SetVolume(0);
    EXPECT_FLOAT_EQ(silent->VolumeOf(VoiceOf("music_test")), 1.0f);
}

TEST_F(BackgroundMusicTest, AMissingClipPlaysNothing) {
    GameObject* go = MakeBackgroundMusic("no_such_music");
    EXPECT_FALSE(go->GetComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(silent->plays().empty());
}

// The fade is linear: half way through its time the volume lies within 0.05 of the middle, so "out
// over 2 s" is near 0.5 after 1 s. The end value must then be hit exactly.
TEST_F(BackgroundMusicTest, FadesReachTheirEndInTheirTime) {
    struct Case {
        const char* what;
        BackgroundMusic::Fade fade;
        float time;
        float from, to;
    } cases[] = {
        {"in over 1 s", BackgroundMusic::Fade::In, 1, 0, 1},
        {"out over 1 s", BackgroundMusic::Fade::Out, 1, 1, 0},
        {"in over 0.5 s", BackgroundMusic::Fade::In, 0.5f, 0, 1},
        {"out over 2 s", BackgroundMusic::Fade::Out, 2, 1, 0},
    };
    GameObject* go = MakeBackgroundMusic("music_test");
    auto* music = go->GetComponent<BackgroundMusic>();
    AudioSource* source = music->audioSource();
    for (const Case& c : cases) {
        // One source serves all rows, so each sets its own starting volume instead of relying on
        // where the last fade ended.
        source->SetVolume(c.from);
        RoutineHandle fade = music->StartCoroutine(music->FadeAudio(c.time, c.fade));
        Engine::StepSeconds(c.time / 2);
        EXPECT_NEAR(source->volume(), (c.from + c.to) / 2, 0.05f) << c.what << ": half way at half time";
        // The limit counts from half time, so the fade has up to one and a half times its length
        // in total; without a limit a fade that never ends would hang the test.
        ASSERT_TRUE(Engine::StepUntil([&] { return !fade.running(); }, c.time)) << c.what << ": ends in its time";
        EXPECT_FLOAT_EQ(source->volume(), c.to) << c.what;
    }
}

// No frame is stepped: with time 0 the routine must finish inside StartCoroutine, with the end
// volume already set.
TEST_F(BackgroundMusicTest, AFadeWithoutTimeJumpsToItsEnd) {
    GameObject* go = MakeBackgroundMusic("music_test");
    auto* music = go->GetComponent<BackgroundMusic>();
    RoutineHandle fade = music->StartCoroutine(music->FadeAudio(0, BackgroundMusic::Fade::Out));
    EXPECT_FALSE(fade.running());
    EXPECT_FLOAT_EQ(music->audioSource()->volume(), 0.0f);
}

TEST_F(BackgroundMusicTest, FadeInAndOutOnlyWhileMusicIsOn) {
    GameObject* go = MakeBackgroundMusic("music_test");
    auto* music = go->GetComponent<BackgroundMusic>();
    AudioSource* source = music->audioSource();
    music->FadeOut();
    Engine::StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    music->FadeIn();
    Engine::StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);

    Prefs::SetInt("music_on", 0);
    // Starts from silence so that a fade in that ignored the preference would be seen as a rising
    // volume.
    source->SetVolume(0);
    music->FadeIn();
    Engine::StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f) << "music off stays silent";
}

// Music belongs to its scene, the reverse of AudioManager, where the first object stays: after the
// load the old music is gone and Instance points to the one the new scene made.
TEST_F(BackgroundMusicTest, TheNewestSceneMusicIsTheInstance) {
    SceneManager::Register("MusicScene", [] { MakeBackgroundMusic("music_test"); });
    MakeBackgroundMusic("music_test");
    SceneManager::LoadScene("MusicScene");
    Engine::StepFrames(2);
    ASSERT_TRUE(BackgroundMusic::Instance);
    EXPECT_EQ(GameObject::FindObjectsOfType<BackgroundMusic>().size(), 1u);
    EXPECT_TRUE(BackgroundMusic::Instance->audioSource()->isPlaying());
}

// The music is created inside the scene's build callback, during the load. Its one play must
// already carry volume 0, not be corrected a frame later.
TEST_F(BackgroundMusicTest, MusicMadeWhileASceneBuildsStartsAtThePreferenceVolume) {
    SceneManager::Register("MusicScene", [] { MakeBackgroundMusic("music_test"); });
    Prefs::SetInt("music_on", 0);
    AudioListener::SetVolume(0.5f);
    SceneManager::LoadScene("MusicScene");
    Engine::StepFrames(2);
    ASSERT_EQ(silent->plays().size(), 1u);
    EXPECT_TRUE(silent->plays()[0].loop);
    EXPECT_FLOAT_EQ(silent->plays()[0].volume, 0.0f);
    EXPECT_FLOAT_EQ(silent->VolumeOf(VoiceOf("music_test")), 0.0f);
}
