// Touches as the player makes them: the points come from where the pieces are drawn in the rendered
// frame, never from the board's own cell arithmetic, and the drag goes through injected pointer input.
#include "board/board/BoardTestSupport.h"

#include <cstdint>
#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

using namespace boardtest;

namespace {

std::vector<std::uint32_t> Pixels() {
    RenderSystem::RenderFrame();
    const Texture& f = RenderSystem::frame();
    const std::uint32_t* p = f.pixels();
    return std::vector<std::uint32_t>(p, p + static_cast<size_t>(f.width()) * static_cast<size_t>(f.height()));
}

}  // namespace

class BoardTouchTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        RenderSettings rs;
        rs.headless = true;
        ASSERT_TRUE(RenderSystem::Init(rs));
        // A swap that lines nothing up stays, so every drag shows which two pieces it moved.
        registry->checkSwap = false;
    }

    // The window pixel (top-left origin) at the centre of what the piece adds to the frame: the
    // frame drawn with and without the piece, and the centre of the pixels that differ.
    Vec2 DrawnAt(Item* p) {
        SpriteRenderer* r = p->spriteRenderer();
        EXPECT_NE(r, nullptr);
        if (!r) return {};
        std::vector<std::uint32_t> with = Pixels();
        r->SetEnabled(false);
        std::vector<std::uint32_t> without = Pixels();
        r->SetEnabled(true);
        const int w = RenderSystem::frame().width();
        double sx = 0, sy = 0;
        long n = 0;
        for (size_t k = 0; k < with.size(); ++k)
            if (with[k] != without[k]) {
                sx += static_cast<double>(k % static_cast<size_t>(w));
                sy += static_cast<double>(k / static_cast<size_t>(w));
                ++n;
            }
        EXPECT_GT(n, 100) << "the piece is drawn";
        return n ? Vec2{static_cast<float>(sx / n) + 0.5f, static_cast<float>(sy / n) + 0.5f} : Vec2{};
    }
};

TEST_F(BoardTouchTest, DragBetweenTwoDrawnPiecesSwapsExactlyThose) {
    struct Case {
        const char* what;
        std::pair<int, int> a, b;
    };
    const Case cases[] = {
        {"bottom row", {4, 0}, {4, 1}},
        {"top row", {0, 2}, {0, 3}},
        {"vertical, downwards", {1, 1}, {2, 1}},
        {"vertical, upwards", {3, 3}, {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Fixture f;
        // Five rows, so no row is its own mirror image.
        f.rows = {"bgop", "opbg", "gbpo", "pogb", "bgpo"};
        Board* b = Open(f);
        Item* first = piece(c.a.first, c.a.second);
        Item* second = piece(c.b.first, c.b.second);
        Node* firstCell = first->node.get();
        Node* secondCell = second->node.get();
        std::vector<Item*> others;
        for (Item* p : b->GetListItems())
            if (p != first && p != second) others.push_back(p);
        std::vector<Node*> otherCells;
        for (Item* p : others) otherCells.push_back(p->node.get());

        Vec2 at = DrawnAt(first), to = DrawnAt(second);
        DragPixels(at, to);
        // A hurried player drags again while the pieces are still moving: that drag is no move.
        DragPixels(at, to);
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(first->node.get(), secondCell) << "the piece drawn where the drag began moved to its neighbour";
        EXPECT_EQ(second->node.get(), firstCell);
        for (size_t k = 0; k < others.size(); ++k) EXPECT_EQ(others[k]->node.get(), otherCells[k]) << "piece " << k;
        EXPECT_EQ(b->moveLeft, 19);
        // And the picture agrees: each is now drawn where the other was.
        EXPECT_LT(Vec2::Distance(DrawnAt(first), to), 3.0f);
        EXPECT_LT(Vec2::Distance(DrawnAt(second), at), 3.0f);
    }
}

TEST_F(BoardTouchTest, ArmedBoosterHitsThePieceDrawnUnderThePress) {
    Fixture f;
    f.rows = {"bgop", "opbg", "gbpo", "pogb", "bgpo"};
    Board* b = Open(f);
    for (auto [i, j] : {std::pair{4, 2}, std::pair{0, 1}}) {
        SCOPED_TRACE(i * 10 + j);
        Ref<Item> target(piece(i, j));
        Ref<Item> mirrored(piece(4 - i, j));
        Vec2 at = DrawnAt(target.get());
        b->booster = BOOSTER_TYPE::SINGLE_BREAKER;
        TapPixel(at);
        ASSERT_TRUE(WaitIdle());
        EXPECT_FALSE(target) << "the pressed piece is gone";
        EXPECT_TRUE(mirrored) << "its mirror image stays";
    }
}
