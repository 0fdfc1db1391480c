// Sprite packs: what the build writes is what the game draws, and a damaged pack is a failed load.
#include "platform/render/SpritePack.h"
#include "platform/render/Sprites.h"
#include "platform/sys/SysTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using systest::TempDir;

// Soft edges (partly covered pixels) and a fully transparent corner: the premultiplied values the
// renderer keeps must come back exactly, not through a straight-alpha round trip.
std::shared_ptr<Sprite> Sample(const std::string& name, int w, int h, std::uint32_t seed) {
    auto t = std::make_shared<Texture>(w, h);
    // Writing through the raw pointer goes past SetPixel, so Changed() follows once the loop is
    // done and before a sprite takes the texture.
    std::uint32_t* p = t->pixels();
    for (int i = 0; i < w * h; ++i) {
        // A linear congruential step that wraps modulo 2^32, so a given seed repeats the same
        // picture on each run and a failure can be reproduced.
        seed = seed * 1664525u + 1013904223u;
        std::uint32_t a = (seed >> 24) & 0xFF;
        // In a premultiplied pixel no colour channel may exceed alpha. With a = 100 and a drawn
        // byte of 180, c is cut to 100 and the pixel is (100, 50, 100, 100); with a drawn byte of
        // 40 it is (40, 20, 43, 100).
        std::uint32_t c = std::min(a, (seed >> 8) & 0xFF);
        p[i] = i == 0 ? 0u : Pixel::Pack(c, c / 2, std::min(a, c + 3), a);
    }
    t->Changed();
    t->name = name;
    auto s = Sprite::Create(t, 25, 0.5f, 0.05f);
    // The rect is kept off the picture's edges and uneven, so a field that is lost or swapped on
    // the way through a pack shows. A 5 x 12 picture gets x 1 to 4 and y 2 to 11.
    s->rect = RectInt(1, 2, w - 2, h - 3);
    s->borderLeft = 3;
    s->borderTop = 4.5f;
    s->name = name;
    return s;
}

std::vector<std::uint8_t> Bytes(const std::filesystem::path& p) {
    std::string s = systest::ReadFile(p);
    // The iterators pick the range constructor, and converting each char to an unsigned byte keeps
    // its bits, so values of 0x80 and above survive.
    return {s.begin(), s.end()};
}

void Put(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    systest::WriteFile(p, std::string(bytes.begin(), bytes.end()));
}

TEST(SpritePackTest, ASpriteReadBackIsTheWrittenOneBitForBit) {
    TempDir dir;
    auto a = Sample("UI/a", 9, 7, 1), b = Sample("Map/b", 5, 12, 2);
    // Set on one of the two sprites, so the check below depends on the mode stored for this one.
    b->texture->filterMode = FilterMode::Point;
    std::string error;
    ASSERT_TRUE(SpritePack::Write(dir / "p.sprites", {a, b}, error)) << error;
    auto index = SpritePack::ReadIndex(dir / "p.sprites", error);
    ASSERT_TRUE(index) << error;
    ASSERT_EQ(index->entries.size(), 2u);
    // The second alone, as the game reads the one it needs.
    auto got = SpritePack::ReadSprite(*index, index->entries[1], error);
    ASSERT_NE(got, nullptr) << error;
    EXPECT_EQ(got->name, "Map/b");
    EXPECT_EQ(got->texture->name, "Map/b");
    EXPECT_EQ(got->texture->filterMode, FilterMode::Point);
    EXPECT_EQ(got->rect.x, 1);
    EXPECT_EQ(got->rect.height, 9);
    // Exact equality, without a tolerance: 0.05 has no exact float form, so a trip through text or
    // another precision could show here.
    EXPECT_EQ(got->pivotY, 0.05f);
    EXPECT_EQ(got->pixelsPerUnit, 25.0f);
    EXPECT_EQ(got->borderTop, 4.5f);
    ASSERT_EQ(got->texture->width(), 5);
    // All 60 pixels of 4 bytes, 240 bytes in raw form, so a channel that is off by a single step
    // fails.
    EXPECT_EQ(std::memcmp(got->texture->pixels(), b->texture->pixels(), 5 * 12 * 4), 0);
    for (int y = 0; y < 12; ++y) {
        // The row spans are compared apart from the pixels, since equal pixels with wrong spans
        // could still be drawn wrongly.
        EXPECT_EQ(got->texture->spanBegin(y), b->texture->spanBegin(y));
        EXPECT_EQ(got->texture->opaqueEnd(y), b->texture->opaqueEnd(y));
    }
    EXPECT_NE(got->texture->revision(), b->texture->revision()) << "a loaded picture is a new picture to the renderer";
}

TEST(SpritePackTest, ASharedOrMisnamedTextureIsRefusedWhenWriting) {
    TempDir dir;
    auto a = Sample("UI/a", 4, 4, 1);
    // Copying the sprite copies its shared_ptr, so both sprites point to one texture, which is
    // still named "UI/a".
    auto alias = std::make_shared<Sprite>(*a);
    alias->name = "UI/alias";
    auto misnamed = Sample("UI/m", 4, 4, 3);
    misnamed->texture->name = "other";
    std::string error;
    EXPECT_FALSE(SpritePack::Write(dir / "p.sprites", {a, alias}, error));
    EXPECT_FALSE(SpritePack::Write(dir / "q.sprites", {misnamed}, error));
    // The refusal must also leave no file behind at the target path.
    EXPECT_FALSE(std::filesystem::exists(dir / "p.sprites"));
}

