// The music of a scene: one looping source on the object "BackgroundMusic", heard at the volume
// "music_on" gives and deaf to the listener volume, so switching the effects off keeps the music.
#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BackgroundMusic : public Component {
public:
    static Ref<BackgroundMusic> Instance;

    enum class Fade { In = 0, Out = 1 };

    // Both do nothing while music is off.
    void FadeIn();
    void FadeOut();
    // Moves the music volume from one end to the other over `time` seconds.
    Routine FadeAudio(float time, Fade fadeType);

    AudioSource* audioSource() const { return m_audioSource.get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    Ref<AudioSource> m_audioSource;
};

// The play scene's music object: "BackgroundMusic" with a looping source of the named clip, already
// playing (a clip that does not exist plays nothing).
GameObject* MakeBackgroundMusic(const std::string& clipName);
