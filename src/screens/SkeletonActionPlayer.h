// Shared base of the players of named skeletal animations (combo praise, win stars, the map's new
// level): they take the skeleton on their own object when they start, a canvas one or a world one,
// and set or queue animations on its track 0.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AnimationState;
class SkeletonAnimation;
class SkeletonGraphic;
class TrackEntry;

class SkeletonActionPlayer : public Component {
public:
    void Start() override;

    // The animation state of the skeleton found at start; nullptr when the object has none.
    AnimationState* animationState();

protected:
    void SetOnTrack0(const std::string& name, bool loop);
    void QueueOnTrack0(const std::string& name, bool loop);

private:
    void TakeSkeleton();
    Ref<SkeletonGraphic> skeletonGraphic_;
    Ref<SkeletonAnimation> skeletonAnimation_;
};
