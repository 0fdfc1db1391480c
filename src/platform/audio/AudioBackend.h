// Where sounds go: the SDL mixer, or the silent back end of headless runs, which plays nothing
// but keeps a record of every play so that traces and tests can see what would be heard.
#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // A voice id (> 0), or 0 when nothing could be played.
    virtual int Start(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool Playing(int voice) const = 0;
    virtual bool silent() const = 0;
};

struct PlayRecord {
    std::string clip;
    float volume = 0;   // the volume it started with, after source and listener volumes
    bool loop = false;
    float time = 0;     // unscaled seconds since the engine started
};

class SilentAudioBackend : public AudioBackend {
public:
    int Start(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool Playing(int voice) const override;
    bool silent() const override { return true; }

    const std::vector<PlayRecord>& plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }
    // Current volume of a voice that is still playing (-1 when it is not).
    float VolumeOf(int voice) const;

private:
    struct Voice {
        int id;
        float volume;
        bool loop;
        float end;
    };
    std::vector<PlayRecord> plays_;
    std::vector<Voice> voices_;
    int next_ = 1;
};
