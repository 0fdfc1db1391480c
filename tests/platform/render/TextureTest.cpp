#include "platform/render/Screen.h"
#include "platform/render/Sprites.h"
#include "platform/render/Texture.h"
#include "platform/sys/Log.h"

#include "platform/render/RenderTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <map>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& p) {
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream in(p, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Captures warning and error lines for the test's lifetime.
struct LogCapture {
    std::vector<std::string> lines;
    int id;
    LogCapture() {
        Log::SetConsoleEnabled(false);
        // The sink holds this, so the object must stay where it was built until the destructor
        // removes the sink.
        id = Log::AddSink([this](LogLevel l, std::string_view m) {
            if (l >= LogLevel::Warning) lines.emplace_back(m);
        });
    }
    ~LogCapture() {
        Log::RemoveSink(id);
        Log::SetConsoleEnabled(true);
    }
};

std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("sg_render_" + std::to_string(::getpid()) + "_" + name);
}

// Each quarter has its own colour, so a picture that was flipped, or had x and y swapped, fails at
// (1, 6) or (6, 1). Only the last quarter has alpha below 1.
std::shared_ptr<Texture> Quadrants() {
    auto t = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            t->SetPixel(x, y, x < 4 ? (y < 4 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1))
                                    : (y < 4 ? Color(0, 0, 1, 1) : Color(1, 1, 1, 0.5f)));
    t->Changed();
    return t;
}

TEST(TextureTest, PngWrittenAndReadBackKeepsPixelsAndAlpha) {
    auto t = Quadrants();
    auto path = TempFile("roundtrip.png");
    ASSERT_TRUE(t->WritePng(path.string()));
    auto bytes = ReadFile(path);
    std::filesystem::remove(path);
    auto back = Texture::LoadImage(bytes);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->width(), 8);
    ASSERT_EQ(back->height(), 8);
    EXPECT_TRUE(ColorNear(back->GetPixel(1, 1), Color(1, 0, 0, 1)));
    EXPECT_TRUE(ColorNear(back->GetPixel(1, 6), Color(0, 1, 0, 1)));
    EXPECT_TRUE(ColorNear(back->GetPixel(6, 1), Color(0, 0, 1, 1)));
    EXPECT_TRUE(ColorNear(back->GetPixel(6, 6), Color(1, 1, 1, 0.5f)));
}

TEST(TextureTest, JpegBytesDecodeToAPicture) {
    // Encode a known picture as JPEG through the image library, then decode the bytes.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 250, 120, 10, 255));
    auto path = TempFile("picture.jpg");
    ASSERT_EQ(IMG_SaveJPG(s, path.string().c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    auto bytes = ReadFile(path);
    std::filesystem::remove(path);
    auto t = Texture::LoadImage(bytes, "downloaded picture");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 16);
    // JPEG is lossy, so the tolerance is 0.04, about 10 of 255 levels.
    EXPECT_TRUE(ColorNear(t->GetPixel(8, 8), Color::FromBytes(250, 120, 10), 0.04f));
}

TEST(TextureTest, BytesThatAreNotAPictureGiveNothingAndOneLogLine) {
    auto png = [] {
        auto path = TempFile("cut.png");
        Quadrants()->WritePng(path.string());
        auto b = ReadFile(path);
        std::filesystem::remove(path);
        return b;
    }();
    // 40 bytes hold the 8-byte signature and the 25-byte header chunk and end 7 bytes into the
    // next chunk: the size can be read but the pixels are missing.
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + 40);
    const std::string html = "<html><body>404 Not Found</body></html>";
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"an error page", std::vector<std::uint8_t>(html.begin(), html.end())},
        {"a cut-off PNG", truncated},
        {"a BMP header", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case starts the count at zero.
        LogCapture log;
        EXPECT_EQ(Texture::LoadImage(c.bytes, "avatar"), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("avatar"), std::string::npos);
    }
}

void PushBigEndian(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(std::uint8_t(v >> shift));
}

// The CRC-32 a PNG chunk ends with, over its type and data.
std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}

