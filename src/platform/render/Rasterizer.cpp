/*
 * Executes draw commands in software, blending premultiplied pixels into the target texture and
 * keeping a mask byte per pixel beside it. Draw rejects what cannot show, works out the clip and
 * sends each command down one of several routes: solid fill, nine-slice, row blits for upright
 * pictures, or inverse-mapped sampling for turned ones and radial fills. Upright pictures that are
 * too large to resample whole, and masks with transparent parts, also end in the sampling route.
 * Clip and limit are both cut to the frame before any pixel is touched, and the inner loops rely
 * on that instead of testing frame bounds.
 */
#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The per-pixel step of the turned-picture loop, kept inline in its row loops.
#if defined(__GNUC__)
#define SWEETGRID_INLINE __attribute__((always_inline))
#else
#define SWEETGRID_INLINE
#endif

namespace {

constexpr float kPi = 3.14159265358979f;

// dst*(255-a)/255 + src, both premultiplied, two channels per multiply.
inline std::uint32_t Over(std::uint32_t dst, std::uint32_t src) {
    // Both pixels must be premultiplied, with no channel above its alpha. Then the dimmed
    // destination is at most 255 - a and the source at most a, so the final plain addition cannot
    // carry into the next channel.
    std::uint32_t a = src >> 24;
    if (a == 255) return src;
    if (a == 0) return dst;
    std::uint32_t inv = 255 - a;
    std::uint32_t rb = (dst & 0x00ff00ffu) * inv;
    std::uint32_t ga = ((dst >> 8) & 0x00ff00ffu) * inv;
    // Divides by 255 with rounding inside each 16-bit lane: 128 * 255 = 32640, plus 128 and 127,
    // is 32895, and shifted by 8 gives 128. The green and alpha pair skips the shift because its
    // results already sit in the high bytes.
    rb = ((rb + 0x00800080u + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    ga = (ga + 0x00800080u + ((ga >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return src + (rb | ga);
}

// All four channels times k/255.
inline std::uint32_t Scale(std::uint32_t p, std::uint32_t k) {
    std::uint32_t rb = (p & 0x00ff00ffu) * k;
    std::uint32_t ga = ((p >> 8) & 0x00ff00ffu) * k;
    rb = ((rb + 0x00800080u + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    ga = (ga + 0x00800080u + ((ga >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return rb | ga;
}

// a + (b - a) * w / 256 on all four channels, w in 0..256.
inline std::uint32_t Lerp256(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    // The two weights add up to 256, so equal inputs come back unchanged: four texels of alpha 255
    // mix to exactly 255. The unblended copy of opaque middles depends on this. Other results are
    // cut down, so halfway from 0 to 255 gives 127.
    const std::uint32_t iw = 256 - w;
    std::uint32_t rb = (((a & 0x00ff00ffu) * iw + (b & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    std::uint32_t ga = (((a >> 8) & 0x00ff00ffu) * iw + ((b >> 8) & 0x00ff00ffu) * w) & 0xff00ff00u;
    return rb | ga;
}

// The bilinear mix of the four texels at r0[0], r0[1], r0[stride], r0[stride + 1] with weights
// wx, wy in 0..255: exactly Lerp256(Lerp256(p00, p10, wx), Lerp256(p01, p11, wx), wy), four
// channels at once where the processor has the lanes.
inline std::uint32_t Bilinear(const std::uint32_t* r0, int stride, std::uint32_t wx, std::uint32_t wy) {
#if defined(__SSE2__)
    // Each channel's a * (256 - w) + b * w is at most 255 * 256: it fits a 16-bit lane.
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
    // Each load takes 8 bytes, two neighbouring texels, so the texel to the right and the row
    // below must exist in the texture. Callers keep to samples where they do.
    const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0)), zero);
    const __m128i bot = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + stride)), zero);
    const __m128i w = _mm_set1_epi16(static_cast<short>(wx));
    const __m128i xw = _mm_unpacklo_epi64(_mm_sub_epi16(full, w), w);
    const __m128i t = _mm_mullo_epi16(top, xw), b = _mm_mullo_epi16(bot, xw);
    // Regroups the products so that one addition finishes both rows: the left texels of the top
    // and bottom row land in one register, the right texels in the other. Afterwards the low half
    // of m is the top mix and the high half the bottom mix.
    __m128i m = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(t, b), _mm_unpackhi_epi64(t, b)), 8);
    const __m128i v = _mm_set1_epi16(static_cast<short>(wy));
    m = _mm_mullo_epi16(m, _mm_unpacklo_epi64(_mm_sub_epi16(full, v), v));
    // Adds the high half onto the low half, which completes the vertical mix. Only the low four
    // lanes matter from here on.
    m = _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_si128(m, 8)), 8);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(m, m)));
#else
    return Lerp256(Lerp256(r0[0], r0[1], wx), Lerp256(r0[stride], r0[stride + 1], wx), wy);
#endif
}

inline std::uint32_t Mul8(std::uint32_t x, std::uint32_t y) {
    // Rounded x * y / 255, with 255 as the neutral factor: 255 * 100 + 128 = 25628, plus 100,
    // shifted by 8, is 100 again.
    std::uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// Channel-wise product of two premultiplied pixels (a tint colour over a texel).
inline std::uint32_t Modulate(std::uint32_t p, std::uint32_t t) {
    return Mul8(Pixel::R(p), Pixel::R(t)) | (Mul8(Pixel::G(p), Pixel::G(t)) << 8) |
           (Mul8(Pixel::B(p), Pixel::B(t)) << 16) | (Mul8(Pixel::A(p), Pixel::A(t)) << 24);
}

enum class TintMode { None, Uniform, Full };

// Sorts a premultiplied tint by the cheapest arithmetic that gives the right result. White at half
// alpha packs to 128 in all four channels, so one Scale is enough; a real colour needs a product
// per channel.
TintMode TintOf(std::uint32_t tint) {
    if (tint == 0xffffffffu) return TintMode::None;
    std::uint32_t a = Pixel::A(tint);
    if (Pixel::R(tint) == a && Pixel::G(tint) == a && Pixel::B(tint) == a) return TintMode::Uniform;
    return TintMode::Full;
}

template <TintMode T>
inline std::uint32_t ApplyTint(std::uint32_t p, std::uint32_t tint) {
    if constexpr (T == TintMode::None) return p;
    else if constexpr (T == TintMode::Uniform) return Scale(p, tint >> 24);
    else return Modulate(p, tint);
}

template <MaskInteraction M>
inline bool MaskPass(const std::uint8_t* mask, int i, std::uint8_t bits) {
    if constexpr (M == MaskInteraction::None) return true;
    else if constexpr (M == MaskInteraction::VisibleInsideMask) return (mask[i] & bits) != 0;
    else return (mask[i] & bits) == 0;
}

template <TintMode T, MaskInteraction M>
void BlendRow(std::uint32_t* d, const std::uint32_t* s, int step, int n, std::uint32_t tint, const std::uint8_t* mask,
              std::uint8_t bits) {
    // The source moves by step, which is -1 for a mirrored row, while destination and mask move
    // forward together. The mask pointer therefore has to start at the same column as d.
    for (int i = 0; i < n; ++i, s += step) {
        std::uint32_t p = *s;
        if ((p >> 24) == 0 || !MaskPass<M>(mask, i, bits)) continue;
        d[i] = Over(d[i], ApplyTint<T>(p, tint));
    }
}

using RowFn = void (*)(std::uint32_t*, const std::uint32_t*, int, int, std::uint32_t, const std::uint8_t*, std::uint8_t);

// Turns the run-time mask mode into a template argument. Together with PickRow this selects one of
// nine row loops once per blit, so the pixels themselves carry no mode tests.
template <TintMode T>
RowFn PickRowMask(MaskInteraction m) {
    switch (m) {
        case MaskInteraction::VisibleInsideMask: return &BlendRow<T, MaskInteraction::VisibleInsideMask>;
        case MaskInteraction::VisibleOutsideMask: return &BlendRow<T, MaskInteraction::VisibleOutsideMask>;
        default: return &BlendRow<T, MaskInteraction::None>;
    }
}

RowFn PickRow(TintMode t, MaskInteraction m) {
    switch (t) {
        case TintMode::None: return PickRowMask<TintMode::None>(m);
        case TintMode::Uniform: return PickRowMask<TintMode::Uniform>(m);
        default: return PickRowMask<TintMode::Full>(m);
    }
}

bool MaskOk(MaskInteraction m, std::uint8_t v, std::uint8_t bits) {
    // One shared bit is enough to count as inside, so a picture testing several bits shows where
    // at least one of those masks was written.
    v &= bits;
    return m == MaskInteraction::None || (m == MaskInteraction::VisibleInsideMask ? v != 0 : v == 0);
}

// Whether quad point (u, v) is inside the filled part of an image.
bool FillVisible(const DrawCommand& cmd, float u, float v) {
    float f = std::clamp(cmd.fillAmount, 0.0f, 1.0f);
    switch (cmd.fillMethod) {
        case FillMethod::None: return true;
        case FillMethod::Horizontal: return cmd.fillOrigin == 1 ? u >= 1 - f : u < f;
        // v runs down the picture, so filling from the top keeps small v and filling from the
        // bottom keeps large v: at 0.25 from the bottom, v from 0.75 on is visible.
        case FillMethod::Vertical: return cmd.fillOrigin == 1 ? v < f : v >= 1 - f;
        case FillMethod::Radial360: {
            if (f >= 1) return true;
            if (f <= 0) return false;
            static const float originAngle[4] = {-kPi / 2, 0, kPi / 2, kPi};
            float ao = originAngle[std::clamp(cmd.fillOrigin, 0, 3)];
            float ap = std::atan2(0.5f - v, u - 0.5f);  // v runs down
            // The angle travelled from the origin in the fill direction. Clockwise from the top,
            // the point (0.9, 0.1) lies at 45 degrees, so t is 90 - 45 = 45 degrees and a quarter
            // fill shows it.
            float t = cmd.fillClockwise ? ao - ap : ap - ao;
            t = std::fmod(t, 2 * kPi);
            // fmod keeps the sign, so points just behind the origin come out negative. Clockwise
            // from the top, (0.1, 0.1) gives -45 degrees, which becomes 315 and stays hidden until
            // the fill is nearly full.
            if (t < 0) t += 2 * kPi;
            return t < f * 2 * kPi;
        }
    }
    return true;
}

// A bilinear sample reads texels up to 1.42 texels from its point, plus the fixed-point drift
// along a row: the disc tests keep this much room.
constexpr float kDiscMargin = 2.0f;

struct RowSpan {
    int begin = 0, end = 0;
};

// The columns of a row whose sample point, P + A t and Q + B t (texels from the picture's
// centre, t the pixel centre's x), lies within `radius`: rounded outwards when `grow`, inwards
// otherwise.
RowSpan DiscSpan(float P, float Q, float A, float B, float radius, bool grow) {
    const float aa = A * A + B * B;
    if (aa < 1e-12f) {
        const bool in = P * P + Q * Q <= radius * radius;
        return in == grow ? RowSpan{std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2}
                          : RowSpan{};
    }
    // Solves |(P, Q) + (A, B) t| = radius as a quadratic in t. A negative discriminant means the
    // row's line misses the disc, which gives an empty span.
    const float bb = A * P + B * Q;
    const float disc = bb * bb - aa * (P * P + Q * Q - radius * radius);
    if (disc < 0) return {};
    const float root = std::sqrt(disc);
    // t is measured at pixel centres, so half a pixel comes off to get column numbers.
    const float t1 = (-bb - root) / aa - 0.5f, t2 = (-bb + root) / aa - 0.5f;
    // Far outside any frame: the caller's own span bounds it.
    auto toInt = [](float f) { return static_cast<int>(std::clamp(f, -1e8f, 1e8f)); };
    // Ends are exclusive. With crossings at 3.2 and 8.7, growing gives columns 2 to 10 and
    // shrinking gives 5 to 7, so rounding errors never put a soft pixel in the inner span or drop
    // one from the outer.
    if (grow) return {toInt(std::floor(t1)) - 1, toInt(std::ceil(t2)) + 2};
    return {toInt(std::ceil(t1)) + 1, toInt(std::floor(t2))};
}

// The opaque middle of a row: every sample reads four opaque texels inside the source.
template <TintMode T>
void CopyOpaqueRowT(std::uint32_t* d, int n, const std::uint32_t* base, int stride, int fx, int fy, int dfx, int dfy,
                    std::uint32_t tint, bool nearest) {
    // Adding 32768 undoes the half texel taken off when fx and fy were made: coordinate 3.7 is
    // stored as 3.2 and has to pick texel 3, which is what 3.2 + 0.5 rounded down gives.
    if (nearest) {
        for (int i = 0; i < n; ++i, fx += dfx, fy += dfy)
            d[i] = ApplyTint<T>(base[static_cast<std::ptrdiff_t>((fy + 32768) >> 16) * stride + ((fx + 32768) >> 16)], tint);
        return;
    }
    // Neither bounds nor alpha are tested here. The caller must pass only columns whose four
    // texels lie inside the texture and are opaque, with a tint of alpha 255; otherwise the
    // background would be overwritten instead of blended.
    for (int i = 0; i < n; ++i, fx += dfx, fy += dfy) {
        const std::uint32_t* r0 = base + static_cast<std::ptrdiff_t>(fy >> 16) * stride + (fx >> 16);
        d[i] = ApplyTint<T>(Bilinear(r0, stride, (fx >> 8) & 0xff, (fy >> 8) & 0xff), tint);
    }
}

void CopyOpaqueRow(std::uint32_t* d, int n, const std::uint32_t* base, int stride, int fx, int fy, int dfx, int dfy,
                   TintMode tm, std::uint32_t tint, bool nearest) {
    switch (tm) {
        case TintMode::None: CopyOpaqueRowT<TintMode::None>(d, n, base, stride, fx, fy, dfx, dfy, tint, nearest); break;
        case TintMode::Uniform:
            CopyOpaqueRowT<TintMode::Uniform>(d, n, base, stride, fx, fy, dfx, dfy, tint, nearest);
            break;
        default: CopyOpaqueRowT<TintMode::Full>(d, n, base, stride, fx, fy, dfx, dfy, tint, nearest); break;
    }
}

}  // namespace

// The mask gets one byte per target pixel, all unmarked, and later code finds its rows with
// width(). Clip and limit start as the whole frame.
Rasterizer::Rasterizer(Texture& target)
    : target_(target), mask_(static_cast<std::size_t>(target.width()) * target.height(), 0) {
    ResetClip();
    ResetLimit();
}

// The limit bounds which pixels may change in a partial redraw, apart from the clip that belongs
// to the drawing. ClearRect and ClearMask obey the limit but not the clip, and Clear obeys
// neither.
void Rasterizer::SetLimit(const RectInt& limit) { limit_ = RectInt::Intersect(limit, RectInt(0, 0, width(), height())); }

void Rasterizer::ResetLimit() { limit_ = RectInt(0, 0, width(), height()); }

void Rasterizer::SetClip(const RectInt& screenClip) {
    // Cutting to the frame here is what keeps later row pointers inside the target, even when the
    // requested clip reaches beyond it.
    clip_ = RectInt::Intersect(screenClip, RectInt(0, 0, width(), height()));
}

void Rasterizer::ResetClip() { clip_ = RectInt(0, 0, width(), height()); }

void Rasterizer::Clear(Color c) {
    // Straight fill: the frame is never blitted from, so its row spans need no update.
    std::fill(target_.pixels(), target_.pixels() + static_cast<std::size_t>(width()) * height(), Pixel::FromColor(c));
}

void Rasterizer::ClearRect(const RectInt& screen, Color c) {
    RectInt r = RectInt::Intersect(screen, limit_);
    std::uint32_t p = Pixel::FromColor(c);
    for (int y = r.y; y < r.yMax(); ++y) {
        std::uint32_t* row = target_.row(y);
        std::fill(row + r.x, row + r.xMax(), p);
    }
}

// Clears all mask bits in the area at once, including those of masks with bits of their own.
void Rasterizer::ClearMask(const RectInt& screen) {
    RectInt r = RectInt::Intersect(screen, limit_);
    for (int y = r.y; y < r.yMax(); ++y)
        std::memset(mask_.data() + static_cast<std::size_t>(y) * width() + r.x, 0, r.width);
}

std::uint8_t Rasterizer::MaskAt(int x, int y) const {
    // Positions outside the frame read as unmarked instead of reaching past the buffer.
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    return mask_[static_cast<std::size_t>(y) * width() + x];
}

RectInt Rasterizer::DeviceClip(const DrawCommand& cmd) const {
    // A command's own clip can only narrow the current one, never widen it.
    return cmd.clipped ? RectInt::Intersect(clip_, cmd.clip) : clip_;
}

void Rasterizer::Draw(const DrawCommand& cmd) {
    // A mask write leaves no colour behind, so a tint of alpha 0 does not stop it.
    if (cmd.kind != DrawCommand::Kind::MaskWrite && cmd.color.a <= 0.0f) return;
    if (cmd.kind != DrawCommand::Kind::Solid && (!cmd.texture || cmd.texture->width() == 0)) return;
    if (cmd.fillMethod != FillMethod::None && cmd.fillAmount <= 0.0f) return;

    // Two rectangles go on from here. dclip leaves out the redraw limit and fixes where sampling
    // starts; lim includes it and bounds what is written. Starting from lim instead would shift
    // rounding between a partial and a full redraw.
    RectInt dclip = DeviceClip(cmd);
    RectInt lim = RectInt::Intersect(dclip, limit_);
    if (lim.Empty()) return;

    // The bound also keeps the float-to-int conversions further down within the range where they
    // are defined.
    const Affine2D& m = cmd.transform;
    // A transform gone wrong (a zero scale divided, a runaway tween) draws nothing.
    for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty})
        if (!std::isfinite(f) || std::fabs(f) > 1e7f) return;

