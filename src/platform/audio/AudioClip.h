// A sound in memory: 16-bit mono samples at the mixer's rate, and the clip cache by name. Every
// sound the game makes is mono, so the mixer runs in mono too rather than keep each sample twice.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct AudioClip {
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 1;

    std::string name;
    std::vector<std::int16_t> samples;

    // What the mixer made of the samples on their first play. It goes with the clip, and freeing
    // it halts any voice still playing it, so no voice reads samples that are gone. Declared after
    // the samples so it goes first; a copy of the clip starts without one (it has its own samples).
    struct PlayerHandle {
        std::shared_ptr<void> handle;
        PlayerHandle() = default;
        PlayerHandle(const PlayerHandle&) {}
        PlayerHandle& operator=(const PlayerHandle&) {
            handle.reset();
            return *this;
        }
    };
    mutable PlayerHandle player;

    float length() const { return static_cast<float>(samples.size() / kChannels) / kSampleRate; }
    // From mono samples in -1..1 (clipped).
    static std::shared_ptr<AudioClip> FromMono(std::string name, const std::vector<float>& mono);
};

class AudioClips {
public:
    static void Register(std::shared_ptr<AudioClip> clip);
    // A clip made by `load` at the first Get and held only as long as someone holds it (the
    // music: one loop at a time); the next Get after that reads it again. `load` gives nothing,
    // after logging why, when it can not.
    using Loader = std::function<std::shared_ptr<AudioClip>()>;
    static void RegisterOnDemand(std::string name, Loader load);
    // A missing name logs once and gives nothing: the caller plays silence.
    static std::shared_ptr<AudioClip> Get(std::string_view name);
    static bool Has(std::string_view name);
    // In memory now: registered whole, or on demand and held by someone.
    static bool Loaded(std::string_view name);
    static std::vector<std::string> Names();
    static void Clear();
};
