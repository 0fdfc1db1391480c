// The effects and music switches: what they show, store, silence and keep playing.
#include "screens/sound/SoundTestSupport.h"

#include "platform/ui/Image.h"
#include "screens/BackgroundMusic.h"
#include "screens/SoundButtons.h"

using namespace soundtest;

// Builds switches as the scene would and counts how often they call the ads mute hook. Music is
// registered but not started, so each test decides whether the scene has any.
class SoundButtonsTest : public SoundTest {
protected:
    // The two pictures are empty sprites told apart by pointer alone, which is enough because the
    // checks compare shared pointers.
    std::shared_ptr<Sprite> onPicture = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> offPicture = std::make_shared<Sprite>();
    int adsMuteCalls = 0;

    void SetUp() override {
        SoundTest::SetUp();
        AudioClips::Register(Clip("music_test", 4.0f));
        // The hook captures this fixture, so it must not outlive it; SoundTest::TearDown sets it
        // back to null.
        AdsSoundMute::apply = [this] { ++adsMuteCalls; };
    }
    void TearDown() override {
        AudioClips::Clear();
        SoundTest::TearDown();
    }

    // The switch T is added last, when its object already has the image and a swapper with both
    // sprites, so it finds them however early it looks. Most tests then step a frame before
    // reading the state.
    template <class T>
    T* MakeButton(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Image>();
        auto* swapper = go->AddComponent<SpriteSwapper>();
        swapper->enabledSprite = onPicture;
        swapper->disabledSprite = offPicture;
        return go->AddComponent<T>();
    }

    // Looks for the image on the component's own object, so it works for a switch as well as for
    // its swapper.
    static Image* ImageOf(Component* c) { return c->GetComponent<Image>(); }
};

TEST_F(SoundButtonsTest, WithoutStoredPreferencesBothShowOnAndTheMusicIsFull) {
    MakeBackgroundMusic("music_test");
    auto* sound = MakeButton<SoundButton>("SoundButton");
    auto* music = MakeButton<MusicButton>("MusicButton");
    Engine::StepFrames(1);
    // The casts to the common base let one loop check both switches, as a braced list needs a
    // single element type.
    for (PreferenceToggle* button : {static_cast<PreferenceToggle*>(sound), static_cast<PreferenceToggle*>(music)}) {
        EXPECT_TRUE(button->isOn()) << button->name();
        EXPECT_TRUE(button->GetComponent<SpriteSwapper>()->IsEnabled()) << button->name();
        EXPECT_EQ(ImageOf(button)->sprite, onPicture) << button->name();
    }
    EXPECT_FLOAT_EQ(BackgroundMusic::Instance->audioSource()->volume(), 1.0f);
}

TEST_F(SoundButtonsTest, StoredOffShowsOff) {
    Prefs::SetInt("sound_on", 0);
    Prefs::SetInt("music_on", 0);
    auto* sound = MakeButton<SoundButton>("SoundButton");
    auto* music = MakeButton<MusicButton>("MusicButton");
    Engine::StepFrames(1);
    EXPECT_FALSE(sound->isOn());
    EXPECT_FALSE(music->isOn());
    EXPECT_EQ(ImageOf(sound)->sprite, offPicture);
    EXPECT_EQ(ImageOf(music)->sprite, offPicture);
}

