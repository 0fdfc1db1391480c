/*
 * Holds pictures as premultiplied RGBA8 in memory, turns PNG and JPEG bytes into them and back,
 * and keeps resampled copies for drawing at other sizes. LoadImage checks the size claimed by the
 * header before SDL_image decodes; the surface then goes through FromSurface and FromRGBA, which
 * premultiplies. Code that writes pixels directly has to call Changed afterwards, since it
 * rebuilds the per-row spans and drops the scaled copies. Radii and uniform areas are worked out
 * on demand and checked against the revision. Scaled copies of all textures share one byte budget,
 * one use counter and one mutex.
 */
#include "platform/render/Texture.h"

#include "platform/render/Screen.h"

#include "platform/sys/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_set>

namespace {

// Larger pictures are refused: a downloaded picture must not be able to eat the memory.
constexpr int kMaxImageSide = 8192;
// The most pixels a whole file can hold per byte. A Huffman-coded JPEG spends at least one bit on
// every 8 x 8 block (512 pixels a byte); PNG rows inflate at most about 1032 times and a row byte
// holds at most 8 pixels (about 8300). A file claiming more is cut short, and the decoder would
// allocate, or for JPEG make up, the whole picture from a few hundred bytes.
constexpr std::uint64_t kMaxJpegPixelsPerByte = 1024;
constexpr std::uint64_t kMaxPngPixelsPerByte = 16384;

// Bounds one texture's share of the cache, and with it the linear search in Find.
constexpr std::size_t kMaxScaledPerTexture = 16;

void EnsureImageInit() {
    static bool done = false;
    if (!done) {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        done = true;
    }
}

// The caller must have checked that `at + bytes` lies inside the span. The four bytes 00 00 01 2c
// give 300.
std::uint32_t BigEndian(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + i];
    return v;
}

// The size a PNG's header (its first chunk, IHDR) gives.
std::optional<PictureSize> PngSize(std::span<const std::uint8_t> b) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes are the signature (8), the chunk length (4), the chunk type (4), then width and
    // height (4 each), so the reads at 16 and 20 stay in range.
    if (b.size() < 24 || std::memcmp(b.data(), kSignature, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    return PictureSize{BigEndian(b, 16, 4), BigEndian(b, 20, 4), false};
}

// The size of a JPEG's frame header, found by walking the marker segments the way the decoder
// does; nothing when the scan data or the end comes first, or the frame is not Huffman-coded
// (arithmetic coding can pack a block in less than a bit, so no size bound would hold).
std::optional<PictureSize> JpegSize(std::span<const std::uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return std::nullopt;
    std::size_t at = 2;
    while (at < b.size()) {
        if (b[at] != 0xff) {  // stray bytes between segments: the decoder skips them too
            ++at;
            continue;
        }
        while (at < b.size() && b[at] == 0xff) ++at;  // fill bytes
        if (at >= b.size()) break;
        const std::uint8_t marker = b[at++];
        // These markers stand alone with no length field, so reading one would take the bytes that
        // follow for a size.
        if (marker == 0x01 || marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length
        if (marker == 0xd9 || marker == 0xda || at + 2 > b.size()) return std::nullopt;
        // The length counts its own two bytes but not the marker. With `at` on the length field,
        // adding it lands just past the segment.
        const std::uint32_t length = BigEndian(b, at, 2);
        if (length < 2 || at + length > b.size()) return std::nullopt;
        // C4, C8 and CC lie in the same number range as the frame headers but carry no picture
        // size.
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // C0 to C2 are the Huffman-coded frames accepted here. Seven bytes cover the length
            // (2), precision (1), height (2) and width (2), so both reads below stay inside the
            // segment.
            if (marker > 0xc2 || length < 7) return std::nullopt;
            // A JPEG frame stores height before width, hence the offsets 5 and then 3.
            return PictureSize{BigEndian(b, at + 5, 2), BigEndian(b, at + 3, 2), true};
        }
        at += length;
    }
    return std::nullopt;
}

}  // namespace

// The two formats start with different bytes, so at most one reader accepts the data. The result
// is only what the header claims; LoadImage checks the limits, zero sides included.
std::optional<PictureSize> Texture::PictureSizeOf(std::span<const std::uint8_t> bytes) {
    if (auto png = PngSize(bytes)) return png;
    return JpegSize(bytes);
}

