/*
 * Checks that pictures survive the trip between pixels, files and bytes, and that sprite names
 * resolve to pictures. The round-trip tests write a small known picture to a temporary file, read
 * the bytes back, decode them and compare single pixels within a tolerance. Failures must give a
 * null or false result and one log line, which a capturing sink counts. The sprite tests work on a
 * registry shared by the process, so the loader test clears it before and after.
 */
#include "platform/render/Sprites.h"
#include "platform/render/Texture.h"
#include "platform/sys/Log.h"

#include "platform/render/RenderTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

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

}  // namespace
