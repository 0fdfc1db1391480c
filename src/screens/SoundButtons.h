// The settings' two switches: SoundButton for the effects ("sound_on"), MusicButton for the music
// ("music_on"), each showing its state through the SpriteSwapper on its object.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

class Image;

// Shows one of two pictures on the object's image.
class SpriteSwapper : public Component {
public:
    std::shared_ptr<Sprite> enabledSprite;
    std::shared_ptr<Sprite> disabledSprite;

    void SetOn();
    void SetOff();
    void SwapSprite();
    bool IsEnabled() const { return m_swapped; }

    void Awake() override;

private:
    bool m_swapped = true;
    Ref<Image> m_image;

    void Show(bool enabled);
};

// Ads play sound of their own, so a switch tells the ads hub to apply the new mute state. The hub
// sets this when it wakes; empty, the switches only change the game's own sound.
struct AdsSoundMute {
    static inline std::function<void()> apply;
};

// What the two switches share: the state read from a preference, missing meaning on.
class PreferenceToggle : public Component {
public:
    // Flips the state, applies it, stores it and shows the matching picture: one press does it all.
    void Toggle();
    // Flips the state and swaps the picture only.
    void ToggleSprite();
    bool isOn() const { return m_on; }

    void Start() override;

protected:
    explicit PreferenceToggle(const char* key) : key_(key) {}
    PreferenceToggle(const PreferenceToggle&) = default;
    virtual void Apply(bool on) = 0;

private:
    const char* key_;
    Ref<SpriteSwapper> m_spriteSwapper;
    bool m_on = true;

    void Show();
};

// Effects: the listener volume, which the music ignores.
class SoundButton : public PreferenceToggle {
public:
    SoundButton() : PreferenceToggle("sound_on") {}
    SoundButton(const SoundButton&) = default;

protected:
    void Apply(bool on) override;
};

// Music: the volume of the source on the scene's "BackgroundMusic".
class MusicButton : public PreferenceToggle {
public:
    MusicButton() : PreferenceToggle("music_on") {}
    MusicButton(const MusicButton&) = default;

protected:
    void Apply(bool on) override;
};
