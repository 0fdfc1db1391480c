/*
 * Feeds skeleton data to an animation state, registers with the animation driver while the
 * component is enabled, and draws one plain sprite over the rectangle whichever animation is
 * playing.
 */
#include "platform/ui/SkeletonGraphic.h"

#include "platform/ui/RectTransform.h"

std::string SkeletonGraphic::CurrentAnimationName() const {
    auto e = state_.GetCurrent(0);
    return e ? e->animationName : std::string();
}

void SkeletonGraphic::Awake() { state_.SetData(skeletonData); }

void SkeletonGraphic::Start() {
    // Data assigned after Awake is picked up here; unchanged data is not set again.
    if (state_.data() != skeletonData.get()) state_.SetData(skeletonData);
    // An animation already on track 0 wins over the starting one.
    if (!startingAnimation.empty() && !state_.GetCurrent(0)) state_.SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonGraphic::OnEnable() { AnimationDriver::Register(this); }
void SkeletonGraphic::OnDisable() { AnimationDriver::Unregister(this); }

void SkeletonGraphic::Draw(const UIDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    Color c = drawColor();
    if (!rt || !sprite || !sprite->texture || c.a <= 0) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    DrawCommand cmd;
    cmd.texture = sprite->texture.get();
    cmd.source = sprite->rect;
    cmd.transform = QuadToScreen(r, ctx.worldToScreen);
    cmd.color = c;
    ctx.Add(cmd);
}
