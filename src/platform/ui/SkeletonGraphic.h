// The skeletal-animation stand-in on a canvas (combo praise, stars, the map's new level): named
// animations with their lengths on tracks, drawn as the element's sprite. What the game relies on
// is which animation plays, for how long, and when it completes.
#pragma once

#include "platform/anim/AnimationDriver.h"
#include "platform/anim/AnimationState.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

#include <memory>
#include <string>

class SkeletonGraphic : public Graphic, public Animated {
public:
    SkeletonGraphic() { raycastTarget = false; }

    std::shared_ptr<const SkeletonData> skeletonData;
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1;
    std::shared_ptr<Sprite> sprite;  // what stands in for the skeleton's drawing

    AnimationState& state() { return state_; }
    const AnimationState& state() const { return state_; }
    std::string CurrentAnimationName() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Animate(float deltaTime) override { state_.Update(deltaTime * timeScale); }
    void Draw(const UIDrawContext& ctx) override;

private:
    AnimationState state_;
};
