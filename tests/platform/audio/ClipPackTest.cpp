// Sound packs come back sample for sample; a damaged one is refused whole.
#include "platform/audio/ClipPack.h"
#include "platform/sys/SysTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using systest::TempDir;

std::shared_ptr<AudioClip> Clip(const std::string& name, std::size_t frames) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    for (std::size_t i = 0; i < frames * AudioClip::kChannels; ++i) c->samples.push_back(static_cast<std::int16_t>(i * 977 % 65536 - 32768));
    return c;
}

TEST(ClipPackTest, ClipsReadBackSampleForSample) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(ClipPack::Write(dir / "s.sounds", {Clip("swap", 300), Clip("empty", 0), Clip("music", 4000)}, error));
    auto clips = ClipPack::Read(dir / "s.sounds", error);
    ASSERT_TRUE(clips) << error;
    ASSERT_EQ(clips->size(), 3u);
    EXPECT_EQ((*clips)[0]->name, "swap");
    EXPECT_EQ((*clips)[0]->samples, Clip("swap", 300)->samples);
    EXPECT_TRUE((*clips)[1]->samples.empty());
    EXPECT_EQ((*clips)[2]->samples, Clip("music", 4000)->samples);
}

TEST(ClipPackTest, ADamagedPackIsRefusedWhole) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(ClipPack::Write(dir / "s.sounds", {Clip("a", 10), Clip("b", 10)}, error));
    const std::string good = systest::ReadFile(dir / "s.sounds");
    auto patched = [&](std::size_t at, std::uint32_t v) {
        std::string b = good;
        std::memcpy(b.data() + at, &v, 4);
        return b;
    };
    // Tag 8, byte order 4, count 4, header bytes 4, then "a": length 4, 1 byte, sample count 4.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"cut short", good.substr(0, good.size() - 2)},
        {"cut in the header", good.substr(0, 6)},
        {"a byte after the end", good + "x"},
        {"another tag", patched(0, 0x41414141u)},
        {"too many clips", patched(12, 5000u)},
        {"a header longer than the file", patched(16, 400u)},
        {"the tag of the stereo layout", "SGSOUNDS" + good.substr(8)},
        {"more samples than the file", patched(25, 2000000u)},
        {"a name longer than the file", patched(20, 0x7FFFFFFFu)},
    };
    for (const auto& [what, bytes] : cases) {
        systest::WriteFile(dir / "bad.sounds", bytes);
        error.clear();
        EXPECT_FALSE(ClipPack::Read(dir / "bad.sounds", error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
    EXPECT_FALSE(ClipPack::Read(dir / "missing.sounds", error));
}

}  // namespace