    RectInt source;
    if (cmd.texture) {
        RectInt full(0, 0, cmd.texture->width(), cmd.texture->height());
        // A source reaching past the texture is cut to it, and the remaining part is then
        // stretched over the whole quad.
        source = cmd.source.Empty() ? full : RectInt::Intersect(cmd.source, full);
        if (source.Empty()) return;
    }

    // A radial fill needs an angle test at each pixel, so it takes the sampling route even when
    // the quad is upright.
    const bool radial = cmd.fillMethod == FillMethod::Radial360;
    if (IsAxisAligned(m) && !radial) {
        // Linear fills of unrotated quads are a clip: the visible part is a sub-rectangle.
        if (cmd.fillMethod != FillMethod::None) {
            float f = std::clamp(cmd.fillAmount, 0.0f, 1.0f);
            float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
            if (cmd.fillMethod == FillMethod::Horizontal) {
                if (cmd.fillOrigin == 1) u0 = 1 - f; else u1 = f;
            } else {
                if (cmd.fillOrigin == 1) v1 = f; else v0 = 1 - f;  // v runs down: the bottom is v = 1
            }
            // The fill corners pass through the transform, so a mirrored picture is filled from
            // its own mirrored side. For a quad at y 200 with height 100, a quarter fill from the
            // bottom runs from v 0.75 to 1, which is rows 275 to 300.
            Vec2 pa = m.Apply({u0, v0}), pb = m.Apply({u1, v1});
            float xa = pa.x, ya = pa.y, xb = pb.x, yb = pb.y;
            RectInt fr = RectInt::Round(Rect(std::min(xa, xb), std::min(ya, yb), std::fabs(xb - xa), std::fabs(yb - ya)));
            dclip = RectInt::Intersect(dclip, fr);
            lim = RectInt::Intersect(lim, fr);
            if (lim.Empty()) return;
        }
        if (cmd.kind == DrawCommand::Kind::Solid) {
            // A negative scale puts the quad's origin at its right or bottom edge, so the smaller
            // of both ends is the corner.
            float x0 = std::min(m.tx, m.tx + m.a), y0 = std::min(m.ty, m.ty + m.d);
            RectInt r = RectInt::Round(Rect(x0, y0, std::fabs(m.a), std::fabs(m.d)));
            FillSolid(RectInt::Intersect(r, lim), Pixel::FromColor(cmd.color), cmd.mask, cmd.maskBits);
            return;
        }
        if (cmd.kind == DrawCommand::Kind::Picture && cmd.sliced) {
            DrawSliced(cmd, source, lim);
            return;
        }
        DrawAxisAligned(cmd, source, m, dclip, lim);
        return;
    }
    DrawTransformed(cmd, source, m, dclip, lim);
}

