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

struct Cache {
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::set<std::string, std::less<>> reported;
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

void AudioClips::Register(std::shared_ptr<AudioClip> clip) {
    if (clip) cache().clips[clip->name] = std::move(clip);
}

std::shared_ptr<AudioClip> AudioClips::Get(std::string_view name) {
    auto& c = cache();
    auto it = c.clips.find(name);
    if (it != c.clips.end()) return it->second;
    if (c.reported.insert(std::string(name)).second) Log::Warning("Missing sound: " + std::string(name));
    return nullptr;
}

bool AudioClips::Has(std::string_view name) { return cache().clips.find(name) != cache().clips.end(); }

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : cache().clips) out.push_back(k);
    return out;
}

void AudioClips::Clear() {
    cache().clips.clear();
    cache().reported.clear();
}
