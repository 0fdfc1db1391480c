// A sound in memory: 16-bit mono samples at the mixer's rate, and the clip cache by name. Every
// sound the game makes is mono, so the mixer runs in mono too rather than keep each sample twice.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct AudioClip {
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 1;

    std::string name;
    std::vector<std::int16_t> samples;

    float length() const { return static_cast<float>(samples.size() / kChannels) / kSampleRate; }
    // From mono samples in -1..1 (clipped).
    static std::shared_ptr<AudioClip> FromMono(std::string name, const std::vector<float>& mono);
};

class AudioClips {
public:
    static void Register(std::shared_ptr<AudioClip> clip);
    // A missing name logs once and gives nothing: the caller plays silence.
    static std::shared_ptr<AudioClip> Get(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    static void Clear();
};