// The rectangle must already lie within clip and limit, as Draw makes sure; nothing below tests it
// again.
void Rasterizer::FillSolid(const RectInt& r, std::uint32_t color, MaskInteraction mask, std::uint8_t bits) {
    if (r.Empty() || Pixel::A(color) == 0) return;
    const bool opaque = Pixel::A(color) == 255;
    if (mask == MaskInteraction::None) {
        // A dimmed backdrop: colour plus the pixel times (255 - alpha), as Over does, but with
        // one alpha for the whole rectangle.
        const std::uint32_t inv = 255 - Pixel::A(color);
        for (int y = r.y; y < r.yMax(); ++y) {
            std::uint32_t* d = target_.row(y) + r.x;
            if (opaque) std::fill(d, d + r.width, color);
            else
                for (int i = 0; i < r.width; ++i) d[i] = color + Scale(d[i], inv);
        }
        return;
    }
    for (int y = r.y; y < r.yMax(); ++y) {
        std::uint32_t* d = target_.row(y);
        // The mask row starts at column 0 here, so pixel and mask share the index x.
        const std::uint8_t* mk = mask_.data() + static_cast<std::size_t>(y) * width();
        for (int x = r.x; x < r.xMax(); ++x) {
            if (!MaskOk(mask, mk[x], bits)) continue;
            d[x] = opaque ? color : Over(d[x], color);
        }
    }
}

