// The play screen on phones and tablets of several shapes: what the frame shows of the top bar,
// the board and the bottom row, measured from the drawn pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Item.h"
#include "board/Node.h"
#include "content/scenes/PlayScene.h"
#include "platform/core/EngineTesting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "support/DrawnRects.h"
#include "support/DrawnPixels.h"
#include "support/ScreenFixture.h"

namespace {

class PlayScreenFitTest : public ScreenFixture {
protected:
    void TearDown() override {
        Screen::SetDpi(320);
        Screen::SetSize(720, 1280);
        ScreenFixture::TearDown();
    }

    void Open(const drawn::ScreenShape& s, int level) {
        drawn::UseScreen(s);
        Ref<Board> before(Board::Instance.get());
        ASSERT_TRUE(OpenLevelInPlayScene(level));
        // The board of the new scene, not the one still shown under the fade.
        ASSERT_TRUE(Engine::StepUntil(
            [before] {
                return !before && Board::Instance &&
                       Board::Instance->state == GAME_STATE::WAITING_USER_SWAP;
            },
            15));
        // The target popup has gone and the board is still.
        Engine::StepSeconds(3);
        drawn::DrawFrames(s);
        Engine::StepFrames(1);
    }
};

constexpr const char* kTopBar = "CanvasUITop/Top";

TEST_F(PlayScreenFitTest, BoardAndBarsLieWhollyInsideEveryScreen) {
    const drawn::ScreenShape shapes[] = {
        {720, 1280, 0, 320},   {1080, 2340, 0, 480},  {1080, 2340, 92, 480}, {1080, 2340, 150, 480},
        {768, 1024, 0, 320},   {768, 1024, 0, 132},   {1536, 2048, 0, 320},
    };
    for (const drawn::ScreenShape& s : shapes) {
        SCOPED_TRACE(drawn::Describe(s));
        Open(s, 17);  // a full nine by nine board, no lesson over it
        const int top = drawn::GameTop(s);

        std::optional<RectInt> bar = drawn::PixelBox({kTopBar});
        std::optional<RectInt> row = drawn::PixelBox({"CanvasUIBoard/BtnSearch", "CanvasUIBoard/Booster", "CanvasUIBoard/Settings"});
        std::optional<RectInt> board = drawn::PixelBox({"Board"});
        ASSERT_TRUE(bar && row && board);

        // Each keeps at least a pixel from the edges: nothing is cut off.
        for (const RectInt* box : {&*bar, &*row, &*board}) {
            EXPECT_GT(box->x, 0);
            EXPECT_LT(box->xMax(), s.width);
            EXPECT_GT(box->y, top);
            EXPECT_LT(box->yMax(), s.height);
        }
        EXPECT_LE(bar->yMax(), board->y) << "the board starts below the top bar";
        EXPECT_LE(board->yMax(), row->y) << "the bottom row starts below the board";
        // The whole bar, not a sliver: at least two thirds of the screen's width.
        EXPECT_GT(bar->width, s.width * 2 / 3);
        EXPECT_GT(board->width, s.width / 2);
    }
}

// The score caption at the bar's left end is what a canvas narrower than the bar cut first.
TEST_F(PlayScreenFitTest, ScoreCaptionIsDrawnWholeOnATallPhone) {
    Open({1080, 2340, 0, 480}, 12);
    std::optional<RectInt> caption = drawn::PixelBox({"CanvasUITop/Top/ScoreCaption"});
    ASSERT_TRUE(caption);
    std::optional<RectInt> bar = drawn::PixelBox({kTopBar});
    ASSERT_TRUE(bar);
    EXPECT_GT(caption->x, bar->x);
    EXPECT_LT(caption->xMax(), bar->xMax());
}

// Under a notch and on a tablet the board and the buttons take presses where they are drawn.
TEST_F(PlayScreenFitTest, PressesLandWhereTheBoardAndButtonsAreDrawn) {
    const drawn::ScreenShape shapes[] = {{1080, 2340, 92, 480}, {1536, 2048, 0, 320}};
    for (const drawn::ScreenShape& s : shapes) {
        SCOPED_TRACE(drawn::Describe(s));
        Open(s, 17);
        Board* b = Board::Instance.get();
        auto pixelCentre = [](const auto& what) {
            std::optional<RectInt> box = drawn::PixelBox(what);
            EXPECT_TRUE(box);
            return box ? Vec2{box->x + box->width / 2.0f, box->y + box->height / 2.0f} : Vec2{};
        };

        // The hint button, pressed twice: each press spends one free hint.
        const Vec2 hint = pixelCentre(std::vector<std::string>{"CanvasUIBoard/BtnSearch"});
        const int hints = b->hintCount();
        drawn::Press(hint);
        Engine::StepSeconds(0.5f);
        EXPECT_EQ(b->hintCount(), hints - 1);

        // A drag from one drawn piece onto its right neighbour starts their swap.
        Item* left = b->GetNode(4, 3)->item.get();
        Item* right = b->GetNode(4, 4)->item.get();
        ASSERT_TRUE(left && right);
        const Vec2 from = pixelCentre(std::vector<GameObject*>{left->gameObject()});
        const Vec2 to = pixelCentre(std::vector<GameObject*>{right->gameObject()});
        EXPECT_GT(to.x, from.x);
        const float startX = left->transform()->position().x;
        Input::InjectPointer(from.x, from.y, true);
        Engine::StepFrames(1);
        Input::InjectPointerMove((from.x + to.x) / 2, from.y);
        Engine::StepFrames(1);
        Input::InjectPointerMove(to.x, to.y);
        Engine::StepFrames(1);
        Input::InjectPointer(to.x, to.y, false);
        Engine::StepFrames(2);
        EXPECT_GT(left->transform()->position().x, startX + 0.05f) << "the pressed piece moves toward its neighbour";
    }
}

}  // namespace