// Every way a pack can be damaged is a failed read with a reason, never a crash or a wrong picture.
TEST(SpritePackTest, ADamagedPackIsAFailedLoad) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(SpritePack::Write(dir / "good.sprites", {Sample("UI/a", 6, 6, 1), Sample("UI/b", 3, 3, 2)}, error));
    const std::vector<std::uint8_t> good = Bytes(dir / "good.sprites");
    // Found through the index instead of being fixed here, so the record patches below follow the
    // first record wherever the header and index put it.
    const std::size_t firstRecord = [&] {
        auto index = SpritePack::ReadIndex(dir / "good.sprites", error);
        return static_cast<std::size_t>(index->entries[0].offset);
    }();
    // Each case starts from a fresh copy of the good bytes with one 32-bit value replaced, so it
    // holds a single fault. The caller keeps `at` + 4 within the file.
    auto patched = [&](std::size_t at, std::uint32_t v) {
        auto b = good;
        std::memcpy(b.data() + at, &v, 4);
        return b;
    };
    // `indexFails` tells which stage must notice the damage: true for ReadIndex, false for a pack
    // whose index still reads and whose first sprite alone must fail.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool indexFails;
    };
    // The first picture is 6 x 6 with the rect (1, 2, 4, 3). A width of 5 still holds that rect,
    // as 1 + 4 = 5, so the mismatch with the record has to be caught by itself. An x of 4 puts the
    // right edge at 8, past 6. The huge rect width is -16 when read as signed, which a check of
    // the right edge alone would let through.
    const std::vector<Case> cases = {
        {"empty", {}, true},
        {"cut in the header", {good.begin(), good.begin() + 10}, true},
        {"cut in the index", {good.begin(), good.begin() + 24}, true},
        {"cut in the last picture", {good.begin(), good.end() - 1}, true},
        {"another tag", patched(0, 0x58585858u), true},
        {"other byte order", patched(8, 0x04030201u), true},
        {"too many sprites", patched(12, 100000u), true},
        {"an index larger than the file", patched(16, 1u << 19), true},
        {"a width above the limit", patched(firstRecord, 9000u), false},
        {"a width of 0", patched(firstRecord, 0u), false},
        {"a width that does not fit the record", patched(firstRecord, 5u), false},
        {"a rect outside the picture", patched(firstRecord + 12, 4u), false},
        {"a rect of a huge width", patched(firstRecord + 20, 0xFFFFFFF0u), false},
    };
    for (const Case& c : cases) {
        Put(dir / "bad.sprites", c.bytes);
        // Cleared for each case, or a reason left by the one before would satisfy the checks
        // below.
        error.clear();
        auto index = SpritePack::ReadIndex(dir / "bad.sprites", error);
        if (c.indexFails) {
            EXPECT_FALSE(index) << c.what;
            EXPECT_FALSE(error.empty()) << c.what;
            continue;
        }
        ASSERT_TRUE(index) << c.what << ": " << error;
        EXPECT_EQ(SpritePack::ReadSprite(*index, index->entries[0], error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // The record patches touch the first record alone, so the second sprite must load from the
        // same index, even after a failed read.
        EXPECT_NE(SpritePack::ReadSprite(*index, index->entries[1], error), nullptr) << c.what << ": the others still load";
    }
    EXPECT_FALSE(SpritePack::ReadIndex(dir / "missing.sprites", error));
}

TEST(SpritePackTest, APackCutAfterItsIndexWasReadFailsThatSprite) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(SpritePack::Write(dir / "p.sprites", {Sample("UI/a", 6, 6, 1)}, error));
    auto index = SpritePack::ReadIndex(dir / "p.sprites", error);
    ASSERT_TRUE(index);
    auto bytes = Bytes(dir / "p.sprites");
    // The last record runs to the end of the file, so these 8 bytes come out of the sprite that
    // the index already describes.
    bytes.resize(bytes.size() - 8);
    Put(dir / "p.sprites", bytes);
    EXPECT_EQ(SpritePack::ReadSprite(*index, index->entries[0], error), nullptr);
}

// The cache asks its name loader for each miss only, and for everything before listing names.
TEST(SpritesTest, TheNameLoaderIsAskedForEachMissAndForEverythingBeforeAListing) {
    Sprites::Clear();
    std::vector<std::string> asked;
    // The loader holds a reference to the local `asked`, so it has to be removed before this test
    // returns.
    Sprites::SetNameLoader([&asked](std::string_view name) {
        asked.emplace_back(name);
        if (name == "Art/one" || name.empty()) Sprites::Register("Art/one", Sample("Art/one", 2, 2, 1));
        EXPECT_EQ(Sprites::Find("Art/other"), nullptr) << "a lookup inside the loader does not call it again";
    });
    EXPECT_NE(Sprites::Find("Art/one"), nullptr);
    EXPECT_NE(Sprites::Find("Art/one"), nullptr);
    EXPECT_EQ(Sprites::Find("Art/missing"), nullptr);
    // Three lookups from outside give two requests: the second "Art/one" is a hit. "Art/other" is
    // absent because it was looked up inside the loader.
    EXPECT_EQ(asked, (std::vector<std::string>{"Art/one", "Art/missing"}));
    const std::uint64_t before = Sprites::Generation();
    Sprites::Clear();
    EXPECT_EQ(Sprites::Generation(), before + 1);
    // The cache was just cleared, so "Art/one" can be listed only because the loader was called
    // with an empty name and registered it again.
    EXPECT_EQ(Sprites::Names(), std::vector<std::string>{"Art/one"});
    EXPECT_EQ(asked.back(), "");
    Sprites::SetNameLoader(nullptr);
    Sprites::Clear();
}

}  // namespace
