#include "data/InitialPlayerPrefs.h"

#include "platform/sys/Prefs.h"

void InitialPlayerPrefs::Awake() {
    // A stored 0 is the player's choice and stays.
    for (const char* key : {"music_on", "sound_on"}) {
        if (Prefs::HasKey(key)) continue;
        Prefs::SetInt(key, 1);
        Prefs::Save();
    }
}
