/*
 * Imitates playback by the clock: a voice is an id with an end time that is compared with unscaled
 * time. Start records the play and adds the voice, which then counts as playing until its end is
 * reached, or until Stop if it loops.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/core/Time.h"

#include <algorithm>

int SilentAudioBackend::Start(const AudioClip& clip, float volume, bool loop) {
    float now = Time::unscaledTime();
    plays_.push_back(PlayRecord{clip.name, volume, loop, now});
    // Finished voices are forgotten so the list stays short.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return !v.loop && v.end <= now; }),
                  voices_.end());
    int id = next_++;
    // A 2 second clip started at 10 ends at 12, and at exactly 12 it no longer counts as playing.
    voices_.push_back(Voice{id, volume, loop, now + clip.length()});
    return id;
}

void SilentAudioBackend::Stop(int voice) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; }),
                  voices_.end());
}

void SilentAudioBackend::SetVolume(int voice, float volume) {
    for (auto& v : voices_)
        if (v.id == voice) v.volume = volume;
}

bool SilentAudioBackend::Playing(int voice) const {
    float now = Time::unscaledTime();
    for (auto& v : voices_)
        if (v.id == voice) return v.loop || v.end > now;
    return false;
}

float SilentAudioBackend::VolumeOf(int voice) const {
    for (auto& v : voices_)
        if (v.id == voice && Playing(voice)) return v.volume;
    return -1;
}