void Rasterizer::DrawAxisAligned(const DrawCommand& cmd, const RectInt& source, const Affine2D& m,
                                 const RectInt& dclip, const RectInt& lim) {
    const bool flipX = m.a < 0;
    const bool flipY = m.d < 0;
    // Rounding both edges would make the size depend on the position: width 10.4 spans 0 to 10 at
    // x 0, but 0 to 11 at x 0.3. Rounding the width alone gives 10 in both places.
    float x0 = std::min(m.tx, m.tx + m.a), y0 = std::min(m.ty, m.ty + m.d);
    // Size rounded on its own, so a moving sprite keeps one size (and one resampled copy).
    RectInt dr(static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
               static_cast<int>(std::lround(std::fabs(m.a))), static_cast<int>(std::lround(std::fabs(m.d))));
    if (dr.Empty() || RectInt::Intersect(dr, lim).Empty()) return;

    // Huge upscales would make a huge resampled copy: sample those per pixel instead.
    const long long area = static_cast<long long>(dr.width) * dr.height;
    // Sides above 4096 pixels or an area of more than four frames take the sampling route, whose
    // cost depends on the visible part rather than on the full scaled size.
    if (dr.width > 4096 || dr.height > 4096 || area > 4LL * width() * height()) {
        DrawTransformed(cmd, source, m, dclip, lim);
        return;
    }
    const std::uint32_t tint = Pixel::FromColor(cmd.color);
    if (cmd.kind == DrawCommand::Kind::MaskWrite) {
        // Masks of opaque pictures (the board's cell squares) are plain rectangles.
        if (cmd.texture->opaque()) {
            RectInt r = RectInt::Intersect(dr, lim);
            for (int y = r.y; y < r.yMax(); ++y)
                for (std::uint8_t *p = mask_.data() + static_cast<std::size_t>(y) * width() + r.x, *e = p + r.width; p < e; ++p)
                    *p |= cmd.maskBits;
            return;
        }
        DrawTransformed(cmd, source, m, dclip, lim);
        return;
    }
    // Equal sizes need no resampling, so the texels are used as they are; mirroring is left to
    // BlitCopy.
    if (dr.width == source.width && dr.height == source.height) {
        BlitCopy(*cmd.texture, source.x, source.y, source.width, source.height, dr.x, dr.y, flipX, flipY, tint, cmd,
                 lim);
    } else {
        BlitStretched(*cmd.texture, source, dr.width, dr.height, dr.x, dr.y, flipX, flipY, tint, cmd, lim);
    }
}

void Rasterizer::BlitStretched(const Texture& tex, const RectInt& source, int w, int h, int dx0, int dy0, bool flipX,
                               bool flipY, std::uint32_t tint, const DrawCommand& cmd, const RectInt& dclip) {
    // A region of a single colour looks the same at any size, so one row of w pixels stands in for
    // the whole scaled picture. The last argument makes BlitCopy read that row for every line.
    if (auto flat = tex.UniformIn(source)) {
        Texture row(w, 1);
        std::fill(row.pixels(), row.pixels() + w, *flat);
        // Must follow the fill and come before the blit, because BlitCopy decides what to draw
        // from the row's spans and opacity.
        row.Changed();
        BlitCopy(row, 0, 0, w, h, dx0, dy0, flipX, flipY, tint, cmd, dclip, true);
        return;
    }
    // The scaled picture is exactly w by h and holds just the source region, so the blit starts at
    // its corner (0, 0).
    const Texture& s = tex.Scaled(source, w, h);
    BlitCopy(s, 0, 0, w, h, dx0, dy0, flipX, flipY, tint, cmd, dclip);
}

