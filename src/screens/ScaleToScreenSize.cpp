#include "screens/ScaleToScreenSize.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"

// The camera's own rectangle, not the whole screen: under a notch the view is shorter, hence
// relatively wider, and a picture fitted to the screen would leave bands at the sides.
Vec2 ScaleToScreenSize::ViewScale(const Sprite& sprite, float margin) {
    Camera* camera = Camera::main();
    const float s = camera ? camera->orthographicSize : 0;
    const float W = camera ? static_cast<float>(camera->pixelWidth()) : static_cast<float>(Screen::width());
    const float H = camera ? static_cast<float>(camera->pixelHeight()) : static_cast<float>(Screen::height());
    const float w = sprite.width(), h = sprite.height();
    if (w <= 0 || h <= 0 || H <= 0) return Vec2{1, 1};
    return Vec2{(2 * s / H * W) / w + margin, 2 * s / h + margin};
}

void ScaleToScreenSize::Start() {
    auto* renderer = GetComponent<SpriteRenderer>();
    if (!renderer) return;
    // A cosmetic draw: the background must not change the level's pieces for a given seed.
    if (!bg.empty())
        renderer->sprite = Sprites::Pick(bg, bgNames, static_cast<size_t>(Random::Cosmetic().Range(0, static_cast<int>(bg.size()))));
    Vec3& scale = transform()->localScale;
    scale.x = scale.y = 1;
    if (!renderer->sprite) return;
    const Vec2 fit = ViewScale(*renderer->sprite, 0.05f);
    scale.x = fit.x;
    scale.y = fit.y;
}
