/*
 * Turns sprites and masks into draw commands for one camera's pass. Both kinds map a unit quad to
 * local units around the pivot, then through the object's transform to the screen. A renderer adds
 * its command with a sort key, while a mask adds a mask-writing command, optionally limited to a
 * range of sort positions.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Time.h"
#include "platform/render/SortingLayer.h"

#include <algorithm>

namespace {

// Maps quad space (0..1, v down from the picture's top) to the sprite's local units (y up)
// around its pivot; a flip mirrors through the pivot.
Affine2D SpriteQuad(const Sprite& s, float w, float h, bool flipX, bool flipY) {
    // With w = 2, h = 1 and a centred pivot, quad corner (0, 0) lands at (-1, 0.5) and (1, 1) at
    // (1, -0.5). The flip sign also multiplies the offset, which keeps the pivot in place.
    float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
    return Affine2D{sx * w, 0, 0, -sy * h, -sx * s.pivotX * w, sy * (1 - s.pivotY) * h};
}

}  // namespace

// Needs a sprite; both callers check for one first. Sliced mode takes `size` even when the sprite
// has no borders, and the picture is then simply stretched.
Affine2D SpriteRenderer::QuadToLocal() const {
    float w = drawMode == SpriteDrawMode::Sliced ? size.x : sprite->width();
    float h = drawMode == SpriteDrawMode::Sliced ? size.y : sprite->height();
    return SpriteQuad(*sprite, w, h, flipX, flipY);
}

Rect SpriteRenderer::bounds() const {
    // Without a sprite the result is an empty rectangle at the object's position.
    if (!sprite) return Rect(transform()->position().x, transform()->position().y, 0, 0);
    Affine2D m = transform()->LocalToWorld() * QuadToLocal();
    // All four corners are needed, because under rotation any of them may be the outermost.
    Vec2 c[4] = {m.Apply({0, 0}), m.Apply({1, 0}), m.Apply({0, 1}), m.Apply({1, 1})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void SpriteRenderer::Update() { fade_.Advance(Time::deltaTime()); }

void SpriteRenderer::CollectDraws(RenderPass& pass) {
    if (!pass.camera || !sprite || !sprite->texture || !isActiveAndEnabled()) return;
    if (pass.Culls(gameObject()->layer)) return;
    // A fully faded sprite adds no command at all.
    float alpha = color.a * fade_.value;
    if (alpha <= 0) return;

    const Transform* t = transform();
    DrawCommand cmd;
    // A plain pointer that does not keep the texture alive; the sprite must hold it for as long as
    // the command is used.
    cmd.texture = sprite->texture.get();
    cmd.source = sprite->rect;
    cmd.transform = pass.worldToScreen * t->LocalToWorld() * QuadToLocal();
    cmd.color = Color(color.r, color.g, color.b, alpha);
    cmd.mask = maskInteraction;
    if (drawMode == SpriteDrawMode::Sliced && sprite->sliced()) {
        cmd.sliced = true;
        cmd.borderLeft = sprite->borderLeft;
        cmd.borderRight = sprite->borderRight;
        cmd.borderTop = sprite->borderTop;
        cmd.borderBottom = sprite->borderBottom;
        // Screen pixels per texture pixel at this placement.
        float unitsPerTexel = 1.0f / sprite->pixelsPerUnit;
        // Measures one texel along the local x axis after all transforms. At 100 pixels per unit
        // and 72 screen pixels per unit this gives 0.72, so a 20-pixel border is 14.4 pixels wide
        // on screen. Vertical scale has no influence.
        Vec2 axis = (pass.worldToScreen * t->LocalToWorld()).ApplyVector({unitsPerTexel, 0});
        cmd.borderScale = axis.magnitude();
    }
    SortKey key;
    key.layer = SortingLayer::Index(sortingLayerName);
    key.order = sortingOrder;
    // Depth is relative to the camera, so moving both along z leaves it unchanged.
    key.depth = t->position().z - pass.cameraZ;
    key.sequence = renderSequence();
    pass.Add(key, cmd);
}

void SpriteMask::CollectDraws(RenderPass& pass) {
    if (!pass.camera || !sprite || !sprite->texture || !isActiveAndEnabled()) return;
    if (pass.Culls(gameObject()->layer)) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::MaskWrite;
    cmd.texture = sprite->texture.get();
    cmd.source = sprite->rect;
    // Masks have no flip or sliced mode, so the quad uses the sprite's natural size.
    cmd.transform = pass.worldToScreen * transform()->LocalToWorld() * SpriteQuad(*sprite, sprite->width(), sprite->height(), false, false);
    cmd.alphaCutoff = alphaCutoff;
    // Without a custom range the mask is added with no sort limits, and the four range fields are
    // ignored.
    if (!isCustomRangeActive) {
        pass.AddMask(cmd);
        return;
    }
    MaskRange range;
    range.backLayer = SortingLayer::Index(backSortingLayerName);
    range.backOrder = backSortingOrder;
    range.frontLayer = SortingLayer::Index(frontSortingLayerName);
    range.frontOrder = frontSortingOrder;
    pass.AddMask(cmd, range);
}
