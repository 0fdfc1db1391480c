/*
 * Maps levels to worlds by arithmetic on blocks of 500 and matches scene names against Configure's
 * world names.
 */
#include "screens/MapWorlds.h"

#include <algorithm>

#include "data/Configure.h"

namespace MapWorlds {

int WorldPosition(int level) {
    if (level <= 0) return level;
    // Counting from 0 keeps the last level in its block: 500 gives 499 + 1 = 500, and 501 gives 1.
    return (level - 1) % kLevelsPerWorld + 1;
}

const std::string& SceneOfWorld(int world) {
    static const std::string* names[kWorldCount] = {&Configure::WORLD_1, &Configure::WORLD_2, &Configure::WORLD_3,
                                                    &Configure::WORLD_4, &Configure::WORLD_5, &Configure::WORLD_6,
                                                    &Configure::WORLD_7, &Configure::WORLD_8};
    return *names[std::clamp(world, 1, kWorldCount) - 1];
}

int WorldOfScene(std::string_view sceneName) {
    for (int w = 1; w <= kWorldCount; ++w)
        if (sceneName == SceneOfWorld(w)) return w;
    return 0;
}

// Level 501 gives world 2; 4001 would give 9 and is held at 8.
int WorldOfLevel(int level) { return std::clamp((level - 1) / kLevelsPerWorld + 1, 1, kWorldCount); }

}  // namespace MapWorlds
