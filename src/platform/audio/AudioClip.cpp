/*
 * Builds 16-bit clips from float samples and keeps a process-wide registry of sounds by name. A
 * name is either a clip the registry owns or a loader run when the sound is asked for. Registering
 * one kind removes the other, so a name sits in one map at a time. Nothing here locks.
 */
#include "platform/audio/AudioClip.h"

#include "platform/sys/Log.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

std::shared_ptr<AudioClip> AudioClip::FromMono(std::string name, const std::vector<float>& mono) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->samples.resize(mono.size());
    for (std::size_t i = 0; i < mono.size(); ++i)
        c->samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32000.0f));
    return c;
}

namespace {

struct OnDemand {
    AudioClips::Loader load;
    // Weak, so a loaded clip lives only while some caller holds it; the next Get after that loads
    // it again.
    std::weak_ptr<AudioClip> held;
};

struct Cache {
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::map<std::string, OnDemand, std::less<>> onDemand;
    std::set<std::string, std::less<>> reported;
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

void AudioClips::Register(std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    cache().onDemand.erase(clip->name);
    cache().clips[clip->name] = std::move(clip);
}

void AudioClips::RegisterOnDemand(std::string name, Loader load) {
    if (name.empty() || !load) return;
    cache().clips.erase(name);
    cache().onDemand[std::move(name)] = OnDemand{std::move(load), {}};
}

std::shared_ptr<AudioClip> AudioClips::Get(std::string_view name) {
    auto& c = cache();
    auto it = c.clips.find(name);
    if (it != c.clips.end()) return it->second;
    if (auto od = c.onDemand.find(name); od != c.onDemand.end()) {
        if (auto held = od->second.held.lock()) return held;
        std::shared_ptr<AudioClip> clip = od->second.load();
        // A null result leaves this expired, so each later Get calls the loader again.
        od->second.held = clip;
        return clip;
    }
    // insert reports true only the first time, giving one warning per missing name until Clear.
    if (c.reported.insert(std::string(name)).second) Log::Warning("Missing sound: " + std::string(name));
    return nullptr;
}

bool AudioClips::Has(std::string_view name) {
    return cache().clips.find(name) != cache().clips.end() || cache().onDemand.find(name) != cache().onDemand.end();
}

bool AudioClips::Loaded(std::string_view name) {
    if (cache().clips.find(name) != cache().clips.end()) return true;
    auto od = cache().onDemand.find(name);
    return od != cache().onDemand.end() && !od->second.held.expired();
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : cache().clips) out.push_back(k);
    for (auto& [k, v] : cache().onDemand) out.push_back(k);
    // Each map is sorted, but their concatenation is not.
    std::sort(out.begin(), out.end());
    return out;
}

void AudioClips::Clear() {
    cache().clips.clear();
    cache().onDemand.clear();
    cache().reported.clear();
}
