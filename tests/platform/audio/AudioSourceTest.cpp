/*
 * Checks sound playback at two levels. The fixture tests drive sources through the engine on the
 * silent back end, which records each started voice with its clip, volume, time and loop flag, so
 * the expectations read that record instead of listening. The mixer tests skip the sources and
 * call the real back end by voice number, in real time. Both kinds reset the engine first and shut
 * the audio system down at the end, since that state is shared by the whole process.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/EngineTesting.h"
#include "platform/sys/Log.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include <string>
#include <vector>

namespace {

// The sample count is seconds times the rate, cut to a whole number; a constant 0.1 is enough
// because no test looks at the sound itself.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    return AudioClip::FromMono(name, std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), 0.1f));
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        // True selects the silent back end; after Init(false) silentBackend() is null, and the
        // assert below would then keep the test body from running.
        AudioSystem::Init(true);
        AudioListener::SetVolume(1);
        silent = AudioSystem::silentBackend();
        ASSERT_NE(silent, nullptr);
    }
    void TearDown() override {
        AudioListener::SetVolume(1);
        // The engine is reset before the audio system shuts down, so that sources do not outlive
        // the back end they play on.
        Engine::ResetForTests();
        AudioSystem::Shutdown();
    }
    AudioSource* MakeSource(const char* name) { return GameObject::Create(name)->AddComponent<AudioSource>(); }

    SilentAudioBackend* silent = nullptr;
};

TEST_F(AudioSourceTest, OneShotsOverlapAndAreRecorded) {
    auto* efx = MakeSource("efx");
    auto pop = Clip("pop", 0.5f);
    efx->PlayOneShot(pop);
    // Puts 0.1 s between the two starts: the first 0.5 s clip is still sounding, and the second
    // record gets a later time.
    Engine::StepSeconds(0.1f);
    efx->PlayOneShot(pop, 0.5f);
    ASSERT_EQ(silent->plays().size(), 2u);
    EXPECT_EQ(silent->plays()[0].clip, "pop");
    EXPECT_FLOAT_EQ(silent->plays()[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(silent->plays()[1].volume, 0.5f);
    EXPECT_GT(silent->plays()[1].time, silent->plays()[0].time);
    EXPECT_FALSE(silent->plays()[0].loop);
}

TEST_F(AudioSourceTest, ListenerVolumeScalesEffectsButNotASourceThatIgnoresIt) {
    auto* efx = MakeSource("efx");
    auto* music = MakeSource("BackgroundMusic");
    music->ignoreListenerVolume = true;
    music->loop = true;
    music->clip = Clip("tune", 2);
    music->SetVolume(0.8f);
    AudioListener::SetVolume(0.25f);
    music->Play();
    efx->PlayOneShot(Clip("pop", 1), 0.5f);
    ASSERT_EQ(silent->plays().size(), 2u);
    EXPECT_FLOAT_EQ(silent->plays()[0].volume, 0.8f);
    EXPECT_TRUE(silent->plays()[0].loop);
    // Listener 0.25 times one-shot 0.5 gives 0.125, while the music above keeps its own 0.8.
    EXPECT_FLOAT_EQ(silent->plays()[1].volume, 0.125f);

    // Turning effects off silences effects still playing; the music plays on.
    AudioListener::SetVolume(0);
    // Voices are numbered from 1 in order of starting, while plays() counts from 0: the music is
    // voice 1 and plays()[0], the pop voice 2 and plays()[1].
    EXPECT_FLOAT_EQ(silent->VolumeOf(2), 0.0f);
    EXPECT_FLOAT_EQ(silent->VolumeOf(1), 0.8f);
    EXPECT_TRUE(music->isPlaying());
    efx->PlayOneShot(Clip("pop2", 1));
    // An effect started at listener volume 0 is still recorded as a play, only at volume 0.
    EXPECT_FLOAT_EQ(silent->plays().back().volume, 0.0f);

    // Music off is the music source's own volume.
    AudioListener::SetVolume(1);
    music->SetVolume(0);
    EXPECT_FLOAT_EQ(silent->VolumeOf(1), 0.0f);
}

TEST_F(AudioSourceTest, VoicesEndAfterTheirClipAndLoopsDoNot) {
    auto* s = MakeSource("s");
    s->clip = Clip("short", 0.2f);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Engine::StepSeconds(0.3f);
    EXPECT_FALSE(s->isPlaying());

    s->loop = true;
    s->Play();
    // One second is five times the 0.2 s clip, so only looping can keep the source playing.
    Engine::StepSeconds(1.0f);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());

    // Deactivating the object stops its sound.
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, MutedSourceAndMissingClipsAreSilent) {
    auto* s = MakeSource("s");
    s->mute = true;
    s->PlayOneShot(Clip("pop", 0.2f));
    // Muting does not suppress the play, it sets its volume to 0; the missing clips below add no
    // play at all.
    EXPECT_FLOAT_EQ(silent->plays().back().volume, 0.0f);

    const std::size_t before = silent->plays().size();
    Log::SetConsoleEnabled(false);
    int lines = 0;
    // Counts lines of level Warning or above. The sink refers to the local counter, so it has to
    // be removed before the test returns.
    int id = Log::AddSink([&](LogLevel l, std::string_view) { lines += l >= LogLevel::Warning; });
    s->PlayOneShot(AudioClips::Get("no such clip"));
    s->PlayOneShot(AudioClips::Get("no such clip"));
    s->clip = nullptr;
    s->Play();
    Log::RemoveSink(id);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(silent->plays().size(), before);
    // Two requests for the same unknown name log one warning between them, and playing a null clip
    // adds none.
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ClipsAreSixteenBitMonoAtTheMixerRate) {
    // The last value lies outside the -1 to 1 range on purpose: scaled to about -65534 and wrapped
    // to 16 bits it would come out near 2, not at the negative end.
    auto c = AudioClip::FromMono("c", {0.0f, 1.0f, -2.0f});
    ASSERT_EQ(c->samples.size(), 3u);
    EXPECT_EQ(c->samples[0], 0);
    EXPECT_GT(c->samples[1], 30000);
    EXPECT_LT(c->samples[2], -30000);  // clipped, not wrapped
    EXPECT_NEAR(Clip("x", 0.5f)->length(), 0.5f, 1e-4f);
}

}  // namespace

namespace {

// The real mixer (on the dummy audio driver in tests): voices start, overlap and stop.
TEST(MixerAudioTest, MixerBackEndPlaysOverlappingVoices) {
    Engine::ResetForTests();
    // No sound card is needed: the dummy driver mixes into nothing.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The 0 passed to setenv keeps a driver already named in the environment, so Init can still
    // fail here; the test is then skipped, not failed.
    if (!AudioSystem::Init(false)) GTEST_SKIP() << "no audio driver here";
    ASSERT_EQ(AudioSystem::silentBackend(), nullptr);
    auto clip = Clip("tone", 1.0f);
    AudioBackend& b = AudioSystem::backend();
    int a = b.Start(*clip, 0.5f, false);
    // The same clip is started twice to show that a voice number belongs to the start, not to the
    // clip: stopping one leaves the other playing.
    int c = b.Start(*clip, 0.5f, true);
    ASSERT_GT(a, 0);
    ASSERT_GT(c, 0);
    EXPECT_NE(a, c);
    EXPECT_TRUE(b.Playing(a));
    EXPECT_TRUE(b.Playing(c));
    b.SetVolume(c, 0.1f);
    b.Stop(a);
    EXPECT_FALSE(b.Playing(a));
    EXPECT_TRUE(b.Playing(c));
    AudioSystem::Shutdown();
    Engine::ResetForTests();
}

// A music loop is freed with its scene while the mixer plays it: the voice must stop with it, or
// the mixer's thread goes on reading the freed samples.
TEST(MixerAudioTest, ALoopFreedWhilePlayingStopsAndTheNextLoopPlays) {
    Engine::ResetForTests();
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!AudioSystem::Init(false)) GTEST_SKIP() << "no audio driver here";
    AudioBackend& b = AudioSystem::backend();
    auto effect = Clip("tone", 1.0f);
    // Looped so that it cannot run out by itself; if it has stopped at the end, freeing the other
    // clips stopped it.
    int shot = b.Start(*effect, 1, true);
    for (int scene = 0; scene < 3; ++scene) {
        auto loop = Clip("music", 1.0f);
        int v = b.Start(*loop, 1, true);
        ASSERT_GT(v, 0) << scene;
        // The mixer runs on its own thread in real time, so stepping the engine would not help;
        // the delay lets it begin reading the samples.
        SDL_Delay(30);
        EXPECT_TRUE(b.Playing(v)) << scene;
        // Drops the last reference, so the clip is destroyed on this line and its voice must
        // already be stopped on the next.
        loop.reset();
        EXPECT_FALSE(b.Playing(v)) << scene << ": stopped with its clip";
        SDL_Delay(30);
    }
    EXPECT_TRUE(b.Playing(shot)) << "other voices play on";
    AudioSystem::Shutdown();
    Engine::ResetForTests();
}

}  // namespace