// One toggle has four effects that must agree: the picture, the stored key, the listener's volume
// and one call of the ads hook. The music keeps its volume because its source ignores the
// listener.
TEST_F(SoundButtonsTest, SoundOffSilencesEffectsAndKeepsTheMusic) {
    AudioManager* audio = MakeAudio();
    MakeBackgroundMusic("music_test");
    auto* sound = MakeButton<SoundButton>("SoundButton");
    Engine::StepFrames(1);

    sound->Toggle();
    EXPECT_FALSE(sound->isOn());
    EXPECT_EQ(ImageOf(sound)->sprite, offPicture);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(adsMuteCalls, 1);
    // Reads the preferences from storage again, so the 0 below proves that Toggle saved the value
    // and did not just set it in memory.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("sound_on", -1), 0) << "stored and saved";
    // No play is even recorded, so the effect is stopped by the stored switch before it reaches
    // the back end, not merely turned down by the listener.
    audio->SwapAudio();
    EXPECT_EQ(Plays("swap"), 0);
    EXPECT_FLOAT_EQ(silent->VolumeOf(VoiceOf("music_test")), 1.0f);

    sound->Toggle();
    EXPECT_TRUE(sound->isOn());
    EXPECT_EQ(ImageOf(sound)->sprite, onPicture);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(Prefs::GetInt("sound_on", -1), 1);
    EXPECT_EQ(adsMuteCalls, 2);
    audio->SwapAudio();
    EXPECT_EQ(Plays("swap"), 1);
}

// The music switch works on the source's own volume and leaves the listener alone, which is why
// SwapAudio is still heard. It calls the ads hook too.
TEST_F(SoundButtonsTest, MusicOffSilencesTheMusicAndKeepsTheEffects) {
    AudioManager* audio = MakeAudio();
    MakeBackgroundMusic("music_test");
    auto* music = MakeButton<MusicButton>("MusicButton");
    Engine::StepFrames(1);

    music->Toggle();
    EXPECT_FALSE(music->isOn());
    EXPECT_EQ(ImageOf(music)->sprite, offPicture);
    EXPECT_FLOAT_EQ(BackgroundMusic::Instance->audioSource()->volume(), 0.0f);
    EXPECT_FLOAT_EQ(silent->VolumeOf(VoiceOf("music_test")), 0.0f);
    EXPECT_EQ(adsMuteCalls, 1);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("music_on", -1), 0);
    audio->SwapAudio();
    EXPECT_EQ(Plays("swap"), 1);

    music->Toggle();
    EXPECT_FLOAT_EQ(BackgroundMusic::Instance->audioSource()->volume(), 1.0f);
    EXPECT_EQ(Prefs::GetInt("music_on", -1), 1);
}

// BackgroundMusic::Instance is empty here, so Toggle must skip the volume and still store 0 and
// flip its state.
TEST_F(SoundButtonsTest, MusicSwitchWithoutMusicInTheSceneStillStoresTheChoice) {
    auto* music = MakeButton<MusicButton>("MusicButton");
    Engine::StepFrames(1);
    music->Toggle();
    EXPECT_EQ(Prefs::GetInt("music_on", -1), 0);
    EXPECT_FALSE(music->isOn());
}

// ToggleSprite changes the picture and isOn, nothing else. The missing key also shows that a
// switch does not write a default when it starts.
TEST_F(SoundButtonsTest, ToggleSpriteOnlyFlipsWhatTheButtonShows) {
    auto* sound = MakeButton<SoundButton>("SoundButton");
    Engine::StepFrames(1);
    sound->ToggleSprite();
    EXPECT_FALSE(sound->isOn());
    EXPECT_EQ(ImageOf(sound)->sprite, offPicture);
    EXPECT_FALSE(Prefs::HasKey("sound_on"));
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(adsMuteCalls, 0);
}

TEST_F(SoundButtonsTest, SpriteSwapperShowsEitherPicture) {
    auto* swapper = MakeButton<SoundButton>("Button")->GetComponent<SpriteSwapper>();
    Image* image = ImageOf(swapper);
    EXPECT_TRUE(swapper->IsEnabled()) << "starts on the enabled picture";
    swapper->SwapSprite();
    EXPECT_FALSE(swapper->IsEnabled());
    EXPECT_EQ(image->sprite, offPicture);
    swapper->SwapSprite();
    EXPECT_EQ(image->sprite, onPicture);
    // Called twice on purpose: SetOff settles on a state, while a second SwapSprite would have
    // brought the enabled picture back.
    swapper->SetOff();
    swapper->SetOff();
    EXPECT_EQ(image->sprite, offPicture);
    swapper->SetOn();
    EXPECT_TRUE(swapper->IsEnabled());
    EXPECT_EQ(image->sprite, onPicture);
}
