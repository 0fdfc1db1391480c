// The game's sound effects and music, synthesised by code (once, at build time, into the pack
// "Sound/Sounds.sounds" of the build's generated folder) into clips named after the sound
// player's clip fields ("swap", "cookieBurst", "UIPopupWin", "combo_amazing", ...) plus the
// music loops "music_home", "music_map" and "music_play".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class AudioManager;

namespace GameSounds {

inline constexpr const char* kPackPath = "Sound/Sounds.sounds";

// Makes every clip in-process and registers it; a second call does nothing. Returns the number of clips.
int Generate();
// Registers the clips from the build's pack, the music loops to be read from it only while one
// plays; makes them in-process, with a warning, when the pack is missing or unusable. Returns the
// number of clips.
int Load();
// Makes every clip and writes the pack into `generatedFolder`; false, with the reason, on failure.
bool WritePack(const std::filesystem::path& generatedFolder, std::string& error);
const std::vector<std::string>& EffectNames();
const std::vector<std::string>& MusicNames();

}  // namespace GameSounds

// Puts the generated clips into the sound player's clip fields of the same names; a field whose
// clip was not generated stays empty and plays nothing. Returns the number of fields filled.
int BindGameSounds(AudioManager& audio);
