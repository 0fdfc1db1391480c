// Moves every enabled animation component on once per frame, in the engine's animate phase
// (after updates and tweens, before late update), with game seconds.
#pragma once

#include "platform/core/Component.h"

class Animated {
public:
    virtual ~Animated() = default;
    virtual void Animate(float deltaTime) = 0;
};

class AnimationDriver {
public:
    // Components call these from OnEnable and OnDisable.
    static void Register(Component* c);
    static void Unregister(Component* c);
    static int registeredCount();
};