// The resampled copies of one texture. Every cache is listed in one set, so that the copies of all
// textures share one budget.
class ScaledCache {
public:
    // One copy, identified by its source rectangle and target size. The texture sits behind a
    // pointer so that references given out stay good when `entries` grows or shifts.
    struct Entry {
        RectInt src;
        int w, h;
        std::unique_ptr<Texture> texture;
        std::uint64_t lastUse;
        std::size_t bytes() const { return static_cast<std::size_t>(w) * h * 4; }
    };

    ScaledCache() {
        std::lock_guard lock(mutex());
        // The set holds this object's address, so a cache must stay where it was built. Texture
        // keeps it behind a pointer, which lets the texture itself move.
        all().insert(this);
    }
    ~ScaledCache() {
        std::lock_guard lock(mutex());
        // The shared total has to lose these bytes here, or the budget would stay charged for
        // copies that are gone.
        for (auto& e : entries) total() -= e.bytes();
        all().erase(this);
    }

    const Texture* Find(const RectInt& src, int w, int h) {
        std::lock_guard lock(mutex());
        for (auto& e : entries)
            if (e.src == src && e.w == w && e.h == h) {
                // A hit counts as a use, which puts this copy last in line for eviction.
                e.lastUse = ++clock();
                return e.texture.get();
            }
        return nullptr;
    }

    // Room is made before the new copy is allocated, so the budget holds at every moment.
    void MakeRoom(std::size_t bytes) {
        std::lock_guard lock(mutex());
        // The texture's own limit comes first: at 16 copies it gives up its own oldest, whatever
        // the shared budget still allows.
        if (entries.size() >= kMaxScaledPerTexture) EraseOldest(this);
        const std::size_t budget = Texture::ScaledCacheBudget();
        // The loop also ends when no copy is left to erase, so a copy larger than the whole budget
        // is still made, after all others are gone.
        while (total() + bytes > budget && EraseOldest(nullptr)) {
        }
    }

    const Texture& Add(const RectInt& src, int w, int h, std::unique_ptr<Texture> t) {
        std::lock_guard lock(mutex());
        entries.push_back(Entry{src, w, h, std::move(t), ++clock()});
        total() += entries.back().bytes();
        return *entries.back().texture;
    }

    void Clear() {
        std::lock_guard lock(mutex());
        for (auto& e : entries) total() -= e.bytes();
        entries.clear();
    }

    static std::size_t Bytes() {
        std::lock_guard lock(mutex());
        return total();
    }

private:
    // The least recently used copy of `only` (or of every texture); false when there is none.
    static bool EraseOldest(ScaledCache* only) {
        // The caller must already hold the mutex, which can't be locked twice by one thread. The
        // clock is raised before each use, so no two copies share a `lastUse` and the oldest is
        // unambiguous.
        ScaledCache* owner = nullptr;
        std::size_t at = 0;
        std::uint64_t oldest = UINT64_MAX;
        auto look = [&](ScaledCache* c) {
            for (std::size_t i = 0; i < c->entries.size(); ++i)
                if (c->entries[i].lastUse < oldest) {
                    oldest = c->entries[i].lastUse;
                    owner = c;
                    at = i;
                }
        };
        if (only) look(only);
        else
            for (ScaledCache* c : all()) look(c);
        if (!owner) return false;
        total() -= owner->entries[at].bytes();
        owner->entries.erase(owner->entries.begin() + static_cast<std::ptrdiff_t>(at));
        return true;
    }

    // Never destroyed: textures held by statics may go after any other static at exit.
    static std::unordered_set<ScaledCache*>& all() {
        static auto* s = new std::unordered_set<ScaledCache*>();
        return *s;
    }
    static std::mutex& mutex() {
        static auto* m = new std::mutex();
        return *m;
    }
    // Bytes held by the entries of all caches. Each change to an `entries` list must change this
    // too, under the same lock.
    static std::size_t& total() {
        static std::size_t bytes = 0;
        return bytes;
    }
    static std::uint64_t& clock() {
        static std::uint64_t c = 0;
        return c;
    }

public:
    std::vector<Entry> entries;
};

// These are defined here, after ScaledCache, because destroying or replacing the owned cache needs
// its full type.
Texture::~Texture() = default;
Texture::Texture(Texture&&) noexcept = default;
Texture& Texture::operator=(Texture&&) noexcept = default;

void Texture::ClearScaledCache() const {
    if (scaled_) scaled_->Clear();
}

