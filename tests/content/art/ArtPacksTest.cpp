// The packs the build writes hold exactly what the art and sound code make, and a game without
// usable packs still gets every sprite and sound.
#include "content/art/ArtPacks.h"
#include "content/art/GameArt.h"
#include "content/sound/GameSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/SpritePack.h"
#include "platform/render/Sprites.h"
#include "platform/sys/Resources.h"
#include "platform/sys/SysTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

using systest::LogCapture;
using systest::TempDir;

using SpriteMap = std::map<std::string, std::shared_ptr<Sprite>>;

// Draws one group with no loader installed, so nothing can come from a pack, and on an emptied
// registry, so the names found are this group's alone. The map shares ownership of the sprites,
// which keeps them alive after the registry is cleared again.
SpriteMap DrawnInProcess(const ArtPacks::Group& group) {
    Sprites::SetNameLoader(nullptr);
    Sprites::Clear();
    group.generate();
    SpriteMap out;
    for (const std::string& name : Sprites::Names()) out[name] = Sprites::Find(name);
    Sprites::Clear();
    return out;
}

void ExpectSame(const Sprite& want, const Sprite& got, const std::string& name) {
    const Texture &a = *want.texture, &b = *got.texture;
    ASSERT_EQ(a.width(), b.width()) << name;
    ASSERT_EQ(a.height(), b.height()) << name;
    // Compares four bytes per pixel. The sizes are asserted first because the comparison reads the
    // same length from both textures.
    EXPECT_EQ(std::memcmp(a.pixels(), b.pixels(), static_cast<std::size_t>(a.width()) * a.height() * 4), 0) << name;
    EXPECT_EQ(a.filterMode, b.filterMode) << name;
    EXPECT_EQ(want.rect.x, got.rect.x) << name;
    EXPECT_EQ(want.rect.width, got.rect.width) << name;
    EXPECT_EQ(want.rect.height, got.rect.height) << name;
    EXPECT_EQ(want.pivotX, got.pivotX) << name;
    EXPECT_EQ(want.pivotY, got.pivotY) << name;
    EXPECT_EQ(want.pixelsPerUnit, got.pixelsPerUnit) << name;
    EXPECT_EQ(want.borderLeft, got.borderLeft) << name;
    EXPECT_EQ(want.borderTop, got.borderTop) << name;
}

// The build's pack of `group` copied under `root`, with the width of `name`'s record set to `width`
// (its index still fine), as a disk error or a cut copy would leave it.
void CopyWithBrokenRecord(const ArtPacks::Group& group, const TempDir& root, const std::string& name,
                          std::uint32_t width) {
    // Call this before adding a resource root that holds its own copy of the pack, or the copy may
    // be taken from there instead of from the build.
    auto shipped = Resources::Resolve(ArtPacks::PathOf(group));
    ASSERT_TRUE(shipped);
    std::string error;
    auto index = SpritePack::ReadIndex(*shipped, error);
    ASSERT_TRUE(index) << error;
    std::string bytes = systest::ReadFile(*shipped);
    bool found = false;
    for (const auto& e : index->entries)
        if (e.name == name) {
            // The record starts with its width, so overwriting the first four bytes at its offset
            // spoils that one picture. The index still reads well, and the damage comes to light
            // only when the record itself is used.
            std::memcpy(bytes.data() + e.offset, &width, 4);
            found = true;
        }
    ASSERT_TRUE(found) << name;
    systest::WriteFile(root / ArtPacks::PathOf(group), bytes);
}

// Looks every sprite up through the game's loader.
void ExpectLoadedAsDrawn(const SpriteMap& drawn) {
    // The registry should be empty when this is called: a sprite already in it would be compared
    // without a pack being read.
    GameArt::InstallLoader();
    for (const auto& [name, want] : drawn) {
        auto got = Sprites::Find(name);
        ASSERT_NE(got, nullptr) << name;
        ExpectSame(*want, *got, name);
    }
}

// Added roots, the name loader and the sprite registry are shared by the whole process, so each
// test puts them back for the next one.
class ArtPacksTest : public ::testing::Test {
protected:
    void TearDown() override {
        Resources::ClearAddedRoots();
        Sprites::SetNameLoader(nullptr);
        Sprites::Clear();
    }
};