void Rasterizer::BlitCopy(const Texture& tex, int sx0, int sy0, int w, int h, int dx0, int dy0, bool flipX, bool flipY,
                          std::uint32_t tint, const DrawCommand& cmd, const RectInt& dclip, bool oneRow) {
    RowFn fn = PickRow(TintOf(tint), cmd.mask);
    // Opaque, untinted, unmasked (backgrounds): rows are plain copies.
    const bool copyRows = tex.opaque() && tint == 0xffffffffu && cmd.mask == MaskInteraction::None && !flipX;
    // Copying a run is only right when blending would give back the source itself, so a tint, a
    // mask test or a mirrored direction rules it out.
    const bool copyRuns = tint == 0xffffffffu && cmd.mask == MaskInteraction::None && !flipX;
    int yb = std::max(dy0, dclip.y), ye = std::min(dy0 + h, dclip.yMax());
    for (int dy = yb; dy < ye; ++dy) {
        int j = dy - dy0;
        // Vertical mirroring just reads the rows from the bottom up: device row 0 takes source row
        // h - 1.
        int sy = oneRow ? sy0 : flipY ? sy0 + h - 1 - j : sy0 + j;
        // Opaque span of this source row, in local columns 0..w.
        int lb = std::max(tex.spanBegin(sy), sx0) - sx0;
        int le = std::min(tex.spanEnd(sy), sx0 + w) - sx0;
        if (lb >= le) continue;
        // A mirrored span swaps its ends: in a picture 10 wide, source columns 2 to 4 (lb 2, le 5)
        // appear at device columns 5 to 7 (ib 5, ie 8).
        int ib = flipX ? w - le : lb, ie = flipX ? w - lb : le;  // device columns, local
        ib = std::max(ib, dclip.x - dx0);
        ie = std::min(ie, dclip.xMax() - dx0);
        if (ib >= ie) continue;
        const std::uint32_t* srow = tex.row(sy);
        // When mirrored, the first device column reads the span's last texel: with w 10 and ib 5
        // that is column 10 - 1 - 5 = 4, and the row function then walks backwards. ib is already
        // clipped here, so clipping on the left skips the right texels.
        const std::uint32_t* s = flipX ? srow + sx0 + (w - 1 - ib) : srow + sx0 + ib;
        std::uint32_t* d = target_.row(dy) + dx0 + ib;
        if (copyRows) {
            std::memcpy(d, s, static_cast<std::size_t>(ie - ib) * sizeof(std::uint32_t));
            continue;
        }
        const std::uint8_t* mk = mask_.data() + static_cast<std::size_t>(dy) * width() + dx0 + ib;
        if (copyRuns) {
            // The row's fully opaque run is copied, its soft ends blended.
            int ob = std::clamp(tex.opaqueBegin(sy) - sx0, ib, ie), oe = std::clamp(tex.opaqueEnd(sy) - sx0, ob, ie);
            // Runs of 8 pixels or fewer fall through to the single blend call below. The pixels
            // are the same either way, since Over returns the source unchanged at alpha 255.
            if (oe - ob > 8) {
                fn(d, s, 1, ob - ib, tint, mk, cmd.maskBits);
                std::memcpy(d + (ob - ib), s + (ob - ib), static_cast<std::size_t>(oe - ob) * sizeof(std::uint32_t));
                fn(d + (oe - ib), s + (oe - ib), 1, ie - oe, tint, mk + (oe - ib), cmd.maskBits);
                continue;
            }
        }
        fn(d, s, flipX ? -1 : 1, ie - ib, tint, mk, cmd.maskBits);
    }
}

void Rasterizer::DrawSliced(const DrawCommand& cmd, const RectInt& source, const RectInt& dclip) {
    const Affine2D& m = cmd.transform;
    float x0 = std::min(m.tx, m.tx + m.a), y0 = std::min(m.ty, m.ty + m.d);
    RectInt dr = RectInt::Round(Rect(x0, y0, std::fabs(m.a), std::fabs(m.d)));
    if (dr.Empty()) return;

    // Left and top are served first and the opposite border gets what remains: on a source 20
    // wide, borders of 15 and 10 become 15 and 5. The middle is then 0 wide and is skipped in the
    // loop.
    int bl = std::clamp(static_cast<int>(cmd.borderLeft), 0, source.width);
    int br = std::clamp(static_cast<int>(cmd.borderRight), 0, source.width - bl);
    int bt = std::clamp(static_cast<int>(cmd.borderTop), 0, source.height);
    int bb = std::clamp(static_cast<int>(cmd.borderBottom), 0, source.height - bt);
    float L = bl * cmd.borderScale, R = br * cmd.borderScale, T = bt * cmd.borderScale, B = bb * cmd.borderScale;
    // Borders wider than the rectangle shrink together.
    if (L + R > dr.width && L + R > 0) { float k = dr.width / (L + R); L *= k; R *= k; }
    // Both borders shrink by one factor and keep their proportion: 30 and 30 in a height of 40
    // become 20 and 20, which leaves no middle.
    if (T + B > dr.height && T + B > 0) { float k = dr.height / (T + B); T *= k; B *= k; }
    // Four cuts per axis bound three pieces. Neighbours use the same cut, so no gap opens between
    // them, and each border is rounded from its own outer edge.
    int dxs[4] = {dr.x, dr.x + static_cast<int>(std::lround(L)), dr.xMax() - static_cast<int>(std::lround(R)), dr.xMax()};
    int dys[4] = {dr.y, dr.y + static_cast<int>(std::lround(T)), dr.yMax() - static_cast<int>(std::lround(B)), dr.yMax()};
    int sxs[4] = {source.x, source.x + bl, source.xMax() - br, source.xMax()};
    int sys[4] = {source.y, source.y + bt, source.yMax() - bb, source.yMax()};
    const std::uint32_t tint = Pixel::FromColor(cmd.color);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            int dw = dxs[i + 1] - dxs[i], dh = dys[j + 1] - dys[j];
            int sw = sxs[i + 1] - sxs[i], sh = sys[j + 1] - sys[j];
            // Drops pieces without size: absent borders, a middle used up by its borders, or cuts
            // that crossed after rounding.
            if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) continue;
            // Tested before the blit so that a piece out of view is not resampled for nothing.
            if (RectInt::Intersect(RectInt(dxs[i], dys[j], dw, dh), dclip).Empty()) continue;
            if (dw == sw && dh == sh) {
                BlitCopy(*cmd.texture, sxs[i], sys[j], sw, sh, dxs[i], dys[j], false, false, tint, cmd, dclip);
            } else {
                BlitStretched(*cmd.texture, RectInt(sxs[i], sys[j], sw, sh), dw, dh, dxs[i], dys[j], false, false,
                              tint, cmd, dclip);
            }
        }
    }
}

