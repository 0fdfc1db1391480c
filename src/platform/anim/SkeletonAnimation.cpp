/*
 * Passes scaled game time to the animation tracks while the component is enabled, and begins the
 * starting animation.
 */
#include "platform/anim/SkeletonAnimation.h"


std::string SkeletonAnimation::CurrentAnimationName() const {
    auto e = state_.GetCurrent(0);
    return e ? e->animationName : std::string();
}

void SkeletonAnimation::Awake() { state_.SetData(skeletonData); }

void SkeletonAnimation::Start() {
    // The data may have been assigned after Awake, and names are looked up in it next.
    if (state_.data() != skeletonData.get()) state_.SetData(skeletonData);
    if (!startingAnimation.empty() && !state_.GetCurrent(0)) state_.SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::OnEnable() { AnimationDriver::Register(this); }
void SkeletonAnimation::OnDisable() { AnimationDriver::Unregister(this); }
void SkeletonAnimation::Animate(float deltaTime) { state_.Update(deltaTime * timeScale); }
