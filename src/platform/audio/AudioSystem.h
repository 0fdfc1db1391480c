// Audio start-up and the global listener volume. Headless runs (and machines without a sound
// device) use the silent back end, which records plays instead of making sound.
#pragma once

#include "platform/audio/AudioBackend.h"

class AudioSource;

class AudioSystem {
public:
    // silent = true never touches a sound device. Returns false when the mixer could not open
    // (one log line); the silent back end is then used.
    static bool Init(bool silent);
    static void Shutdown();

    static AudioBackend& backend();
    // The silent back end's record, or nullptr when sounds are real.
    static SilentAudioBackend* silentBackend();

    // Internal: sources tell the system about their voices so listener changes reach them.
    static void Track(AudioSource* source);
    static void Untrack(AudioSource* source);
    static void ListenerVolumeChanged();
};

// The global volume of every source that does not ignore it (the effects switch).
class AudioListener {
public:
    static float volume() { return volume_; }
    static void SetVolume(float v);

private:
    static inline float volume_ = 1;
};
