/*
 * Turns an image's sprite, type and fill settings into one draw command, or none when nothing
 * would show. Draw fits the rectangle through DrawRect, then picks a solid quad or a textured one
 * with fill or nine-slice data. pixelsPerUnitScale ties sprite pixels to canvas units for both the
 * preferred size and the borders.
 */
#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace {
const Texture* WhiteTexture() {
    static Texture white(2, 2, Color::white());
    return &white;
}
}  // namespace

void Image::SetFillAmount(float value) { fillAmount_ = Mathf::Clamp01(std::isnan(value) ? 0.0f : value); }

float Image::pixelsPerUnitScale() const {
    float reference = 100;
    if (Canvas* c = canvas())
        if (CanvasScaler* s = c->rootCanvas()->GetComponent<CanvasScaler>()) reference = s->referencePixelsPerUnit;
    // A sprite at 200 pixels per unit against a reference of 100 gives 0.5, so 64 pixels take 32
    // units; the fallback to 100 avoids dividing by zero.
    float ppu = sprite && sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
    return reference / ppu;
}

float Image::preferredWidth() const { return sprite ? sprite->rect.width * pixelsPerUnitScale() : -1; }
float Image::preferredHeight() const { return sprite ? sprite->rect.height * pixelsPerUnitScale() : -1; }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = Vec2{preferredWidth(), preferredHeight()};
}

Rect Image::DrawRect(const Rect& r) const {
    if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 || type == Type::Sliced) return r;
    float aspect = static_cast<float>(sprite->rect.width) / sprite->rect.height;
    if (r.height <= 0) return r;
    float w = r.width, h = r.height;
    // A 200 by 100 rectangle is too wide for a square sprite, so w becomes 100 and the result sits
    // 50 units in, centred.
    if (w / h > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    return Rect{r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

void Image::Draw(const UIDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = drawColor();
    if (c.a <= 0) return;
    Rect r = DrawRect(rt->rect());
    if (r.width <= 0 || r.height <= 0) return;
    if (type == Type::Filled && fillAmount_ <= 0) return;
    Affine2D quad = QuadToScreen(r, ctx.worldToScreen);
    const Texture* tex = sprite && sprite->texture ? sprite->texture.get() : nullptr;
    // A full fill counts as unfilled, so without a texture it can take the solid path; a partial
    // one goes through the textured path, on the white texture if need be.
    bool filled = type == Type::Filled && fillAmount_ < 1;
    if (!tex && !filled) {
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Solid;
        cmd.transform = quad;
        cmd.color = c;
        ctx.Add(cmd);
        return;
    }
    DrawCommand cmd;
    cmd.texture = tex ? tex : WhiteTexture();
    if (tex) cmd.source = sprite->rect;
    cmd.transform = quad;
    cmd.color = c;
    cmd.nearest = sampleNearest;
    if (filled) {
        cmd.fillMethod = fillMethod;
        cmd.fillAmount = fillAmount_;
        cmd.fillOrigin = fillOrigin;
        cmd.fillClockwise = fillClockwise;
    }
    // The determinant over the area is the squared screen scale: a 100 by 50 rectangle shown at
    // 150 by 75 pixels gives 11250 / 5000 = 2.25, hence 1.5, and a 10-pixel border at one unit per
    // pixel spans 15. The absolute value covers a mirrored quad.
    if (type == Type::Sliced && tex && sprite->sliced()) {
        // Border pixels keep their size in canvas units whatever the rectangle's size.
        float screenPerLocal = std::sqrt(std::fabs(quad.a * quad.d - quad.b * quad.c) / (r.width * r.height));
        cmd.sliced = true;
        cmd.borderLeft = sprite->borderLeft;
        cmd.borderBottom = sprite->borderBottom;
        cmd.borderRight = sprite->borderRight;
        cmd.borderTop = sprite->borderTop;
        cmd.borderScale = pixelsPerUnitScale() * screenPerLocal;
    }
    ctx.Add(cmd);
}
