// The software rasteriser: executes draw commands into an RGBA frame with premultiplied alpha
// blending, an optional mask buffer and a clip rectangle. Unrotated pictures take a fast path
// (resampled once per size, then copied row by row over their opaque spans); rotated ones are
// sampled per pixel in 16.16 fixed point.
#pragma once

#include "platform/render/DrawCommand.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <vector>

class Rasterizer {
public:
    explicit Rasterizer(Texture& target);

    Texture& target() { return target_; }
    int width() const { return target_.width(); }
    int height() const { return target_.height(); }

    // Clip in screen pixels for everything drawn until the next call.
    void SetClip(const RectInt& screenClip);
    void ResetClip();
    const RectInt& clip() const { return clip_; }
    // Pixels outside `limit` are left alone, and those inside come out exactly as when drawn
    // without a limit: the renderer redraws only the changed part of a frame with it.
    void SetLimit(const RectInt& limit);
    void ResetLimit();
    const RectInt& limit() const { return limit_; }

    void Clear(Color c);                       // the whole frame
    void ClearRect(const RectInt& screen, Color c);
    void ClearMask(const RectInt& screen);
    std::uint8_t MaskAt(int x, int y) const;

    void Draw(const DrawCommand& cmd);

private:
    RectInt DeviceClip(const DrawCommand& cmd) const;
    // `dclip` is where the command may draw; `lim` is that within the limit. Only the pixel
    // writes look at `lim`, so the geometry never depends on the limit.
    void DrawAxisAligned(const DrawCommand& cmd, const RectInt& source, const Affine2D& m, const RectInt& dclip,
                         const RectInt& lim);
    void DrawSliced(const DrawCommand& cmd, const RectInt& source, const RectInt& dclip);
    void DrawTransformed(const DrawCommand& cmd, const RectInt& source, const Affine2D& m, const RectInt& dclip,
                         const RectInt& lim);
    void BlitCopy(const Texture& tex, int sx0, int sy0, int w, int h, int dx0, int dy0, bool flipX, bool flipY,
                  std::uint32_t tint, const DrawCommand& cmd, const RectInt& dclip, bool oneRow = false);
    // Draws `source` of `tex` stretched to w x h at (dx0, dy0): a region of one colour is drawn
    // from a single row of it (what its resampled copy would hold on every row) and keeps no copy.
    void BlitStretched(const Texture& tex, const RectInt& source, int w, int h, int dx0, int dy0, bool flipX,
                       bool flipY, std::uint32_t tint, const DrawCommand& cmd, const RectInt& dclip);
    void FillSolid(const RectInt& device, std::uint32_t color, MaskInteraction mask, std::uint8_t bits);

    Texture& target_;
    std::vector<std::uint8_t> mask_;
    RectInt clip_;  // screen pixels
    RectInt limit_;
};
