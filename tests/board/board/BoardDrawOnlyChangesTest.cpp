// A turn on the board (swap, pieces breaking, falling, refilling) drawn only where frames
// change: every frame equals the whole redraw of that frame, and the idle board draws nothing.
#include "board/board/BoardTestSupport.h"

#include <cstdint>
#include <vector>

#include "platform/core/Input.h"
#include "platform/render/Texture.h"

using namespace boardtest;

namespace {

std::vector<std::uint32_t> Pixels() {
    const Texture& f = RenderSystem::frame();
    return {f.pixels(), f.pixels() + static_cast<std::size_t>(f.width()) * f.height()};
}

class BoardDrawOnlyChangesTest : public BoardTest {
protected:
    int partialFrames = 0, unchangedFrames = 0, differing = 0;

    void SetUp() override {
        BoardTest::SetUp();
        RenderSettings rs;
        rs.headless = true;
        ASSERT_TRUE(RenderSystem::Init(rs));
    }

    // One frame of the game (drawn by the engine from the changes), checked against a whole redraw.
    void Step() {
        Engine::StepFrames(1);
        const RenderStats stats = RenderSystem::stats();
        const std::vector<std::uint32_t> drawn = Pixels();
        if (!stats.changed) ++unchangedFrames;
        else if (stats.drawnPixels < 720u * 1280u) ++partialFrames;
        RenderSystem::Invalidate();
        RenderSystem::RenderFrame();
        if (drawn != Pixels()) ++differing;
    }
};

TEST_F(BoardDrawOnlyChangesTest, EveryFrameOfATurnEqualsItsWholeRedraw) {
    Fixture f;
    f.rows = {"gbggo", "obobg", "bogbo", "gbogb", "obgob"};
    Open(f);
    const Vec3 from = board()->NodeLocalPosition(0, 0);
    const Vec2 a = WindowPoint(from), b = WindowPoint(from + Vec3{0.6f, 0, 0});
    Input::InjectPointer(a.x, a.y, true);
    Step();
    Input::InjectPointerMove((a.x + b.x) / 2, a.y);
    Step();
    Input::InjectPointerMove(b.x, b.y);
    Step();
    Input::InjectPointer(b.x, b.y, false);
    for (int i = 0; i < 150 && !(i > 10 && Settled()); ++i) Step();
    ASSERT_TRUE(Settled()) << "the turn ended";
    EXPECT_EQ(differing, 0) << "frames that differ from their whole redraw";
    EXPECT_GT(partialFrames, 10) << "moving pieces redraw only part of the frame";

    // The idle board, once the last tweens have run out: the same frame again and again, so
    // nothing is drawn.
    for (int i = 0; i < 60; ++i) Step();
    unchangedFrames = 0;
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(unchangedFrames, 30);
    EXPECT_EQ(differing, 0);
}

}  // namespace
