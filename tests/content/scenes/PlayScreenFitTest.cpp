// The play screen on phones and tablets of several shapes: what the frame shows of the top bar,
// the board and the bottom row, measured from the drawn pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/Board.h"
#include "content/scenes/PlayScene.h"
#include "platform/core/EngineTesting.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "support/ScreenFixture.h"

namespace {

struct Shape {
    int width, height;
    int notch;  // unsafe pixels at the top
    float dpi;
};

std::string Describe(const Shape& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + " notch " + std::to_string(s.notch) + " at " +
           std::to_string(static_cast<int>(s.dpi)) + " dpi";
}

std::vector<std::uint32_t> Frame() {
    RenderSystem::RenderFrame();
    const Texture& f = RenderSystem::frame();
    return {f.pixels(), f.pixels() + static_cast<size_t>(f.width()) * f.height()};
}

// The box of the pixels that change when the objects are hidden: where they are drawn.
std::optional<RectInt> DrawnBox(const std::vector<std::string>& paths) {
    std::vector<std::uint32_t> shown = Frame();
    std::vector<GameObject*> hidden;
    for (const std::string& p : paths) {
        GameObject* go = GameObject::Find(p);
        EXPECT_TRUE(go) << p;
        if (go && go->activeSelf()) {
            go->SetActive(false);
            hidden.push_back(go);
        }
    }
    std::vector<std::uint32_t> without = Frame();
    for (GameObject* go : hidden) go->SetActive(true);
    const int w = Screen::width(), h = Screen::height();
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (shown[static_cast<size_t>(y) * w + x] != without[static_cast<size_t>(y) * w + x]) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return std::nullopt;
    return RectInt(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

class PlayScreenFitTest : public ScreenFixture {
protected:
    void TearDown() override {
        Screen::SetDpi(320);
        ScreenFixture::TearDown();
    }

    void Open(const Shape& s, int level) {
        RenderSystem::Shutdown();
        RenderSystem::Init({s.width, s.height, true});
        Screen::SetDpi(s.dpi);
        Screen::SetSafeArea(Rect(0, static_cast<float>(s.notch), static_cast<float>(s.width),
                                 static_cast<float>(s.height - s.notch)));
        ASSERT_TRUE(OpenLevelInPlayScene(level));
        ASSERT_TRUE(Engine::StepUntil(
            [] { return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 15));
        // The target popup has gone and the board is still.
        Engine::StepSeconds(3);
    }
};

constexpr const char* kTopBar = "CanvasUITop/Top";

TEST_F(PlayScreenFitTest, BoardAndBarsLieWhollyInsideEveryScreen) {
    const Shape shapes[] = {
        {720, 1280, 0, 320},   {1080, 2340, 0, 480},  {1080, 2340, 92, 480}, {1080, 2340, 150, 480},
        {768, 1024, 0, 320},   {768, 1024, 0, 132},   {1536, 2048, 0, 320},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(Describe(s));
        Open(s, 12);  // a full nine by nine board
        // The camera may give up the top to a notch; nothing of the game is drawn there.
        const int top = s.notch > 20 ? std::max(92, s.notch) : 0;

        std::optional<RectInt> bar = DrawnBox({kTopBar});
        std::optional<RectInt> row = DrawnBox({"CanvasUIBoard/Hint", "CanvasUIBoard/Booster", "CanvasUIBoard/Settings"});
        std::optional<RectInt> board = DrawnBox({"Board"});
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
    std::optional<RectInt> caption = DrawnBox({"CanvasUITop/Top/ScoreCaption"});
    ASSERT_TRUE(caption);
    std::optional<RectInt> bar = DrawnBox({kTopBar});
    ASSERT_TRUE(bar);
    EXPECT_GT(caption->x, bar->x);
    EXPECT_LT(caption->xMax(), bar->xMax());
}

}  // namespace
