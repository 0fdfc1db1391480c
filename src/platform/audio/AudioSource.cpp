/*
 * Turns play requests into back-end voices: one main voice that Play replaces, and a list of
 * one-shots that may overlap. Both kinds start at the volume worked out by Heard, and ApplyVolumes
 * sends it again to the voices still playing. A source that plays registers with AudioSystem,
 * which is how a listener change finds it, and the destructor takes it off that list.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"

#include <algorithm>

// The copy has no voices of its own, so stopping it cannot cut off what the original is playing.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), loop(o.loop), playOnAwake(o.playOnAwake), mute(o.mute),
      ignoreListenerVolume(o.ignoreListenerVolume), volume_(o.volume_) {}

AudioSource::~AudioSource() {
    Stop();
    AudioSystem::Untrack(this);
}

float AudioSource::Heard(float scale) const {
    if (mute) return 0;
    // Volume 0.8, scale 0.5 and listener volume 0.5 give 0.2.
    return std::clamp(volume_ * scale * (ignoreListenerVolume ? 1.0f : AudioListener::volume()), 0.0f, 1.0f);
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    ApplyVolumes();
}

void AudioSource::ApplyVolumes() {
    AudioBackend& b = AudioSystem::backend();
    if (mainVoice_ && b.Playing(mainVoice_)) b.SetVolume(mainVoice_, Heard(1));
    shots_.erase(std::remove_if(shots_.begin(), shots_.end(), [&](const Shot& s) { return !b.Playing(s.voice); }),
                 shots_.end());
    for (auto& s : shots_) b.SetVolume(s.voice, Heard(s.scale));
}

void AudioSource::Play() {
    AudioBackend& b = AudioSystem::backend();
    if (mainVoice_) b.Stop(mainVoice_);
    mainVoice_ = 0;
    if (!clip) return;
    mainVoice_ = b.Start(*clip, Heard(1), loop);
    AudioSystem::NotifyPlay(clip->name, Heard(1), loop);
    AudioSystem::Track(this);
}

// Ends only the main voice; one-shots already started are left to run out.
void AudioSource::Stop() {
    if (mainVoice_) AudioSystem::backend().Stop(mainVoice_);
    mainVoice_ = 0;
}

bool AudioSource::isPlaying() const { return mainVoice_ && AudioSystem::backend().Playing(mainVoice_); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
    if (!shot) return;
    AudioBackend& b = AudioSystem::backend();
    int v = b.Start(*shot, Heard(volumeScale), false);
    AudioSystem::NotifyPlay(shot->name, Heard(volumeScale), false);
    // A 0 names no voice whose volume could be changed later, so it is not listed.
    if (!v) return;
    shots_.erase(std::remove_if(shots_.begin(), shots_.end(), [&](const Shot& s) { return !b.Playing(s.voice); }),
                 shots_.end());
    shots_.push_back(Shot{v, volumeScale});
    AudioSystem::Track(this);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
