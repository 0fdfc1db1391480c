// Audio start-up and the global listener volume. Headless runs (and machines without a sound
// device) use the silent back end, which records plays instead of making sound.
#pragma once

#include <functional>
#include <string>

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

    // Told of every sound started (the run trace records them): clip name, volume heard, loop.
    using PlayListener = std::function<void(const std::string& clip, float volume, bool loop)>;
    static void SetPlayListener(PlayListener listener);
    static void NotifyPlay(const std::string& clip, float volume, bool loop);
};

// The global volume of every source that does not ignore it (the effects switch).
class AudioListener {
public:
    static float volume() { return volume_; }
    static void SetVolume(float v);

private:
    static inline float volume_ = 1;
};
