/*
 * Owns the back end in use, the list of sources that have played and the callback told about
 * plays. Init picks the mixer or falls back to the silent back end, and backend() makes a silent
 * one on demand, so callers get an object even before Init or after Shutdown. A new listener
 * volume is stored first and then pushed through each tracked source.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudioBackend.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct State {
    std::unique_ptr<AudioBackend> backend;
    std::vector<AudioSource*> sources;
};

// Never destroyed: sources deleted late at exit still untrack safely.
State& state() {
    static auto* s = new State();
    return *s;
}

}  // namespace

bool AudioSystem::Init(bool silent) {
    State& s = state();
    // The old back end goes first, so a mixer closes its device before a new one opens.
    s.backend.reset();
    if (!silent) {
        auto mixer = std::make_unique<MixerAudioBackend>();
        if (mixer->Open()) {
            s.backend = std::move(mixer);
            return true;
        }
    }
    s.backend = std::make_unique<SilentAudioBackend>();
    // After a failed Open, silent is false here, which tells the caller of the fallback.
    return silent;
}

void AudioSystem::Shutdown() { state().backend.reset(); }

AudioBackend& AudioSystem::backend() {
    State& s = state();
    if (!s.backend) s.backend = std::make_unique<SilentAudioBackend>();
    return *s.backend;
}

SilentAudioBackend* AudioSystem::silentBackend() { return dynamic_cast<SilentAudioBackend*>(&backend()); }

void AudioSystem::Track(AudioSource* source) {
    auto& v = state().sources;
    if (std::find(v.begin(), v.end(), source) == v.end()) v.push_back(source);
}

void AudioSystem::Untrack(AudioSource* source) {
    auto& v = state().sources;
    v.erase(std::remove(v.begin(), v.end(), source), v.end());
}

void AudioSystem::ListenerVolumeChanged() {
    // ApplyVolumes must not track or untrack sources, since that would change the vector under
    // this loop.
    for (AudioSource* s : state().sources) s->ApplyVolumes();
}

void AudioListener::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    AudioSystem::ListenerVolumeChanged();
}

namespace {
AudioSystem::PlayListener& playListener() {
    static AudioSystem::PlayListener listener;
    return listener;
}
}  // namespace

void AudioSystem::SetPlayListener(PlayListener listener) { playListener() = std::move(listener); }

void AudioSystem::NotifyPlay(const std::string& clip, float volume, bool loop) {
    if (playListener()) playListener()(clip, volume, loop);
}
