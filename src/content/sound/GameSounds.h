// The game's sound effects and music, synthesised at start-up into clips named after the sound
// player's clip fields ("swap", "cookieBurst", "UIPopupWin", "combo_amazing", ...) plus the
// music loops "music_home", "music_map" and "music_play".
#pragma once

#include <string>
#include <vector>

class AudioManager;

namespace GameSounds {

// Makes every clip and registers it; a second call does nothing. Returns the number of clips.
int Generate();
const std::vector<std::string>& EffectNames();

}  // namespace GameSounds

// Puts the generated clips into the sound player's clip fields of the same names; a field whose
// clip was not generated stays empty and plays nothing. Returns the number of fields filled.
int BindGameSounds(AudioManager& audio);
