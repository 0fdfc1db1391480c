// Draws a sprite at its object's transform through every camera whose culling mask holds the
// object's layer. The sprite's pivot sits at the object's position; one world unit is
// `pixelsPerUnit` texture pixels.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawCommand.h"
#include "platform/render/OpacityFade.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <string>

enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer : public Component, public Renderable {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    MaskInteraction maskInteraction = MaskInteraction::None;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};  // world units, for sliced drawing

    // Multiplies the colour's alpha; CrossFadeAlpha animates it in game time.
    float opacity() const { return fade_.value; }
    void SetOpacity(float value) { fade_.Set(value); }
    void CrossFadeAlpha(float target, float duration) { fade_.CrossFade(target, duration); }

    // World-space bounds of the drawn quad.
    Rect bounds() const;

    void Update() override;
    void CollectDraws(RenderPass& pass) override;

private:
    Affine2D QuadToLocal() const;
    OpacityFade fade_;
};

// Confines the sprites that interact with masks: where any mask seen by the camera covers a
// pixel (its sprite's alpha above the cutoff), "visible inside" sprites draw and "visible
// outside" sprites do not.
class SpriteMask : public Component, public Renderable {
public:
    std::shared_ptr<Sprite> sprite;
    float alphaCutoff = 0.2f;
    // With a custom range the mask confines only sprites sorted above the back and up to the
    // front (layer, then order).
    bool isCustomRangeActive = false;
    std::string frontSortingLayerName = "Default";
    int frontSortingOrder = 0;
    std::string backSortingLayerName = "Default";
    int backSortingOrder = 0;

    void CollectDraws(RenderPass& pass) override;
};