std::size_t Texture::ScaledCacheBytes() { return ScaledCache::Bytes(); }

std::size_t Texture::ScaledCacheBudget() {
    constexpr std::size_t kReferencePixels = 720u * 1280u;
    // The budget follows the screen area above 720 x 1280: a 1440 x 2560 screen has four times the
    // pixels and gets four times kScaledCacheBytes. Smaller screens, and a width or height not
    // above zero, get the base amount.
    const std::size_t pixels = static_cast<std::size_t>(std::max(0, Screen::width())) * std::max(0, Screen::height());
    if (pixels <= kReferencePixels) return kScaledCacheBytes;
    return static_cast<std::size_t>(static_cast<double>(kScaledCacheBytes) * pixels / kReferencePixels);
}

// Negative sides become 0, giving an empty picture. The pixel count is taken from the clamped
// members, so those must stay declared before `pixels_`, and `pixels_` before `counted_`.
Texture::Texture(int width, int height, Color fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * height_, Pixel::FromColor(fill)),
      counted_(pixels_.size() * sizeof(std::uint32_t)) {
    Changed();
}

void Texture::Fill(Color c) {
    std::fill(pixels_.begin(), pixels_.end(), Pixel::FromColor(c));
    Changed();
}

// Rebuilds what is derived from the pixels. Both spans are half-open: a row with alphas 0, 0, 255,
// 255, 128, 0 gets a visible span of 2 to 5 and an opaque run of 2 to 4. A fully transparent row
// gets an empty span at its right end.
void Texture::Changed() {
    Touch();
    spanBegin_.assign(height_, 0);
    spanEnd_.assign(height_, 0);
    opaqueBegin_.assign(height_, 0);
    opaqueEnd_.assign(height_, 0);
    opaque_ = true;
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* p = row(y);
        int b = 0, e = width_;
        while (b < e && Pixel::A(p[b]) == 0) ++b;
        while (e > b && Pixel::A(p[e - 1]) == 0) --e;
        spanBegin_[y] = b;
        spanEnd_[y] = e;
        int bestB = 0, bestE = 0;
        for (int x = b; x < e;) {
            if (Pixel::A(p[x]) != 255) { ++x; continue; }
            int r = x;
            while (r < e && Pixel::A(p[r]) == 255) ++r;
            // Only the longest opaque run of a row is kept; of two equally long ones, the left.
            if (r - x > bestE - bestB) { bestB = x; bestE = r; }
            x = r;
        }
        opaqueBegin_[y] = bestB;
        opaqueEnd_[y] = bestE;
        // One row that isn't opaque from edge to edge is enough to make the whole picture not
        // opaque.
        if (bestB != 0 || bestE != width_) opaque_ = false;
    }
    // An empty picture leaves `opaque_` true, so it has to be ruled out separately. The pixels are
    // scanned only when the picture is opaque.
    allWhite_ = opaque_ && !pixels_.empty() &&
                std::all_of(pixels_.begin(), pixels_.end(), [](std::uint32_t p) { return p == 0xffffffffu; });
    whiteRevision_ = revision_;
    // The copies were resampled from the old pixels and would otherwise still be found by size.
    ClearScaledCache();
}

// Gives two distances from the picture's centre: to the nearest texel centre that isn't fully
// opaque, limited by the nearest side, and to the farthest that isn't fully transparent. A solid 4
// x 4 picture gives 2 and about 2.12. The scan runs once per revision.
const Texture::Radii& Texture::radii() const {
    if (radiiRevision_ == revision_) return radii_;
    const float cx = width_ / 2.0f, cy = height_ / 2.0f;
    // Texels beyond the picture read as transparent: none is nearer than its nearest side.
    float inner2 = std::min(cx, cy) * std::min(cx, cy), outer2 = 0;
    for (int y = 0; y < height_; ++y) {
        const float dy = y + 0.5f - cy;
        const std::uint32_t* p = pixels_.data() + static_cast<std::size_t>(y) * width_;
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t a = Pixel::A(p[x]);
            const float dx = x + 0.5f - cx, d2 = dx * dx + dy * dy;
            // A half-transparent texel passes both tests: it stretches the outer radius and
            // shrinks the inner one.
            if (a != 0) outer2 = std::max(outer2, d2);
            if (a != 255) inner2 = std::min(inner2, d2);
        }
    }
    radii_ = Radii{std::sqrt(inner2), std::sqrt(outer2)};
    radiiRevision_ = revision_;
    return radii_;
}