// A well-formed PNG of a signature, an IHDR chunk claiming w x h (RGBA, 8 bits) and an empty IEND:
// no pixel data at all.
std::vector<std::uint8_t> PngHeader(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    PushBigEndian(b, w);
    PushBigEndian(b, h);
    const std::uint8_t format[] = {8, 6, 0, 0, 0};
    b.insert(b.end(), std::begin(format), std::end(format));
    PushBigEndian(b, Crc32(b.data() + 12, 17));
    const std::uint8_t end[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    b.insert(b.end(), std::begin(end), std::end(end));
    return b;
}

// A JPEG of SOI, an APP0 segment, a quantisation table, a frame header `sof` claiming w x h with
// three components (at kJpegFrameAt), and a scan header over 200 bytes of zeros: a few hundred
// bytes that decode to a whole picture (the decoder's standard Huffman tables fill in).
constexpr std::size_t kJpegFrameAt = 89, kJpegFrameBytes = 19;
std::vector<std::uint8_t> JpegHeader(std::uint8_t sof, std::uint16_t w, std::uint16_t h) {
    std::vector<std::uint8_t> b = {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    const std::uint8_t table[] = {0xff, 0xdb, 0, 67, 0};
    b.insert(b.end(), std::begin(table), std::end(table));
    b.insert(b.end(), 64, 1);
    const std::uint8_t frame[] = {0xff, sof, 0, 17, 8, std::uint8_t(h >> 8), std::uint8_t(h), std::uint8_t(w >> 8),
                                  std::uint8_t(w), 3, 1, 0x22, 0, 2, 0x11, 0, 3, 0x11, 0};
    b.insert(b.end(), std::begin(frame), std::end(frame));
    const std::uint8_t scan[] = {0xff, 0xda, 0, 12, 3, 1, 0, 2, 0, 3, 0, 0, 63, 0};
    b.insert(b.end(), std::begin(scan), std::end(scan));
    b.insert(b.end(), 200, 0);
    b.push_back(0xff);
    b.push_back(0xd9);
    return b;
}

TEST(TextureTest, HeaderSizeIsReadWithoutDecoding) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uint32_t w, h;
    };
    auto withComment = JpegHeader(0xc2, 640, 480);
    const std::uint8_t comment[] = {0xff, 0xfe, 0, 5, 'h', 'i', '!', 0xff, 0xff};  // a comment and fill bytes
    withComment.insert(withComment.begin() + 2, std::begin(comment), std::end(comment));
    const Case cases[] = {
        {"PNG", PngHeader(300, 200), 300, 200},
        {"huge PNG", PngHeader(100000, 70000), 100000, 70000},
        {"baseline JPEG", JpegHeader(0xc0, 64, 32), 64, 32},
        {"progressive JPEG after a comment", withComment, 640, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto size = Texture::PictureSizeOf(c.bytes);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->width, c.w);
        EXPECT_EQ(size->height, c.h);
    }
    // A scan before any frame header, a segment running past the end, or an arithmetic-coded
    // frame gives no size.
    EXPECT_FALSE(Texture::PictureSizeOf(JpegHeader(0xc9, 64, 32)).has_value());
    auto noFrame = JpegHeader(0xc0, 64, 32);
    noFrame.erase(noFrame.begin() + kJpegFrameAt, noFrame.begin() + kJpegFrameAt + kJpegFrameBytes);
    auto cut = JpegHeader(0xc0, 64, 32);
    cut.resize(kJpegFrameAt + 6);
    EXPECT_FALSE(Texture::PictureSizeOf(noFrame).has_value());
    EXPECT_FALSE(Texture::PictureSizeOf(cut).has_value());
    auto shortPng = PngHeader(1, 1);
    shortPng.resize(20);
    EXPECT_FALSE(Texture::PictureSizeOf(shortPng).has_value());
}

