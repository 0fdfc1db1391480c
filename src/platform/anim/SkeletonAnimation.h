// The skeletal-animation stand-in on a world object: named animations with their lengths played
// on tracks. What it shows is the object's own sprite; what the game relies on is which
// animation plays, for how long, and when it completes.
#pragma once

#include "platform/anim/AnimationDriver.h"
#include "platform/anim/AnimationState.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>

class SkeletonAnimation : public Component, public Animated {
public:
    std::shared_ptr<const SkeletonData> skeletonData;
    // Played on track 0 when the component starts, when set.
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1;

    AnimationState& state() { return state_; }
    const AnimationState& state() const { return state_; }

    // Name of what track 0 plays now, "" when nothing.
    std::string CurrentAnimationName() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Animate(float deltaTime) override;

private:
    AnimationState state_;
};