// Takes straight alpha and stores premultiplied colour, rounded: 200 at alpha 128 becomes 100.
// `stride` is in bytes and may exceed `width * 4` when rows are padded.
std::shared_ptr<Texture> Texture::FromRGBA(const std::uint8_t* rgba, int width, int height, int stride) {
    auto t = std::make_shared<Texture>(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = rgba + static_cast<std::size_t>(y) * stride;
        std::uint32_t* d = t->row(y);
        for (int x = 0; x < width; ++x, s += 4) {
            std::uint32_t a = s[3];
            d[x] = Pixel::Pack((s[0] * a + 127) / 255, (s[1] * a + 127) / 255, (s[2] * a + 127) / 255, a);
        }
    }
    t->Changed();
    return t;
}

// The caller keeps ownership of `surface`; only the converted copy is freed here.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    // RGBA32 means the bytes lie in R, G, B, A order on any machine, which is the order FromRGBA
    // reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        Log::Error(std::string("Can not convert surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_LockSurface(rgba);
    auto t = FromRGBA(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return t;
}

std::shared_ptr<Texture> Texture::LoadImage(std::span<const std::uint8_t> bytes, std::string_view what) {
    EnsureImageInit();
    if (bytes.empty()) {
        Log::Warning("Can not decode " + std::string(what) + ": no bytes");
        return nullptr;
    }
    if (bytes.size() > kMaxImageBytes) {
        Log::Warning("Can not decode " + std::string(what) + ": more than " + std::to_string(kMaxImageBytes) + " bytes");
        return nullptr;
    }
    // The size is taken from the header before anything is decoded: a few hundred crafted bytes
    // can otherwise claim a picture that takes gigabytes or minutes to decode.
    std::optional<PictureSize> size = PictureSizeOf(bytes);
    if (!size) {
        Log::Warning("Can not decode " + std::string(what) + ": not a PNG or JPEG picture");
        return nullptr;
    }
    if (size->width == 0 || size->height == 0 || size->width > kMaxImageSide || size->height > kMaxImageSide) {
        Log::Warning("Can not decode " + std::string(what) + ": picture of " + std::to_string(size->width) + " x " +
                     std::to_string(size->height) + " is outside 1 to " + std::to_string(kMaxImageSide) + " pixels a side");
        return nullptr;
    }
    const std::uint64_t pixels = std::uint64_t(size->width) * size->height;
    // The bound grows with the file: a JPEG of 300 bytes may claim 307200 pixels, so 640 x 480
    // just passes and 641 x 480 is refused.
    if (pixels > (size->jpeg ? kMaxJpegPixelsPerByte : kMaxPngPixelsPerByte) * bytes.size()) {
        Log::Warning("Can not decode " + std::string(what) + ": " + std::to_string(bytes.size()) +
                     " bytes can not hold a whole picture of " + std::to_string(size->width) + " x " +
                     std::to_string(size->height));
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Both probes put the stream back where it was, so the decoder below still starts at the first
    // byte.
    const char* type = IMG_isPNG(rw) ? "PNG" : IMG_isJPG(rw) ? "JPG" : nullptr;
    if (!type) {
        SDL_RWclose(rw);
        Log::Warning("Can not decode " + std::string(what) + ": not a PNG or JPEG picture");
        return nullptr;
    }
    // The 1 hands `rw` to the loader, which closes it on failure too. Only the branch above, which
    // returns before this call, closes it itself.
    SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, type);
    if (!s) {
        Log::Warning("Can not decode " + std::string(what) + ": " + IMG_GetError());
        return nullptr;
    }
    // The decoder must give what the header said; anything else is refused as well.
    if (s->w != static_cast<int>(size->width) || s->h != static_cast<int>(size->height)) {
        Log::Warning("Can not decode " + std::string(what) + ": decoded size differs from its header");
        SDL_FreeSurface(s);
        return nullptr;
    }
    auto t = FromSurface(s);
    SDL_FreeSurface(s);
    return t;
}

