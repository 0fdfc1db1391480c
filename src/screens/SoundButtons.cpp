/*
 * Keeps the two switches in step with their stored preferences. Start reads the flag and shows it
 * without touching the volume; Toggle flips it, lets the subclass set its volume through Apply,
 * stores it and redraws through the SpriteSwapper.
 */
#include "screens/SoundButtons.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/sys/Prefs.h"
#include "platform/ui/Image.h"

void SpriteSwapper::Awake() { m_image = GetComponent<Image>(); }

void SpriteSwapper::Show(bool enabled) {
    m_swapped = enabled;
    if (m_image) m_image->sprite = enabled ? enabledSprite : disabledSprite;
}

void SpriteSwapper::SetOn() { Show(true); }
void SpriteSwapper::SetOff() { Show(false); }
void SpriteSwapper::SwapSprite() { Show(!m_swapped); }

void PreferenceToggle::Start() {
    m_spriteSwapper = GetComponent<SpriteSwapper>();
    // Exactly 1 means on; any other stored number reads as off.
    m_on = Prefs::GetInt(key_, 1) == 1;
    Show();
}

void PreferenceToggle::Show() {
    if (!m_spriteSwapper) return;
    if (m_on)
        m_spriteSwapper->SetOn();
    else
        m_spriteSwapper->SetOff();
}

void PreferenceToggle::Toggle() {
    m_on = !m_on;
    Apply(m_on);
    Prefs::SetInt(key_, m_on ? 1 : 0);
    Prefs::Save();
    // The callback is passed no state, so it runs once the new flag is both applied and stored.
    if (AdsSoundMute::apply) AdsSoundMute::apply();
    Show();
}

void PreferenceToggle::ToggleSprite() {
    // Nothing is applied or stored here, so the next Start goes back to the saved state.
    m_on = !m_on;
    if (m_spriteSwapper) m_spriteSwapper->SwapSprite();
}

void SoundButton::Apply(bool on) { AudioListener::SetVolume(on ? 1.0f : 0.0f); }

void MusicButton::Apply(bool on) {
    GameObject* music = GameObject::Find("BackgroundMusic");
    AudioSource* source = music ? music->GetComponent<AudioSource>() : nullptr;
    if (source) source->SetVolume(on ? 1.0f : 0.0f);
}
