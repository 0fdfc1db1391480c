// Sounds through SDL2_mixer: every one-shot gets a free channel, so effects overlap.
#pragma once

#include "platform/audio/AudioBackend.h"

#include <vector>

class MixerAudioBackend : public AudioBackend {
public:
    ~MixerAudioBackend() override;
    bool Open();
    int Start(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool Playing(int voice) const override;
    bool silent() const override { return false; }

private:
    int Channel(int voice) const;
    bool open_ = false;
    std::vector<int> voiceOfChannel_;
    int next_ = 1;
};
