// The game's sound effects and music, synthesised at start-up into clips named after the sound
// player's clip fields ("swap", "cookieBurst", "UIPopupWin", "combo_amazing", ...) plus the
// music loops "music_home", "music_map" and "music_play".
#pragma once

#include <string>
#include <vector>

namespace GameSounds {

// Makes every clip and registers it; a second call does nothing. Returns the number of clips.
int Generate();
const std::vector<std::string>& EffectNames();

}  // namespace GameSounds
