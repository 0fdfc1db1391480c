// The pooled effect spawner: effects are copies of templates registered under resource paths.
// Spawn hands out an active copy at a position, reusing one that has finished; a copy goes back
// to the pool by itself when its particle systems have stopped and emptied.
#pragma once

#include "platform/core/Math.h"

#include <string>
#include <string_view>

class GameObject;

class EffectPool {
public:
    // An active copy, placed at the world position; nothing (one log line per path) when the
    // template is missing.
    static GameObject* Spawn(std::string_view path, Vec3 position, GameObject* parent = nullptr);
    // Hides the copy and keeps it for the next Spawn of its path.
    static void Return(GameObject* instance);

    // Copies made for the path so far, and how many of them wait in the pool now.
    static int createdCount(std::string_view path);
    static int pooledCount(std::string_view path);
    // Forgets every pooled copy (they are not destroyed: the scene owns them).
    static void Clear();
};