// Undoes the premultiplying, but low alpha has lost precision: 200 at alpha 128 was stored as 100
// and comes back as 199.
std::vector<std::uint8_t> Texture::ToRGBA() const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_ * 4);
    std::uint8_t* d = out.data();
    for (std::uint32_t p : pixels_) {
        std::uint32_t a = Pixel::A(p);
        // Fully transparent pixels have no colour to recover, and dividing by their alpha would be
        // a division by zero.
        if (a == 0) {
            d[0] = d[1] = d[2] = d[3] = 0;
        } else {
            // Adding half the alpha rounds to nearest; the cap covers a channel stored larger than
            // its alpha, which would pass 255.
            d[0] = static_cast<std::uint8_t>(std::min(255u, (Pixel::R(p) * 255 + a / 2) / a));
            d[1] = static_cast<std::uint8_t>(std::min(255u, (Pixel::G(p) * 255 + a / 2) / a));
            d[2] = static_cast<std::uint8_t>(std::min(255u, (Pixel::B(p) * 255 + a / 2) / a));
            d[3] = static_cast<std::uint8_t>(a);
        }
        d += 4;
    }
    return out;
}

bool Texture::WritePng(const std::string& path) const {
    EnsureImageInit();
    if (width_ <= 0 || height_ <= 0) {
        Log::Error("Can not write " + path + ": empty picture");
        return false;
    }
    std::vector<std::uint8_t> rgba = ToRGBA();
    // The surface borrows the pixels of `rgba` without copying them, so the vector must outlive
    // it. Freeing the surface leaves the vector alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width_, height_, 32, width_ * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error("Can not write " + path + ": " + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Error("Can not write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

// Gives the one raw pixel value that fills `src`, or nothing when the pixels differ or `src` is
// empty or reaches outside the picture.
std::optional<std::uint32_t> Texture::UniformIn(const RectInt& src) const {
    const RectInt r = RectInt::Intersect(src, RectInt(0, 0, width_, height_));
    if (r.Empty() || r != src) return std::nullopt;
    // A remembered entry may hold no value: that the area is not uniform is an answer too, and
    // saves the scan just as well.
    for (const Uniformity& u : uniform_)
        if (u.src == src && u.revision == revision_) return u.value;
    // The first pixel is the candidate. The first row that differs from it clears the value, which
    // also ends the loop.
    std::optional<std::uint32_t> value = pixels_[static_cast<std::size_t>(r.y) * width_ + r.x];
    for (int y = r.y; y < r.yMax() && value; ++y) {
        const std::uint32_t* p = pixels_.data() + static_cast<std::size_t>(y) * width_;
        if (!std::all_of(p + r.x, p + r.xMax(), [&](std::uint32_t v) { return v == *value; })) value.reset();
    }
    // A nine-slice picture asks about its nine parts each frame.
    constexpr std::size_t kRemembered = 12;
    std::erase_if(uniform_, [&](const Uniformity& u) { return u.revision != revision_; });
    // Entries are in the order they were added, so the one dropped is the longest remembered, not
    // the least used.
    if (uniform_.size() >= kRemembered) uniform_.erase(uniform_.begin());
    uniform_.push_back(Uniformity{src, revision_, value});
    return value;
}

// The cache keeps ownership of the result. The reference holds until the copy is evicted or this
// texture changes, and a later call on any texture can evict it, so it should be used at once
// rather than stored.
const Texture& Texture::Scaled(const RectInt& src, int w, int h) const {
    if (!scaled_) scaled_ = std::make_unique<ScaledCache>();
    if (const Texture* t = scaled_->Find(src, w, h)) return *t;
    scaled_->MakeRoom(static_cast<std::size_t>(std::max(0, w)) * std::max(0, h) * 4);
    auto t = std::make_unique<Texture>(w, h);
    ResampleTexture(*this, src, *t);
    // The copy is drawn with the same filter as its source, not the default one.
    t->filterMode = filterMode;
    return scaled_->Add(src, w, h, std::move(t));
}

// Fills the whole of `to` from `src`. Point filtering picks one texel per pixel; otherwise several
// bilinear samples are averaged. `to` stays untouched when it or `src` is empty.
void ResampleTexture(const Texture& from, const RectInt& src, Texture& to) {
    const int dw = to.width(), dh = to.height();
    if (dw <= 0 || dh <= 0 || src.Empty()) return;
    // Source texels per destination pixel, so above 1 when shrinking.
    const float sx = static_cast<float>(src.width) / dw, sy = static_cast<float>(src.height) / dh;
    const bool point = from.filterMode == FilterMode::Point;
    // Samples per destination pixel on each axis: enough to cover the source footprint.
    const int nx = point ? 1 : std::max(1, static_cast<int>(std::ceil(sx)));
    const int ny = point ? 1 : std::max(1, static_cast<int>(std::ceil(sy)));
    auto fetch = [&](int x, int y) -> std::uint32_t {
        // Clamping to `src` rather than the whole texture keeps neighbouring sprites on a shared
        // sheet from bleeding in.
        x = std::clamp(x, src.x, src.xMax() - 1);
        y = std::clamp(y, src.y, src.yMax() - 1);
        return from.GetPixelRaw(x, y);
    };
    if (point) {
        // Each pixel takes the texel under its centre: from 4 texels to 2 pixels, those are texels
        // 1 and 3.
        for (int y = 0; y < dh; ++y) {
            std::uint32_t* out = to.row(y);
            for (int x = 0; x < dw; ++x)
                out[x] = fetch(src.x + static_cast<int>((x + 0.5f) * sx), src.y + static_cast<int>((y + 0.5f) * sy));
        }
        to.Changed();
        return;
    }
    // The sample columns and their weights are the same on every row: worked out once (with the
    // very same arithmetic, so the result does not change by a bit).
    struct Tap {
        int x0, x1;  // clamped source columns
        float t;
    };
    std::vector<Tap> columns(static_cast<std::size_t>(dw) * nx);
    for (int x = 0; x < dw; ++x)
        for (int i = 0; i < nx; ++i) {
            // Texel centres lie at half coordinates, hence the final 0.5. Enlarging 4 texels to 8,
            // pixel 1 lands at 0.25: three quarters of texel 0 and one quarter of texel 1. Pixel 0
            // lands at -0.25, where both columns clamp to texel 0.
            float fx = src.x + (x + (i + 0.5f) / nx) * sx - 0.5f;
            int x0 = static_cast<int>(std::floor(fx));
            columns[static_cast<std::size_t>(x) * nx + i] =
                Tap{std::clamp(x0, src.x, src.xMax() - 1), std::clamp(x0 + 1, src.x, src.xMax() - 1), fx - x0};
        }
    const float inv = 1.0f / (nx * ny);
    // Running sums for one destination row, four channels a pixel, cleared before each row.
    std::vector<float> acc(static_cast<std::size_t>(dw) * 4);
    for (int y = 0; y < dh; ++y) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (int j = 0; j < ny; ++j) {
            float fy = src.y + (y + (j + 0.5f) / ny) * sy - 0.5f;
            int y0 = static_cast<int>(std::floor(fy));
            float ty = fy - y0;
            const std::uint32_t* r0 = from.row(std::clamp(y0, src.y, src.yMax() - 1));
            const std::uint32_t* r1 = from.row(std::clamp(y0 + 1, src.y, src.yMax() - 1));
            for (int x = 0; x < dw; ++x) {
                float* a = &acc[static_cast<std::size_t>(x) * 4];
                const Tap* tap = &columns[static_cast<std::size_t>(x) * nx];
                for (int i = 0; i < nx; ++i) {
                    const float tx = tap[i].t;
                    std::uint32_t p00 = r0[tap[i].x0], p10 = r0[tap[i].x1];
                    std::uint32_t p01 = r1[tap[i].x0], p11 = r1[tap[i].x1];
                    // The four weights add up to 1, so each sample adds one full share and `inv`
                    // turns the sum into an average.
                    float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
                    for (int c = 0; c < 4; ++c) {
                        int sh = c * 8;
                        // The channels are averaged as stored, premultiplied, so transparent
                        // texels add no colour to the edges.
                        a[c] += w00 * ((p00 >> sh) & 0xff) + w10 * ((p10 >> sh) & 0xff) +
                                w01 * ((p01 >> sh) & 0xff) + w11 * ((p11 >> sh) & 0xff);
                    }
                }
            }
        }
        std::uint32_t* out = to.row(y);
        for (int x = 0; x < dw; ++x) {
            const float* a = &acc[static_cast<std::size_t>(x) * 4];
            std::uint32_t alpha = static_cast<std::uint32_t>(a[3] * inv + 0.5f);
            // Colour is capped at alpha, because a premultiplied channel may not exceed it and
            // each is rounded on its own.
            auto ch = [&](int c) { return std::min(alpha, static_cast<std::uint32_t>(a[c] * inv + 0.5f)); };
            out[x] = Pixel::Pack(ch(0), ch(1), ch(2), alpha);
        }
    }
    // The rows were written directly, so the spans and opacity of `to` still describe its old
    // content until this runs.
    to.Changed();
}
