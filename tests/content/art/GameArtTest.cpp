#include "content/art/ArtShowcase.h"
#include "content/art/GameArt.h"
#include "content/art/GuideArt.h"
#include "platform/core/EngineTesting.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> RequiredNames() {
    std::vector<std::string> n;
    for (const auto& c : GameArt::ColourNames())
        for (const char* s : {"", "_column_breaker", "_row_breaker", "_bomb_breaker", "_x_breaker"})
            n.push_back("Cookies/" + c + s);
    n.push_back("Cookies/rainbow");
    for (const char* s : {"marshmallow", "gingerbread_generic", "rock_candy_generic", "waffle_1", "waffle_2", "waffle_3",
                          "cage_1", "collectible_box", "column_row_breaker", "generic_bomb_breaker", "generic_x_breaker"})
        n.push_back(std::string("Items/") + s);
    for (int i = 1; i <= 6; ++i)
        for (const char* s : {"chocolate_", "gingerbread_", "rock_candy_"}) n.push_back("Items/" + std::string(s) + std::to_string(i));
    for (int i = 1; i <= 20; ++i) n.push_back("Items/collectible_" + std::to_string(i));
    for (const char* s : {"LightTile", "DarkTile", "NoneTile", "Mask"}) n.push_back(std::string("TileLayer/") + s);
    // The 36 border pieces: nine per side.
    n.push_back("TileLayer/Top/top_left_corner_right_corner");
    n.push_back("TileLayer/Top/top_top_top");
    n.push_back("TileLayer/Bottom/bottom_left_bevel_bottom");
    n.push_back("TileLayer/Left/left_top_bevel_bottom_corner");
    n.push_back("TileLayer/Right/right_right_right");
    for (const char* s : {"UI/star", "UI/star_empty", "UI/coin", "UI/button_green", "UI/panel", "UI/progress_fill",
                          "Icons/close", "Icons/settings", "Boosters/single", "Map/level_open", "Backgrounds/home",
                          "Backgrounds/play_4", "Backgrounds/map_8"})
        n.push_back(s);
    return n;
}

TEST(GameArtTest, EveryNamedSpriteIsDrawn) {
    GameArt::Generate();
    for (const auto& name : RequiredNames()) {
        auto s = Sprites::Find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_GT(s->rect.width, 0) << name;
    }
    int borders = 0;
    for (const auto& name : Sprites::Names()) borders += name.rfind("TileLayer/Top/", 0) == 0 || name.rfind("TileLayer/Bottom/", 0) == 0 ||
                                                         name.rfind("TileLayer/Left/", 0) == 0 || name.rfind("TileLayer/Right/", 0) == 0;
    EXPECT_EQ(borders, 36);
}

TEST(GameArtTest, PiecesFillOneCellAndHaveTheirColour) {
    GameArt::Generate();
    // Dominant channel at the cookie's body, a little below the highlight.
    struct Case {
        const char* name;
        int channel;  // 0 r, 1 g, 2 b
    };
    const Case cases[] = {{"Cookies/blue", 2}, {"Cookies/green", 1}, {"Cookies/red", 0}, {"Cookies/purple", 2},
                          {"Cookies/orange", 0}, {"Cookies/yellow", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Sprites::Get(c.name);
        EXPECT_NEAR(s->width(), 0.96f, 1e-4f);
        EXPECT_NEAR(s->height(), 0.96f, 1e-4f);
        Color px = s->texture->GetPixel(48, 60);
        float ch[3] = {px.r, px.g, px.b};
        EXPECT_GT(px.a, 0.99f);
        for (int k = 0; k < 3; ++k) {
            if (k != c.channel) {
                EXPECT_GE(ch[c.channel], ch[k]);
            }
        }
        // Transparent corners: pieces are shapes, not squares.
        EXPECT_LT(s->texture->GetPixel(1, 1).a, 0.05f);
    }
    // The mask and the tiles cover their cell completely.
    for (const char* name : {"TileLayer/Mask", "TileLayer/LightTile"}) {
        auto t = Sprites::Get(name)->texture;
        EXPECT_GT(t->GetPixel(0, 0).a, 0.8f) << name;
        EXPECT_GT(t->GetPixel(95, 95).a, 0.8f) << name;
    }
    EXPECT_TRUE(Sprites::Get("TileLayer/Mask")->texture->opaque());
}

// One place makes art: the guide card's pictures are in the cache the first lookup fills.
TEST(GameArtTest, TheGuidePicturesComeFromTheArtCache) {
    Sprites::Clear();
    GameArt::InstallLoader();
    ASSERT_EQ(GuideArt::Names().size(), static_cast<size_t>(GuideArt::kPictureCount));
    for (const std::string& name : GuideArt::Names()) {
        auto s = Sprites::Find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_GT(s->rect.width, 0) << name;
    }
    EXPECT_EQ(GuideArt::Names().front(), "Guide/level_1");
}

TEST(GameArtTest, GeneratingAgainKeepsTheSameSprites) {
    int n = GameArt::Generate();
    auto blue = Sprites::Get("Cookies/blue");
    EXPECT_EQ(GameArt::Generate(), n);
    EXPECT_EQ(Sprites::Get("Cookies/blue"), blue);
    EXPECT_GT(n, 150);
}

class ArtShowcaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        RenderSystem::Init({720, 1280, true});
    }
    void TearDown() override {
        RenderSystem::Shutdown();
        Engine::ResetForTests();
        Screen::SetSize(720, 1280);
    }
};

// Writes art_showcase.png next to the tests so anyone can look at the art.
TEST_F(ArtShowcaseTest, ShowcaseRendersTheBoardWithMaskedPieces) {
    Camera* cam = ArtShowcase::Build();
    Engine::StepFrames(1);
    ASSERT_TRUE(RenderSystem::Screenshot("art_showcase.png"));
    const Texture& f = RenderSystem::frame();
    auto at = [&](float wx, float wy) {
        Vec3 s = cam->WorldToScreenPoint(Vec3(wx, wy, 0));
        return f.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // Cell (1, 0) holds the blue cookie: its body is blue.
    Color blue = at(ArtShowcase::CellX(1), ArtShowcase::CellY(0) - 0.1f);
    EXPECT_GT(blue.b, blue.r + 0.2f);
    // The piece falling into cell (2, 0) is cut at the top of the grid: above the frame the
    // background shows, not the piece's colour (blue column breaker: white and blue).
    Color above = at(ArtShowcase::CellX(2), ArtShowcase::CellY(0) + 0.75f);
    Color bgAbove = at(ArtShowcase::CellX(2) + 2 * 0.96f, ArtShowcase::CellY(0) + 0.75f);
    EXPECT_NEAR(above.r, bgAbove.r, 0.08f);
    EXPECT_NEAR(above.b, bgAbove.b, 0.08f);
    // Its lower half is inside the cell and drawn (sampled between two of its white stripes).
    Color inside = at(ArtShowcase::CellX(2) + 0.08f, ArtShowcase::CellY(0) + 0.3f);
    EXPECT_GT(inside.b, inside.r + 0.1f);
    EXPECT_GT(RenderSystem::stats().masks, 70u);
}

}  // namespace
