/*
 * Finds the skeleton component on the object and passes animation requests to its track 0. The
 * lookup happens at start, or earlier if a request comes first, and requests on an object without
 * a skeleton are dropped.
 */
#include "screens/SkeletonActionPlayer.h"

#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/ui/SkeletonGraphic.h"

void SkeletonActionPlayer::Start() { TakeSkeleton(); }

void SkeletonActionPlayer::TakeSkeleton() {
    skeletonGraphic_ = GetComponent<SkeletonGraphic>();
    skeletonAnimation_ = GetComponent<SkeletonAnimation>();
}

AnimationState* SkeletonActionPlayer::animationState() {
    // Asked before its first frame (the board praises in the frame the scene starts), take it now.
    if (!skeletonGraphic_ && !skeletonAnimation_) TakeSkeleton();
    // The canvas skeleton wins if the object has both kinds.
    if (skeletonGraphic_) return &skeletonGraphic_->state();
    if (skeletonAnimation_) return &skeletonAnimation_->state();
    return nullptr;
}

void SkeletonActionPlayer::SetOnTrack0(const std::string& name, bool loop) {
    if (AnimationState* state = animationState()) state->SetAnimation(0, name, loop);
}

void SkeletonActionPlayer::QueueOnTrack0(const std::string& name, bool loop) {
    // Adds behind what the track already holds instead of replacing it, so callers set first and
    // queue second.
    if (AnimationState* state = animationState()) state->AddAnimation(0, name, loop, 0);
}
