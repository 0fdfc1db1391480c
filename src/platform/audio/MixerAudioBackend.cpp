#include "platform/audio/MixerAudioBackend.h"

#include "platform/sys/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kChannels = 32;
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device, sounds are off: ") + SDL_GetError());
        return false;
    }
    // No format change allowed: SDL converts to the device's own layout, so a chunk can borrow a
    // clip's samples as they are (mono) instead of keeping a converted copy.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, 1024, nullptr, 0) != 0) {
        Log::Warning(std::string("No audio device, sounds are off: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    voiceOfChannel_.assign(kChannels, 0);
    open_ = true;
    return true;
}

int MixerAudioBackend::Start(const AudioClip& clip, float volume, bool loop) {
    if (!open_ || clip.samples.empty()) return 0;
    auto* chunk = static_cast<Mix_Chunk*>(clip.player.handle.get());
    if (!chunk) {
        // The chunk borrows the clip's samples and goes with the clip: a music loop is freed when
        // its scene ends, and freeing the chunk halts whatever channel still plays it.
        chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip.samples.data())),
                                  static_cast<Uint32>(clip.samples.size() * sizeof(std::int16_t)));
        if (!chunk) return 0;
        clip.player.handle = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    }
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0;  // every channel busy: the effect is dropped
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    int id = next_++;
    voiceOfChannel_[ch] = id;
    return id;
}

int MixerAudioBackend::Channel(int voice) const {
    for (int ch = 0; ch < static_cast<int>(voiceOfChannel_.size()); ++ch)
        if (voiceOfChannel_[ch] == voice && voice != 0) return ch;
    return -1;
}

void MixerAudioBackend::Stop(int voice) {
    int ch = Channel(voice);
    if (ch >= 0) Mix_HaltChannel(ch);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    int ch = Channel(voice);
    if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool MixerAudioBackend::Playing(int voice) const {
    int ch = Channel(voice);
    return ch >= 0 && Mix_Playing(ch);
}
