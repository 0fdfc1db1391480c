/*
 * Draws the rectangle as a single quad, textured when a texture is set and in plain colour
 * otherwise; a fully transparent colour or an empty rectangle adds no command.
 */
#include "platform/ui/RawImage.h"

#include "platform/ui/RectTransform.h"

void RawImage::Draw(const UIDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    Color c = drawColor();
    if (!rt || c.a <= 0) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    DrawCommand cmd;
    cmd.transform = QuadToScreen(r, ctx.worldToScreen);
    cmd.color = c;
    if (texture) {
        cmd.texture = texture.get();
    } else {
        cmd.kind = DrawCommand::Kind::Solid;
    }
    ctx.Add(cmd);
}