TEST(TextureTest, CraftedHeadersOfHugeOrEmptyPicturesAreRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"PNG of 100000 x 70000", PngHeader(100000, 70000), "100000 x 70000"},
        {"PNG one pixel too wide", PngHeader(8193, 1), "8193 x 1"},
        {"PNG of no rows", PngHeader(16, 0), "16 x 0"},
        {"baseline JPEG of 65535 x 65535", JpegHeader(0xc0, 65535, 65535), "65535 x 65535"},
        {"progressive JPEG one pixel too tall", JpegHeader(0xc2, 8, 8193), "8 x 8193"},
        {"JPEG whose height comes later", JpegHeader(0xc0, 64, 0), "64 x 0"},
        // Within the sides, but far more pixels than the file's few hundred bytes can hold.
        {"baseline JPEG of 8192 x 8192", JpegHeader(0xc0, 8192, 8192), "bytes can not hold a whole picture of 8192 x 8192"},
        {"progressive JPEG of 2000 x 1000", JpegHeader(0xc2, 2000, 1000), "can not hold a whole picture of 2000 x 1000"},
        {"PNG of 8192 x 8192 without its rows", PngHeader(8192, 8192), "can not hold a whole picture of 8192 x 8192"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(Texture::LoadImage(c.bytes, "avatar"), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("avatar"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
    }
}

TEST(TextureTest, PicturesWithinTheLimitsStillDecodeAndMoreBytesThanTheCapAreRefused) {
    // The crafted JPEG is a real (grey) picture of the size its header gives.
    auto small = Texture::LoadImage(JpegHeader(0xc0, 24, 16), "picture");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->width(), 24);
    EXPECT_EQ(small->height(), 16);

    std::vector<std::uint8_t> big = PngHeader(8, 8);
    big.resize(Texture::kMaxImageBytes + 1, 0);
    LogCapture log;
    EXPECT_EQ(Texture::LoadImage(big, "banner"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(std::to_string(Texture::kMaxImageBytes) + " bytes"), std::string::npos) << log.lines[0];
}

TEST(TextureTest, WritingToAnUnwritablePathFailsWithALogLine) {
    LogCapture log;
    EXPECT_FALSE(Quadrants()->WritePng("/nonexistent-folder/shot.png"));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(TextureTest, ScaledCopiesAreCachedAndAverageTheSource) {
    auto t = Quadrants();
    // Shrinking 8 x 8 to 2 x 2 averages a 4 x 4 block for each pixel. Each block lies inside one
    // quarter, so the averages are the quarters' own colours. The equal addresses show that the
    // second call returned the stored copy.
    const Texture& half = t->Scaled(RectInt(0, 0, 8, 8), 2, 2);
    EXPECT_EQ(&half, &t->Scaled(RectInt(0, 0, 8, 8), 2, 2));
    EXPECT_TRUE(ColorNear(half.GetPixel(0, 0), Color(1, 0, 0, 1), 0.03f));
    EXPECT_TRUE(ColorNear(half.GetPixel(1, 1), Color(1, 1, 1, 0.5f), 0.03f));
}

// A popup growing through many sizes, over many stretched pictures: the copies stay within one
// budget for all textures, the least recently drawn go first, and the newest is always kept.
TEST(TextureTest, ScaledCopiesOfAllTexturesShareOneBoundedBudget) {
    const std::size_t before = Texture::ScaledCacheBytes();
    const int side = 700;  // about 1.9 MiB a copy
    const std::size_t copy = std::size_t{side} * side * 4;
    std::vector<std::shared_ptr<Texture>> pictures;
    for (int i = 0; i < 12; ++i) pictures.push_back(Quadrants());
    for (auto& p : pictures) {
        p->Scaled(RectInt(0, 0, 8, 8), side, side);
        EXPECT_LE(Texture::ScaledCacheBytes(), Texture::kScaledCacheBytes);
    }
    // The newest copies are still the same ones; the first was let go.
    const Texture* newest = &pictures.back()->Scaled(RectInt(0, 0, 8, 8), side, side);
    EXPECT_EQ(newest, &pictures.back()->Scaled(RectInt(0, 0, 8, 8), side, side));
    const std::size_t held = Texture::ScaledCacheBytes();
    pictures.front()->Scaled(RectInt(0, 0, 8, 8), side, side);
    EXPECT_LE(Texture::ScaledCacheBytes(), held) << "drawing the first again made room for itself";
    // One texture through many sizes.
    auto panel = Quadrants();
    for (int size = 400; size < 1200; size += 20) panel->Scaled(RectInt(0, 0, 8, 8), size, size);
    EXPECT_LE(Texture::ScaledCacheBytes(), Texture::kScaledCacheBytes);
    // A copy larger than the whole budget is still made right, and goes with its texture.
    auto huge = Quadrants();
    const Texture& big = huge->Scaled(RectInt(0, 0, 8, 8), 2000, 2000);
    EXPECT_TRUE(ColorNear(big.GetPixel(10, 10), Color(1, 0, 0, 1), 0.03f));
    huge.reset();
    pictures.clear();
    panel.reset();
    EXPECT_LE(Texture::ScaledCacheBytes(), before) << "a texture takes its copies with it; " << copy;
}

// On a tablet the full-screen pictures' copies are each bigger than the phone's budget: two of them
// drawn every frame must both stay, not push each other out and be resampled every frame.
TEST(TextureTest, ABiggerScreenKeepsItsFullScreenCopies) {
    struct Case { int w, h; };
    for (const Case c : {Case{720, 1280}, Case{1080, 2340}, Case{1536, 2048}}) {
        Screen::SetSize(c.w, c.h);
        const std::size_t copy = static_cast<std::size_t>(c.w) * c.h * 4;
        auto background = Quadrants(), shade = Quadrants();
        for (int frame = 0; frame < 3; ++frame) {
            background->Scaled(RectInt(0, 0, 8, 8), c.w, c.h);
            shade->Scaled(RectInt(0, 0, 8, 8), c.w, c.h);
        }
        EXPECT_GE(Texture::ScaledCacheBytes(), 2 * copy) << c.w << "x" << c.h;
        EXPECT_LE(Texture::ScaledCacheBytes(), Texture::ScaledCacheBudget()) << c.w << "x" << c.h;
    }
    Screen::SetSize(720, 1280);
}

TEST(SpritesTest, MissingNameGivesThePlaceholderAndLogsOnce) {
    Sprites::Register("Test/one", Sprite::Create(Quadrants(), 100));
    LogCapture log;
    EXPECT_EQ(Sprites::Get("Test/one")->texture->width(), 8);
    auto a = Sprites::Get("Test/missing");
    auto b = Sprites::Get("Test/missing");
    EXPECT_EQ(a, Sprites::Placeholder());
    EXPECT_EQ(b, Sprites::Placeholder());
    EXPECT_EQ(log.lines.size(), 1u);
    // Find differs from Get: an unknown name gives null and adds no log line.
    EXPECT_EQ(Sprites::Find("Test/other-missing"), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_GT(Sprites::Placeholder()->texture->width(), 0);
}

TEST(SpritesTest, LoaderRunsOnceAtTheFirstLookupEvenAfterAnEarlierRegistration) {
    Sprites::Clear();
    int runs = 0;
    Sprites::Register("Screen/own", Sprite::Create(Quadrants(), 100));
    Sprites::SetLoader([&runs] {
        ++runs;
        Sprites::Register("Art/piece", Sprite::Create(Quadrants(), 100));
    });
    EXPECT_NE(Sprites::Find("Art/piece"), nullptr) << "a sprite registered first does not keep the art away";
    EXPECT_NE(Sprites::Find("Screen/own"), nullptr);
    // A miss after loading must not start the loader again; runs stays 1 until Clear.
    EXPECT_EQ(Sprites::Find("Art/missing"), nullptr);
    EXPECT_EQ(runs, 1);
    Sprites::Clear();
    EXPECT_NE(Sprites::Find("Art/piece"), nullptr) << "a cleared cache draws the art again";
    EXPECT_EQ(runs, 2);
    // The loader refers to the local runs, so it has to be taken out before the test returns.
    Sprites::SetLoader(nullptr);
    Sprites::Clear();
}

// Sprites a loader can read again leave memory once no one holds them and are not among the last
// looked up; one still held keeps its identity, and a lookup of one let go reads it again.
TEST(SpritesTest, ReloadableSpritesAreLetGoOnceNoOneHoldsThem) {
    Sprites::Clear();
    std::map<std::string, int> reads;
    // Each about 0.7 of the recent budget: one fits, two do not.
    const int side = static_cast<int>(std::sqrt(0.7 * static_cast<double>(Sprites::kRecentBytes) / 4));
    Sprites::SetNameLoader([&](std::string_view name) {
        if (name.empty()) return;
        ++reads[std::string(name)];
        Sprites::RegisterReloadable(std::string(name), Sprite::Create(std::make_shared<Texture>(side, side), 100));
    });
    std::weak_ptr<Sprite> first = Sprites::Get("Art/first");
    auto held = Sprites::Get("Art/held");
    EXPECT_TRUE(first.expired()) << "pushed out of the recent ones by a newer picture, and held by no one";
    EXPECT_EQ(Sprites::Get("Art/held"), held) << "a held sprite is the same one";
    EXPECT_EQ(reads["Art/held"], 1);

    auto again = Sprites::Get("Art/first");
    EXPECT_EQ(reads["Art/first"], 2) << "read again";
    EXPECT_EQ(again->texture->width(), side);
    // The one just looked up stays for a moment without a holder: a screen may ask twice in a row.
    std::weak_ptr<Sprite> small = Sprites::Get("Art/first");
    again.reset();
    EXPECT_FALSE(small.expired());
    EXPECT_EQ(reads["Art/first"], 2);
    EXPECT_TRUE(Sprites::Has("Art/held"));
    held.reset();
    Sprites::Get("Art/third");
    Sprites::Get("Art/fourth");
    EXPECT_EQ(Sprites::Names().size(), 4u) << "names let go are still listed";
    // A picture bigger than the whole budget is still given, and stays the newest.
    const int huge = static_cast<int>(std::sqrt(2.0 * static_cast<double>(Sprites::kRecentBytes) / 4));
    Sprites::SetNameLoader([&](std::string_view name) {
        if (!name.empty()) Sprites::RegisterReloadable(std::string(name), Sprite::Create(std::make_shared<Texture>(huge, huge), 100));
    });
    std::weak_ptr<Sprite> big = Sprites::Find("Art/background");
    EXPECT_FALSE(big.expired());
    Sprites::Get("Art/next");
    EXPECT_TRUE(big.expired());
    Sprites::SetNameLoader(nullptr);
    Sprites::Clear();
}

}  // namespace
