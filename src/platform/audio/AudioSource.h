// A player of clips on an object: one main clip (music, loops) plus any number of overlapping
// one-shots. Heard volume = volume x one-shot scale x listener volume, unless the source
// ignores the listener (the music does, so the effects switch leaves it playing).
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <memory>
#include <vector>

class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    bool ignoreListenerVolume = false;

    float volume() const { return volume_; }
    void SetVolume(float v);

    void Play();
    void Stop();
    bool isPlaying() const;
    // Plays `clip` once over whatever is playing; a missing clip plays nothing.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    void Awake() override;
    void OnDisable() override;

    // Re-applies the heard volume to every voice still playing (listener or volume changed).
    void ApplyVolumes();

private:
    float Heard(float scale) const;
    float volume_ = 1;
    int mainVoice_ = 0;
    struct Shot {
        int voice;
        float scale;
    };
    std::vector<Shot> shots_;
};
