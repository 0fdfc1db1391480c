// The play screen's coin bar, shown over the booster shop, the win popup and the lose popup: where
// it is drawn it must leave the target slots, the moves and the popup itself in view, and its
// amount must stand out from its plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/render/RenderSystem.h"
#include "platform/ui/Text.h"
#include "screens/popups/PopupSceneFixture.h"

namespace {

// Relative luminance of a colour, and the contrast of two such (1 to 21; text wants 4.5 or more).
float Luminance(Color c) {
    auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
float Contrast(Color a, Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

class CoinBarTest : public PopupSceneTest {};

TEST_F(CoinBarTest, ShowsBesideTheTargetsMovesAndPopupInLegibleText) {
    struct Case {
        const char* name;
        Where where;
        BOOSTER_TYPE shop;
        const char* panel;  // the popup's panel, under the copy
    };
    const Case cases[] = {
        {"shop", Where::LevelShop, BOOSTER_TYPE::ROW_BREAKER, "Panel"},
        {"win", Where::Win, BOOSTER_TYPE::NONE, "Panel"},
        {"lose", Where::Lose, BOOSTER_TYPE::NONE, "Panel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const std::string popup = Open(c.where, 40, c.shop);
        ASSERT_FALSE(popup.empty());
        ASSERT_TRUE(RenderSystem::Init({720, 1280, true}));
        Engine::StepFrames(2);

        std::optional<Rect> bar = drawn::ScreenRect(GameObject::Find("CoinBar/Bg"));
        ASSERT_TRUE(bar) << "the coin bar shows";
        std::optional<Rect> plate = drawn::ScreenRect(GameObject::Find("TargetPlate"));
        std::optional<Rect> moves = drawn::ScreenRect(GameObject::Find("MovesBox"));
        std::optional<Rect> panel = drawn::ScreenRect(GameObject::Find(popup + "/" + c.panel));
        ASSERT_TRUE(plate && moves && panel);
        EXPECT_FALSE(bar->Overlaps(*plate)) << "the target slots stay in view";
        EXPECT_FALSE(bar->Overlaps(*moves));
        EXPECT_FALSE(bar->Overlaps(*panel)) << "nor does it cover the popup";
        for (int n = 1; n <= 4; ++n) {
            std::optional<Rect> icon = drawn::ScreenRect(GameObject::Find("Item" + std::to_string(n) + "/Icon"));
            if (icon) {
                EXPECT_FALSE(bar->Overlaps(*icon)) << "slot " << n;
            }
        }

        // The amount against its plate, as drawn: the plate's colour beside the text (between the
        // coin and the amount) and the text's own colour.
        Text* amount = GameObject::Find("CoinBar/Bg/Coin Amount")->GetComponent<Text>();
        std::optional<Rect> coin = drawn::ScreenRect(GameObject::Find("CoinBar/Bg/Coin"));
        ASSERT_TRUE(coin);
        const int px = static_cast<int>(coin->xMax() + 6), py = static_cast<int>(bar->y + bar->height * 0.5f);
        Color back = RenderSystem::frame().GetPixel(px, py);
        EXPECT_GE(Contrast(back, amount->color), 4.5f) << "plate " << back.r << " " << back.g << " " << back.b;

        if (std::getenv("SWEETGRID_POPUP_SHOTS")) {
            std::string path = ::testing::TempDir() + "coinbar_" + c.name + ".png";
            if (RenderSystem::Screenshot(path)) std::printf("screenshot: %s\n", path.c_str());
        }
    }
}

}  // namespace
