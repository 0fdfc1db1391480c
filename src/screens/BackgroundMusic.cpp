#include "screens/BackgroundMusic.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/sys/Prefs.h"

#include <algorithm>

Ref<BackgroundMusic> BackgroundMusic::Instance;

namespace {
bool MusicOn() { return Prefs::GetInt("music_on", 1) == 1; }
float MusicVolume() { return MusicOn() ? 1.0f : 0.0f; }
}  // namespace

// One per scene, so the newest is the one heard: no first-copy rule here.
void BackgroundMusic::Awake() {
    Instance = this;
    m_audioSource = GetComponent<AudioSource>();
    if (!m_audioSource) return;
    m_audioSource->ignoreListenerVolume = true;
    m_audioSource->SetVolume(MusicVolume());
}

void BackgroundMusic::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void BackgroundMusic::FadeIn() {
    if (MusicOn()) StartCoroutine(FadeAudio(1.0f, Fade::In));
}

void BackgroundMusic::FadeOut() {
    if (MusicOn()) StartCoroutine(FadeAudio(1.0f, Fade::Out));
}

Routine BackgroundMusic::FadeAudio(float time, Fade fadeType) {
    const float start = fadeType == Fade::Out ? 1.0f : 0.0f;
    const float end = 1.0f - start;
    if (time <= 0) {
        if (m_audioSource) m_audioSource->SetVolume(end);
        co_return;
    }
    // The volume moves by the frame's share of the fade time, once a frame, so the fade lasts
    // `time` at any frame rate.
    float position = 0;
    while (true) {
        position += Time::deltaTime() / time;
        if (m_audioSource) m_audioSource->SetVolume(start + (end - start) * std::clamp(position, 0.0f, 1.0f));
        co_await NextFrame{};
        if (position > 1) break;
    }
}

GameObject* MakeBackgroundMusic(const std::string& clipName) {
    GameObject* go = GameObject::Create("BackgroundMusic");
    auto* source = go->AddComponent<AudioSource>();
    source->clip = AudioClips::Get(clipName);
    source->loop = true;
    go->AddComponent<BackgroundMusic>();
    // Inside a scene build the components wake only after it, so the music's volume is set here
    // too: its first note must not be heard at full volume with music off.
    source->ignoreListenerVolume = true;
    source->SetVolume(MusicVolume());
    source->Play();
    return go;
}
