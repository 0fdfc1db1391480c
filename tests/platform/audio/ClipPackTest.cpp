// Sound packs come back sample for sample; a damaged one is refused whole.
#include "platform/audio/ClipPack.h"
#include "platform/sys/SysTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

namespace {

using systest::TempDir;

std::shared_ptr<AudioClip> Clip(const std::string& name, std::size_t frames) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    // Sample values climb by 977 and wrap within 16 bits: -32768, -31791 and so on. As 977 is odd,
    // no value repeats within 65536 samples, so a shifted or lost sample shows in a comparison.
    // The same name and length give the same clip again, which lets the tests rebuild the expected
    // one.
    for (std::size_t i = 0; i < frames * AudioClip::kChannels; ++i) c->samples.push_back(static_cast<std::int16_t>(i * 977 % 65536 - 32768));
    return c;
}

TEST(ClipPackTest, ClipsReadBackSampleForSample) {
    TempDir dir;
    std::string error;
    // The empty clip stands between two others so that the music after it shows whether the reader
    // keeps its place past a clip without samples.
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
    // Overwrites four bytes in a copy and leaves the length alone. From the layout below, the
    // count is at 8 + 4 = 12, the header size at 16, the first name's length at 20 and its sample
    // count at 20 + 4 + 1 = 25. That last offset is not aligned, hence memcpy.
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
        // Cleared each time so that a message left by the previous case cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(ClipPack::Read(dir / "bad.sounds", error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
    EXPECT_FALSE(ClipPack::Read(dir / "missing.sounds", error));
}

// A long clip is read from its pack only when it is used, by the index read at start: the pack
// must still be the one that index came from.
TEST(ClipPackTest, AClipReadLaterComesFromThePackItsIndexWasReadFrom) {
    TempDir dir;
    std::string error;
    const auto file = dir / "s.sounds";
    ASSERT_TRUE(ClipPack::Write(file, {Clip("swap", 300), Clip("music", 4000)}, error));
    const std::string good = systest::ReadFile(file);
    // The index gives names and sample counts; the samples come later through ReadClip, which
    // takes an entry of this index.
    auto index = ClipPack::ReadIndex(file, error);
    ASSERT_TRUE(index) << error;
    ASSERT_EQ(index->size(), 2u);
    EXPECT_EQ((*index)[1].name, "music");
    EXPECT_EQ((*index)[1].samples, 4000u);

    // The rewritten pack is itself valid and also holds a clip named "music", but with 10 samples
    // instead of 4000: a matching name must not be enough for the old index entry to be accepted.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool read;
    } cases[] = {
        {"the same pack", [] {}, true},
        {"rewritten with other clips", [&] { ClipPack::Write(file, {Clip("music", 10)}, error); }, false},
        {"another tag", [&] { systest::WriteFile(file, "SGSOUNDX" + good.substr(8)); }, false},
        {"cut short", [&] { systest::WriteFile(file, good.substr(0, good.size() - 2)); }, false},
        {"removed", [&] { std::filesystem::remove(file); }, false},
    };
    for (const Case& c : cases) {
        // Puts the good pack back first, even after the case that removed it, so that each change
        // is tried alone.
        systest::WriteFile(file, good);
        c.change();
        error.clear();
        // The entry always comes from the index read at the start, never from the changed file.
        auto clip = ClipPack::ReadClip(file, (*index)[1], error);
        EXPECT_EQ(static_cast<bool>(clip), c.read) << c.what;
        if (clip) {
            EXPECT_EQ(clip->name, "music");
            EXPECT_EQ(clip->samples, Clip("music", 4000)->samples);
        } else {
            EXPECT_FALSE(error.empty()) << c.what;
        }
    }
}

// A clip on demand is read at the first use and kept only while someone holds it.
TEST(ClipPackTest, AClipOnDemandIsHeldOnlyWhileUsed) {
    // The clip registry is shared between tests, so it is emptied before and after; the last Clear
    // also drops the loader, which refers to the local counter.
    AudioClips::Clear();
    int reads = 0;
    AudioClips::RegisterOnDemand("music", [&] {
        ++reads;
        return Clip("music", 100);
    });
    EXPECT_TRUE(AudioClips::Has("music"));
    EXPECT_FALSE(AudioClips::Loaded("music"));
    // Neither registering nor asking Has and Loaded runs the loader; the first Get does.
    EXPECT_EQ(reads, 0);
    {
        auto a = AudioClips::Get("music");
        auto b = AudioClips::Get("music");
        ASSERT_TRUE(a);
        EXPECT_EQ(a, b) << "one copy while it is held";
        EXPECT_EQ(reads, 1);
        EXPECT_TRUE(AudioClips::Loaded("music"));
    }
    EXPECT_FALSE(AudioClips::Loaded("music")) << "freed with its last holder";
    // The clip returned here is held by nobody after this line, so this Get has to run the loader
    // a second time.
    EXPECT_TRUE(AudioClips::Get("music"));
    EXPECT_EQ(reads, 2) << "read again at the next use";
    AudioClips::Clear();
}

}  // namespace
