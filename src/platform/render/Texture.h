// An RGBA8 picture in memory, premultiplied alpha, rows top to bottom. Sprites, text and the
// frame itself are all textures, so the rasteriser has one pixel format to deal with.
#pragma once

#include "platform/render/Color.h"
#include "platform/render/Rect.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SDL_Surface;
class ScaledCache;

enum class FilterMode { Point, Bilinear };

struct PictureSize {
    std::uint32_t width = 0, height = 0;
    bool jpeg = false;  // else PNG
};

class Texture {
public:
    Texture(int width, int height, Color fill = Color::clear());
    ~Texture();
    Texture(Texture&&) noexcept;
    Texture& operator=(Texture&&) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }
    // Writable access counts as a change of the pixels (see revision()).
    std::uint32_t* pixels() { Touch(); return pixels_.data(); }
    const std::uint32_t* pixels() const { return pixels_.data(); }
    std::uint32_t* row(int y) { Touch(); return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

    // x from the left, y from the top row.
    std::uint32_t GetPixelRaw(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    Color GetPixel(int x, int y) const { return Pixel::ToColor(GetPixelRaw(x, y)); }
    void SetPixel(int x, int y, Color c) { Touch(); pixels_[static_cast<std::size_t>(y) * width_ + x] = Pixel::FromColor(c); }
    void Fill(Color c);

    // Call after changing pixels by hand: the blitter skips the transparent ends of each row.
    void Changed();
    int spanBegin(int y) const { return spanBegin_[y]; }
    int spanEnd(int y) const { return spanEnd_[y]; }
    // The longest run of fully opaque pixels in a row (empty when there is none).
    int opaqueBegin(int y) const { return opaqueBegin_[y]; }
    int opaqueEnd(int y) const { return opaqueEnd_[y]; }
    bool opaque() const { return opaque_; }
    // Distances from the picture's centre, in texels: every texel centre nearer than `inner` is
    // fully opaque and none farther than `outer` has any alpha. A turning picture (the lucky
    // wheel) uses them to skip its empty corners and copy its solid middle without blending.
    struct Radii {
        float inner = 0, outer = 0;
    };
    const Radii& radii() const;
    // Every pixel opaque white, as of the last Changed() (pixels written since then say false).
    bool allWhite() const { return allWhite_ && whiteRevision_ == revision_; }
    // Unique over the process and renewed by every possible change of the pixels, so the
    // renderer can tell whether a picture drawn last frame (at the same address or not) is
    // still the same picture.
    std::uint64_t revision() const { return revision_; }

    FilterMode filterMode = FilterMode::Bilinear;
    std::string name;

    // Straight-alpha RGBA bytes (4 per pixel, rows of `stride` bytes, top row first).
    static std::shared_ptr<Texture> FromRGBA(const std::uint8_t* rgba, int width, int height, int stride);
    // Any SDL surface (text from the font renderer, decoded pictures).
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);

    // PNG or JPEG bytes. Nothing, and one log line, when the bytes are not such a picture, are more
    // than kMaxImageBytes, or their header gives a side of 0 or above 8192 pixels or more pixels
    // than a whole file of that length can hold (all refused before any decoding).
    static std::shared_ptr<Texture> LoadImage(std::span<const std::uint8_t> bytes, std::string_view what = "picture");
    static constexpr std::size_t kMaxImageBytes = 16u * 1024u * 1024u;
    // Width and height from a PNG or JPEG header alone; nothing when the bytes hold neither (a JPEG
    // counts only with a Huffman-coded frame: baseline, extended or progressive).
    static std::optional<PictureSize> PictureSizeOf(std::span<const std::uint8_t> bytes);

    // Straight-alpha PNG. False, and one log line, when the file cannot be written.
    bool WritePng(const std::string& path) const;
    std::vector<std::uint8_t> ToRGBA() const;

    // A copy resampled to w x h of the region `src`, kept by the texture so that a sprite drawn
    // at the same size every frame is resampled once. The copies of all textures together stay
    // within kScaledCacheBytes (the least recently used go first; the one just made always stays),
    // so a popup growing through many sizes or a screen of stretched pictures cannot pile them up.
    const Texture& Scaled(const RectInt& src, int w, int h) const;
    void ClearScaledCache() const;
    // Room for two full-screen copies a frame (the background drawn a little larger than the
    // screen, and one more), which the screens need; a uniform region needs no copy at all.
    static constexpr std::size_t kScaledCacheBytes = 8u << 20;
    // The budget for the screen in use: kScaledCacheBytes on the 720 x 1280 reference screen, and as
    // much more as a bigger screen has pixels, so its full-screen copies are not remade every frame.
    static std::size_t ScaledCacheBudget();
    // Bytes of pixels the resampled copies of every texture hold now.
    static std::size_t ScaledCacheBytes();
    // The one pixel value every texel of `src` holds, if they all hold the same (a flat panel's
    // middle, a one-pixel cover): its resampled copies hold nothing else, so none is needed.
    std::optional<std::uint32_t> UniformIn(const RectInt& src) const;
    // Bytes of pixels every texture alive holds now (the frame, art, text, resampled copies).
    static std::size_t LiveBytes() { return liveBytes_.load(std::memory_order_relaxed); }

private:
    void Touch() { revision_ = revisionClock_.fetch_add(1, std::memory_order_relaxed) + 1; }
    static inline std::atomic<std::uint64_t> revisionClock_{0};
    static inline std::atomic<std::size_t> liveBytes_{0};
    struct Counted {  // this texture's share of liveBytes_, handed over by a move
        std::size_t bytes = 0;
        explicit Counted(std::size_t b = 0) : bytes(b) { liveBytes_.fetch_add(b, std::memory_order_relaxed); }
        Counted(Counted&& o) noexcept : bytes(std::exchange(o.bytes, 0)) {}
        Counted& operator=(Counted&& o) noexcept {
            if (this != &o) {
                liveBytes_.fetch_sub(bytes, std::memory_order_relaxed);
                bytes = std::exchange(o.bytes, 0);
            }
            return *this;
        }
        ~Counted() { liveBytes_.fetch_sub(bytes, std::memory_order_relaxed); }
    };

    int width_, height_;
    std::uint64_t revision_ = 0;
    std::vector<std::uint32_t> pixels_;
    Counted counted_;
    std::vector<int> spanBegin_, spanEnd_, opaqueBegin_, opaqueEnd_;
    bool opaque_ = false;
    bool allWhite_ = false;
    std::uint64_t whiteRevision_ = 0;
    mutable std::unique_ptr<ScaledCache> scaled_;
    struct Uniformity {
        RectInt src;
        std::uint64_t revision;
        std::optional<std::uint32_t> value;
    };
    mutable std::vector<Uniformity> uniform_;  // the last regions asked about
    mutable Radii radii_;
    mutable std::uint64_t radiiRevision_ = 0;  // 0: not measured (revisions start at 1)
};

// Resamples the region `src` of `from` into all of `to` (box filter down, bilinear up).
void ResampleTexture(const Texture& from, const RectInt& src, Texture& to);
