/*
 * Once, at start, takes the x and y scale ViewScale gives for the sprite and leaves z alone;
 * without a renderer or sprite nothing changes.
 */
#include "screens/BGHelpScale.h"

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "screens/ScaleToScreenSize.h"

void BGHelpScale::Start() {
    auto* renderer = GetComponent<SpriteRenderer>();
    if (!renderer || !renderer->sprite) return;
    const Vec2 fit = ScaleToScreenSize::ViewScale(*renderer->sprite, 0);
    transform()->localScale.x = fit.x;
    transform()->localScale.y = fit.y;
}