// A stale pack, or art that does not draw the same twice, would show here.
TEST_F(ArtPacksTest, TheBuildsPacksHoldTheArtTheCodeDraws) {
    for (const ArtPacks::Group& group : ArtPacks::Groups()) {
        ASSERT_TRUE(Resources::Resolve(ArtPacks::PathOf(group))) << "the build writes " << ArtPacks::PathOf(group);
        const SpriteMap drawn = DrawnInProcess(group);
        ASSERT_FALSE(drawn.empty()) << group.name;
        // The capture starts after the drawing, so it holds just what loading says. Silence
        // matters: a pack that could not be used would be drawn in-process and match anyway, but
        // with a warning.
        LogCapture log;
        ExpectLoadedAsDrawn(drawn);
        EXPECT_TRUE(log.lines.empty()) << log.All();
        Sprites::SetNameLoader(nullptr);
        Sprites::Clear();
    }
}

// A pack the game cannot use costs start-up time, never art: its group is drawn in-process.
TEST_F(ArtPacksTest, AnUnusablePackIsDrawnInProcessWithAWarning) {
    const ArtPacks::Group& guide = ArtPacks::Groups()[3];
    // The group is picked by position, so this stops the test if the order of the groups changes.
    ASSERT_STREQ(guide.name, "Guide");
    const SpriteMap drawn = DrawnInProcess(guide);

    TempDir broken;
    CopyWithBrokenRecord(guide, broken, "Guide/level_1", 5);
    TempDir garbage;
    systest::WriteFile(garbage / ArtPacks::PathOf(guide), "not a pack at all");

    // The two roots fail at different depths: the garbage file has no readable index, while the
    // broken copy has a good index and one bad record.
    for (const TempDir* root : {&garbage, &broken}) {
        Resources::ClearAddedRoots();
        Resources::AddRoot(root->path());
        // Sprites kept from the round before would be found without asking the loader, and the new
        // pack would never be tried.
        Sprites::Clear();
        LogCapture log;
        ExpectLoadedAsDrawn(drawn);
        EXPECT_TRUE(log.Contains("Art pack Art/Guide.sprites")) << log.All();
        EXPECT_NE(Sprites::Find("Cookies/red"), nullptr) << "the other groups still come from their packs";
        int warnings = 0;
        // Each line that mentions a pack adds one. Looking up many sprites of the group must not
        // repeat the warning or the drawing.
        for (const auto& l : log.lines) warnings += l.find("Art pack") != std::string::npos;
        EXPECT_EQ(warnings, 1) << "one warning, and the group drawn once: " << log.All();
    }
}

TEST_F(ArtPacksTest, SpritesHandedOutKeepTheirIdentityWhenTheirGroupIsDrawnLater) {
    // The first picture is handed out before the broken second one makes the group be drawn.
    TempDir root;
    const ArtPacks::Group& guide = ArtPacks::Groups()[3];
    CopyWithBrokenRecord(guide, root, "Guide/level_2", 0);
    Resources::AddRoot(root.path());
    Sprites::Clear();
    LogCapture log;
    GameArt::InstallLoader();
    auto first = Sprites::Find("Guide/level_1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(Sprites::Find("Guide/level_2"), nullptr);
    // Compares pointers, not pictures: drawing the whole group for level_2 must not replace the
    // level_1 sprite that a caller already holds.
    EXPECT_EQ(Sprites::Find("Guide/level_1"), first);
    EXPECT_TRUE(log.Contains("Art pack Art/Guide.sprites")) << log.All();
}

TEST(GameSoundsPackTest, ThePackHoldsTheSoundsTheCodeMakesAndAnUnusableOneIsMadeInProcess) {
    AudioClips::Clear();
    GameSounds::Generate();
    std::map<std::string, std::vector<std::int16_t>> made;
    // The samples are copied out, so they remain for comparison after the clips are cleared.
    for (const std::string& name : AudioClips::Names()) made[name] = AudioClips::Get(name)->samples;
    ASSERT_GT(made.size(), 40u);

    TempDir garbage;
    systest::WriteFile(garbage / GameSounds::kPackPath, "SGSOUNDM");
    // The usable pack has to come first: the garbage root is added in the second round and stays
    // in place until the end of the test.
    for (bool usable : {true, false}) {
        if (!usable) Resources::AddRoot(garbage.path());
        AudioClips::Clear();
        LogCapture log;
        // The count is the same whether the sounds come from the pack or are made in-process; only
        // the warning checked below tells the two apart.
        EXPECT_EQ(GameSounds::Load(), static_cast<int>(made.size()));
        for (const auto& [name, samples] : made) {
            ASSERT_TRUE(AudioClips::Has(name)) << name;
            EXPECT_EQ(AudioClips::Get(name)->samples, samples) << name;
        }
        EXPECT_EQ(log.Contains("Sound pack Sound/Sounds.sounds not used"), !usable) << log.All();
    }
    // This test has no fixture to tidy up after it, so it removes its root itself.
    Resources::ClearAddedRoots();
}

}  // namespace