void Rasterizer::DrawTransformed(const DrawCommand& cmd, const RectInt& source, const Affine2D& m,
                                 const RectInt& dclip, const RectInt& lim) {
    // A quad squashed to a line or a point covers no area, and its transform has no usable
    // inverse.
    if (std::fabs(m.Determinant()) < 1e-9f) return;
    Affine2D inv = m.Inverse();
    // Bounding box of the quad's corners in device pixels.
    float xs[4], ys[4];
    const Vec2 corners[4] = {m.Apply({0, 0}), m.Apply({1, 0}), m.Apply({0, 1}), m.Apply({1, 1})};
    for (int i = 0; i < 4; ++i) { xs[i] = corners[i].x; ys[i] = corners[i].y; }
    int bx0 = static_cast<int>(std::floor(*std::min_element(xs, xs + 4)));
    int bx1 = static_cast<int>(std::ceil(*std::max_element(xs, xs + 4)));
    int by0 = static_cast<int>(std::floor(*std::min_element(ys, ys + 4)));
    int by1 = static_cast<int>(std::ceil(*std::max_element(ys, ys + 4)));
    // The box is cut by dclip only. The limit comes in later, when pixels are skipped, so it does
    // not move the column from which sampling steps.
    RectInt box = RectInt::Intersect(RectInt(bx0, by0, bx1 - bx0, by1 - by0), dclip);
    if (box.Empty()) return;

    const bool solid = cmd.kind == DrawCommand::Kind::Solid;
    const bool maskWrite = cmd.kind == DrawCommand::Kind::MaskWrite;
    const bool fill = cmd.fillMethod != FillMethod::None;
    const std::uint32_t tint = Pixel::FromColor(cmd.color);
    const TintMode tm = TintOf(tint);
    // The comparison later is strict: the default cutoff 0.2 becomes 51, so alpha 52 and above
    // marks the mask.
    const std::uint32_t cutoff = static_cast<std::uint32_t>(std::clamp(cmd.alphaCutoff, 0.0f, 1.0f) * 255.0f);

    const Texture* tex = cmd.texture;
    // The solid test stands first because a solid may come without a texture, and tex must not be
    // read then.
    const bool point = solid || maskWrite || cmd.nearest || tex->filterMode == FilterMode::Point;
    // Quad (u, v) to texel coordinates, centres at +0.5.
    const float sw = static_cast<float>(source.width), sh = static_cast<float>(source.height);
    auto texel = [&](float u, float v, float& tx, float& ty) {
        tx = source.x + u * sw;
        ty = source.y + v * sh;
    };
    // The inverse transform is linear, so one pixel to the right always adds the same amounts to u
    // and v.
    const float du_dx = inv.a, dv_dx = inv.b;
    constexpr float kOne = 65536.0f;

    // A whole picture bounded by a disc (the wheel) is sampled only inside that disc, and its
    // fully opaque middle is written without blending (the same pixels, as alpha 255 covers).
    const bool wholeTexture = tex && source == RectInt(0, 0, tex->width(), tex->height());
    // Selects the fast row loop. It has no fill test and writes no mask; a texture whose own
    // filter is Point goes through the general loop unless the command asks for nearest.
    const bool spans = !solid && !fill && !maskWrite && (!point || cmd.nearest);
    const bool discs = wholeTexture && spans;
    const Texture::Radii radii = discs ? tex->radii() : Texture::Radii{};
    // Texels moved per pixel along a row, the direction DiscSpan needs.
    const float discA = sw * inv.a, discB = sh * inv.b;
    // Copying without blending is only right when the result is opaque and unmasked. A faded tint
    // would let the background show through, so it turns this off.
    const bool copyMiddle = discs && cmd.mask == MaskInteraction::None && Pixel::A(tint) == 255;

    // Rows and columns are stepped from the box's edges as without a limit, so a limited
    // redraw samples the texture at exactly the same points.
    const int limX0 = lim.x, limX1 = lim.xMax();
    // The opaque middles of a few rows are copied together, column strip by column strip: a
    // turned picture's texels for one strip of rows stay in cache, where whole rows would not.
    struct MiddleRow {
        std::uint32_t* d;
        int begin, end, fx, fy, dfx, dfy;
    };
    constexpr std::size_t kStripRows = 32;
    constexpr int kStripColumns = 64;
    std::array<MiddleRow, kStripRows> middles;
    std::size_t pendingMiddles = 0;
    // Copying can wait because each pixel is written once per draw: a row's soft ends are blended
    // straight away, its middle is queued, and the two never overlap.
    auto copyMiddles = [&] {
        if (pendingMiddles == 0) return;
        int lo = middles[0].begin, hi = middles[0].end;
        for (std::size_t i = 1; i < pendingMiddles; ++i) {
            lo = std::min(lo, middles[i].begin);
            hi = std::max(hi, middles[i].end);
        }
        const std::uint32_t* base = tex->pixels();
        for (int c0 = lo; c0 < hi; c0 += kStripColumns) {
            // Each pass takes at most 64 columns of all queued rows. Rows differ in where their
            // middles begin and end, so each is cut to the strip and skipped when nothing of it
            // lies inside.
            const int c1 = std::min(hi, c0 + kStripColumns);
            for (std::size_t i = 0; i < pendingMiddles; ++i) {
                // This m is the queued row and hides the transform of the same name.
                const MiddleRow& m = middles[i];
                const int b = std::max(m.begin, c0), e = std::min(m.end, c1);
                if (b >= e) continue;
                const auto k = static_cast<std::uint32_t>(b - m.begin);
                // Jumps straight to the strip's first column. Unsigned arithmetic wraps where
                // signed overflow would be undefined, and it handles negative steps too: -2 times
                // 3 comes back as -6.
                const int sfx = static_cast<int>(static_cast<std::uint32_t>(m.fx) + static_cast<std::uint32_t>(m.dfx) * k);
                const int sfy = static_cast<int>(static_cast<std::uint32_t>(m.fy) + static_cast<std::uint32_t>(m.dfy) * k);
                CopyOpaqueRow(m.d + b, e - b, base, tex->width(), sfx, sfy, m.dfx, m.dfy, tm, tint, point);
            }
        }
        pendingMiddles = 0;
    };
    for (int y = std::max(box.y, lim.y); y < std::min(box.yMax(), lim.yMax()); ++y) {
        // Columns of this row whose centres fall inside the quad (with a small margin for the
        // bilinear edge): u and v are linear along the row, so each bounds an interval.
        float xb = box.x + 0.5f, xe = box.xMax() - 0.5f;
        {
            const float lo = -0.05f, hi = 1.05f;
            // Takes u or v at the box's first pixel centre and its change per pixel, and narrows
            // [xb, xe]. With start -0.55 and slope 0.01, the range -0.05 to 1.05 is met between 50
            // and 160 pixels from that centre.
            auto clampRange = [&](float start, float slope) {
                if (std::fabs(slope) < 1e-9f) {
                    // A coordinate that hardly changes along the row is in or out for the whole
                    // row. Putting xe below xb empties it, and the second call can only narrow it
                    // further.
                    if (start < lo || start > hi) xe = xb - 1;
                    return;
                }
                float t0 = (lo - start) / slope, t1 = (hi - start) / slope;
                if (t0 > t1) std::swap(t0, t1);
                xb = std::max(xb, box.x + 0.5f + t0);
                xe = std::min(xe, box.x + 0.5f + t1);
            };
            clampRange(inv.a * (box.x + 0.5f) + inv.c * (y + 0.5f) + inv.tx, du_dx);
            clampRange(inv.b * (box.x + 0.5f) + inv.d * (y + 0.5f) + inv.ty, dv_dx);
        }
        if (xe < xb) continue;
        // Rounds outwards to whole columns with an exclusive end and stays within the box. The
        // extra columns are harmless, because the loops test each sample again.
        const int rowX0 = std::max(box.x, static_cast<int>(std::floor(xb - 0.5f)));
        const int rowX1 = std::min(box.xMax(), static_cast<int>(std::ceil(xe - 0.5f)) + 1);
        float u = inv.a * (rowX0 + 0.5f) + inv.c * (y + 0.5f) + inv.tx;
        float v = inv.b * (rowX0 + 0.5f) + inv.d * (y + 0.5f) + inv.ty;
        std::uint32_t* d = target_.row(y);
        std::uint8_t* mk = mask_.data() + static_cast<std::size_t>(y) * width();
        if (solid) {
            std::uint32_t c = tint;
            // Columns left of the limit are stepped over one by one, so u and v reach the first
            // visible pixel with the same accumulated values as in a full redraw.
            for (int x = rowX0; x < rowX1; ++x, u += du_dx, v += dv_dx) {
                if (x < limX0) continue;
                if (x >= limX1) break;
                // The quad is half open: a centre exactly at 0 belongs to it and one at 1 does
                // not, so two quads meeting there do not both paint it.
                if (u < 0 || u >= 1 || v < 0 || v >= 1 || !MaskOk(cmd.mask, mk[x], cmd.maskBits)) continue;
                if (fill && !FillVisible(cmd, u, v)) continue;
                d[x] = Over(d[x], c);
            }
            continue;
        }
        float tx0, ty0, tx1, ty1;
        texel(u, v, tx0, ty0);
        texel(u + du_dx, v + dv_dx, tx1, ty1);
        // 16.16 fixed point. Taking off half a texel makes the whole part the left or upper texel
        // of the bilinear pair: coordinate 3.7 becomes 3.2, which mixes texels 3 and 4 with a
        // weight of 51 out of 256 for texel 4.
        int fx = static_cast<int>((tx0 - 0.5f) * kOne), fy = static_cast<int>((ty0 - 0.5f) * kOne);
        const int dfx = static_cast<int>((tx1 - tx0) * kOne), dfy = static_cast<int>((ty1 - ty0) * kOne);
        if (spans) {
            // The common case (turning sprites and particles): the row span already keeps the
            // loop inside the quad, and texels outside the source read as transparent.
            const int sx0 = source.x, sy0 = source.y, sx1 = source.xMax() - 1, sy1 = source.yMax() - 1;
            const int stride = tex->width();
            const std::uint32_t* base = tex->pixels();
            const MaskInteraction maskMode = cmd.mask;
            const std::uint8_t maskBits = cmd.maskBits;
            // Draws one pixel from its fixed-point texel position. Tests run from cheap to costly,
            // and bounds come before any read, because a row span includes a margin outside the
            // quad.
            auto blend = [&](int x, int fxx, int fyy) SWEETGRID_INLINE {
                if (point) {
                    const int ix = (fxx + 32768) >> 16, iy = (fyy + 32768) >> 16;
                    if (ix < sx0 || iy < sy0 || ix > sx1 || iy > sy1) return;
                    if (maskMode != MaskInteraction::None && !MaskOk(maskMode, mk[x], maskBits)) return;
                    std::uint32_t p = base[static_cast<std::ptrdiff_t>(iy) * stride + ix];
                    if ((p >> 24) == 0) return;
                    if (tm == TintMode::Uniform) p = Scale(p, tint >> 24);
                    else if (tm == TintMode::Full) p = Modulate(p, tint);
                    d[x] = Over(d[x], p);
                    return;
                }
                const int ix = fxx >> 16, iy = fyy >> 16;
                // One texel before the source is still allowed, since its right or lower neighbour
                // lies inside. Mixing that with transparent texels gives the picture its soft
                // edge.
                if (ix < sx0 - 1 || iy < sy0 - 1 || ix > sx1 || iy > sy1) return;
                if (maskMode != MaskInteraction::None && !MaskOk(maskMode, mk[x], maskBits)) return;
                std::uint32_t p00, p10, p01, p11;
                // Strictly below the last column and row, so all four texels exist and can be read
                // directly; at the border each one is tested on its own.
                if (ix >= sx0 && iy >= sy0 && ix < sx1 && iy < sy1) {
                    const std::uint32_t* r0 = base + static_cast<std::ptrdiff_t>(iy) * stride + ix;
                    p00 = r0[0]; p10 = r0[1]; p01 = r0[stride]; p11 = r0[stride + 1];
                } else {
                    auto at = [&](int px, int py) -> std::uint32_t {
                        return (px < sx0 || py < sy0 || px > sx1 || py > sy1) ? 0u : base[static_cast<std::ptrdiff_t>(py) * stride + px];
                    };
                    p00 = at(ix, iy); p10 = at(ix + 1, iy); p01 = at(ix, iy + 1); p11 = at(ix + 1, iy + 1);
                }
                if ((p00 | p10 | p01 | p11) == 0) return;
                const std::uint32_t wx = (fxx >> 8) & 0xff, wy = (fyy >> 8) & 0xff;
                std::uint32_t p = Lerp256(Lerp256(p00, p10, wx), Lerp256(p01, p11, wx), wy);
                if (tm == TintMode::Uniform) p = Scale(p, tint >> 24);
                else if (tm == TintMode::Full) p = Modulate(p, tint);
                if ((p >> 24) != 0) d[x] = Over(d[x], p);
            };
            // Pixels [xb, xe) are sampled; those in [ob, oe) only read opaque texels.
            int xb = std::max(rowX0, limX0), xe = std::min(rowX1, limX1);
            int ob = xe, oe = xe;
            if (discs) {
                const float t0 = y + 0.5f;
                // The sample position at x = 0, in texels from the picture's centre; the 0.5 taken
                // off moves the origin from the corner to the centre.
                const float P = sw * (inv.c * t0 + inv.tx - 0.5f), Q = sh * (inv.d * t0 + inv.ty - 0.5f);
                const RowSpan outer = DiscSpan(P, Q, discA, discB, radii.outer + kDiscMargin, true);
                xb = std::max(xb, outer.begin);
                xe = std::min(xe, outer.end);
                // The inner radius must stay positive after the margin is taken off: DiscSpan
                // squares it, so a negative one would act like a positive one.
                if (copyMiddle && radii.inner > kDiscMargin) {
                    const RowSpan in = DiscSpan(P, Q, discA, discB, radii.inner - kDiscMargin, false);
                    // The upper bound is max(xb, xe) because the outer disc may have emptied the
                    // row, and std::clamp needs its bounds in order.
                    ob = std::clamp(in.begin, xb, std::max(xb, xe));
                    oe = std::clamp(in.end, ob, std::max(xb, xe));
                }
            }
            if (xb >= xe) continue;
            if (ob >= oe) ob = oe = xe;
            // Stepping skipped columns at once lands on the same fixed-point values as one by one.
            auto stepTo = [&](int x, int& sfx, int& sfy) {
                const auto k = static_cast<std::uint32_t>(x - rowX0);
                sfx = static_cast<int>(static_cast<std::uint32_t>(fx) + static_cast<std::uint32_t>(dfx) * k);
                sfy = static_cast<int>(static_cast<std::uint32_t>(fy) + static_cast<std::uint32_t>(dfy) * k);
            };
            int cfx, cfy;
            stepTo(xb, cfx, cfy);
            for (int x = xb; x < ob; ++x, cfx += dfx, cfy += dfy) blend(x, cfx, cfy);
            if (ob < oe) {
                // The loop before has advanced cfx and cfy to column ob, so they are the middle's
                // starting point. d is the start of the whole row, and the copy adds the column
                // itself.
                middles[pendingMiddles++] = MiddleRow{d, ob, oe, cfx, cfy, dfx, dfy};
                // Flushes as soon as the array is full, so the next row always has a free slot.
                if (pendingMiddles == kStripRows) copyMiddles();
                // Skips the queued middle, so the right-hand soft end is sampled at its own
                // columns.
                stepTo(oe, cfx, cfy);
            }
            for (int x = oe; x < xe; ++x, cfx += dfx, cfy += dfy) blend(x, cfx, cfy);
            continue;
        }
        // The general loop, for mask writes, filled pictures and textures with Point filtering.
        // The fixed-point position and u, v advance together, also over columns skipped by a
        // continue.
        for (int x = rowX0; x < rowX1; ++x, fx += dfx, fy += dfy, u += du_dx, v += dv_dx) {
            if (x < limX0) continue;
            if (x >= limX1) break;
            if (u < -0.05f || u > 1.05f || v < -0.05f || v > 1.05f) continue;
            if (fill && !FillVisible(cmd, u, v)) continue;
            std::uint32_t p;
            if (point) {
                int ix = (fx + 32768) >> 16, iy = (fy + 32768) >> 16;
                if (ix < source.x || iy < source.y || ix >= source.xMax() || iy >= source.yMax()) continue;
                p = tex->GetPixelRaw(ix, iy);
            } else {
                int ix = fx >> 16, iy = fy >> 16;
                std::uint32_t wx = (fx >> 8) & 0xff, wy = (fy >> 8) & 0xff;
                std::uint32_t p00, p10, p01, p11;
                if (ix >= source.x && iy >= source.y && ix + 1 < source.xMax() && iy + 1 < source.yMax()) {
                    const std::uint32_t* row0 = tex->row(iy) + ix;
                    const std::uint32_t* row1 = row0 + tex->width();
                    p00 = row0[0]; p10 = row0[1]; p01 = row1[0]; p11 = row1[1];
                } else {
                    auto at = [&](int px, int py) -> std::uint32_t {
                        if (px < source.x || py < source.y || px >= source.xMax() || py >= source.yMax()) return 0;
                        return tex->GetPixelRaw(px, py);
                    };
                    p00 = at(ix, iy); p10 = at(ix + 1, iy); p01 = at(ix, iy + 1); p11 = at(ix + 1, iy + 1);
                }
                if ((p00 | p10 | p01 | p11) == 0) continue;
                // The weights add up to 255 here, and Scale rounds, where Lerp256 uses 256 and
                // cuts down. The two parts of each sum cannot pass 255 together, so no channel
                // carries into the next.
                std::uint32_t top = Scale(p00, 255 - wx) + Scale(p10, wx);
                std::uint32_t bot = Scale(p01, 255 - wx) + Scale(p11, wx);
                p = Scale(top, 255 - wy) + Scale(bot, wy);
            }
            if (maskWrite) {
                // Bits are added and never removed, so overlapping masks join and masks using
                // other bits are left alone. Neither the tint nor the command's mask mode plays a
                // part.
                if (Pixel::A(p) > cutoff) mk[x] |= cmd.maskBits;
                continue;
            }
            if (Pixel::A(p) == 0 || !MaskOk(cmd.mask, mk[x], cmd.maskBits)) continue;
            if (tm == TintMode::Uniform) p = Scale(p, tint >> 24);
            else if (tm == TintMode::Full) p = Modulate(p, tint);
            d[x] = Over(d[x], p);
        }
    }
    // Copies the rows still waiting; without this the last group of fewer than 32 would keep an
    // unpainted middle.
    copyMiddles();
}
