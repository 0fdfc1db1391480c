/*
 * Wraps a whole texture in a sprite, using 100 pixels per unit when the given scale is zero or
 * less.
 */
#include "platform/render/Sprite.h"

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit, float pivotX,
                                       float pivotY) {
    auto s = std::make_shared<Sprite>();
    if (texture) {
        s->rect = RectInt(0, 0, texture->width(), texture->height());
        s->name = texture->name;
    }
    // Moved only after the reads above, since the move empties `texture`.
    s->texture = std::move(texture);
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->pivotX = pivotX;
    s->pivotY = pivotY;
    return s;
}
