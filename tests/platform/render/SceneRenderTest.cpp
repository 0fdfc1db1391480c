// Sprites, masks and cameras drawn through the engine's objects.
#include "platform/core/EngineTesting.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

#include "platform/render/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace {

const Color kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1), kGrey(0.5f, 0.5f, 0.5f, 1);

// Each test builds a small scene, steps the engine and reads single pixels of the finished frame,
// at points chosen a little away from sprite edges.
class SceneRenderTest : public ::testing::Test {
protected:
    // The reset comes first so that rendering starts on an engine without objects from earlier
    // tests. The third setting makes the frame headless.
    void SetUp() override {
        Engine::ResetForTests();
        RenderSystem::Init({200, 100, true});
    }
    // The screen size is shared by the whole process, so 720 x 1280 is set again to keep 200 x 100
    // from reaching the suites that follow.
    void TearDown() override {
        RenderSystem::Shutdown();
        Engine::ResetForTests();
        Screen::SetSize(720, 1280);
    }

    // 10 px per world unit: the 200 x 100 screen shows 20 x 10 units around the origin.
    Camera* MakeCamera(const char* name = "Main Camera", Color bg = kGrey) {
        auto* cam = GameObject::Create(name)->AddComponent<Camera>();
        cam->orthographicSize = 5;
        cam->backgroundColor = bg;
        return cam;
    }

    // A square sprite of `units` world units, 10 texture pixels per unit.
    SpriteRenderer* MakeSprite(const char* name, Color c, Vec3 pos, float units = 2) {
        auto* go = GameObject::Create(name);
        go->transform()->localPosition = pos;
        auto* sr = go->AddComponent<SpriteRenderer>();
        // With 2 units the texture is 20 x 20 px and lies centred on pos, reaching 1 unit to each
        // side. The cast drops fractions, so units should be a multiple of 0.1.
        sr->sprite = Sprite::Create(SolidTexture(static_cast<int>(units * 10), static_cast<int>(units * 10), c), 10);
        return sr;
    }

    // Reads the frame at the pixel where the main camera, which must exist, shows a world point.
    // Screen rows count downwards: (0.2, 0.2) lands at x = 100 + 2 = 102 and y = 50 - 2 = 48.
    Color At(Vec3 world) {
        Vec3 s = Camera::main()->WorldToScreenPoint(world);
        return RenderSystem::frame().GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
};

// A covers x from -1 to 1 and B from -0.5 to 1.5, so the sample at 0.2 lies in both and shows
// which was drawn last. The rows set the sorting keys against each other: layer Effect with order
// -5 still beats Default with order 9.
TEST_F(SceneRenderTest, DrawOrderFollowsLayerThenOrderThenDepthThenCreation) {
    struct Case {
        const char* name;
        const char* layerA;
        int orderA;
        float zA;
        const char* layerB;
        int orderB;
        float zB;
        bool aOnTop;
    };
    // A is always created first.
    const Case cases[] = {
        {"same keys: later creation on top", "Default", 0, 0, "Default", 0, 0, false},
        {"higher order on top", "Default", 1, 0, "Default", 0, 0, true},
        {"later layer beats order", "Effect", -5, 0, "Default", 9, 0, true},
        {"earlier layer below", "Board", 3, 0, "Default", 0, 0, false},
        {"nearer z on top", "Default", 0, -1, "Default", 0, 0, true},
        {"farther z below despite later creation", "Default", 0, 0, "Default", 0, 2, true},
        {"unknown layer sorts as Default", "NoSuchLayer", 1, 0, "Default", 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the objects of the previous case. The hooks are installed again after the reset
        // because SetUp's Init is not repeated here.
        Engine::ResetForTests();
        RenderSystem::InstallHooks();
        MakeCamera();
        auto* a = MakeSprite("A", kRed, Vec3(0, 0, c.zA));
        a->sortingLayerName = c.layerA;
        a->sortingOrder = c.orderA;
        auto* b = MakeSprite("B", kGreen, Vec3(0.5f, 0, c.zB));
        b->sortingLayerName = c.layerB;
        b->sortingOrder = c.orderB;
        Engine::StepFrames(1);
        EXPECT_TRUE(ColorNear(At(Vec3(0.2f, 0.2f, 0)), c.aOnTop ? kRed : kGreen));
        // Only A covers its left edge, only B its right edge.
        EXPECT_TRUE(ColorNear(At(Vec3(-0.8f, 0, 0)), kRed));
        EXPECT_TRUE(ColorNear(At(Vec3(1.3f, 0, 0)), kGreen));
    }
}

TEST_F(SceneRenderTest, InactiveDisabledAndTransparentSpritesDrawNothing) {
    MakeCamera();
    // The sprites are 2 units wide and 5 units apart, so none hides another and each sample tests
    // one way of being invisible.
    MakeSprite("off", kRed, Vec3(-5, 0, 0))->gameObject()->SetActive(false);
    MakeSprite("disabled", kRed, Vec3(0, 0, 0))->SetEnabled(false);
    MakeSprite("clear", kRed, Vec3(5, 0, 0))->color = Color(1, 1, 1, 0);
    Engine::StepFrames(1);
    for (float x : {-5.0f, 0.0f, 5.0f}) EXPECT_TRUE(ColorNear(At(Vec3(x, 0, 0)), kGrey)) << x;
}

TEST_F(SceneRenderTest, CamerasDrawByDepthInTheirRectanglesAndCullByLayer) {
    Camera* back = MakeCamera("Back", kBlue);
    back->depth = 0;
    back->mainCamera = true;
    Camera* front = MakeCamera("Front", kGrey);
    front->depth = 1;
    // Without this the front camera would clear to its grey and wipe what the back camera drew;
    // the blue at x = -3 checks that.
    front->clearFlags = CameraClearFlags::Nothing;
    // The UI camera sees only layer 5; the back camera everything but layer 5.
    front->cullingMask = 1u << LayerMask::NameToLayer("UI");
    // The complement puts each sprite in exactly one camera's view. Both sprites lie at x = 3, and
    // green wins despite order -100 against 100 because its camera has the higher depth and draws
    // later.
    back->cullingMask = ~front->cullingMask;
    auto* ui = MakeSprite("ui", kGreen, Vec3(3, 0, 0));
    ui->gameObject()->layer = LayerMask::NameToLayer("UI");
    ui->sortingOrder = -100;  // order does not cross cameras
    auto* world = MakeSprite("world", kRed, Vec3(3, 0, 0));
    world->sortingOrder = 100;
    Engine::StepFrames(1);
    EXPECT_TRUE(ColorNear(At(Vec3(3, 0, 0)), kGreen));
    EXPECT_TRUE(ColorNear(At(Vec3(-3, 0, 0)), kBlue));

    // A camera with a shorter viewport leaves the top of the screen to the others.
    front->cullingMask = ~0u;
    // The rectangle is measured from the bottom, while GetPixel counts rows from the top. Rows 50
    // to 99 are inside it, so row 75 is blue; row 25 lies above it, where no active camera draws,
    // and is black.
    back->SetPixelRect(Rect(0, 0, 200, 50));
    world->gameObject()->SetActive(false);
    ui->gameObject()->SetActive(false);
    front->gameObject()->SetActive(false);
    Engine::StepFrames(1);
    EXPECT_TRUE(ColorNear(RenderSystem::frame().GetPixel(100, 75), kBlue));
    EXPECT_TRUE(ColorNear(RenderSystem::frame().GetPixel(100, 25), Color(0, 0, 0, 1)));
}

TEST_F(SceneRenderTest, PieceFallingIntoTheGridShowsOnlyInsideItsMask) {
    MakeCamera();
    auto* maskGo = GameObject::Create("Mask");
    auto* mask = maskGo->AddComponent<SpriteMask>();
    // The mask covers y from -1 to 1 and the piece, centred at y = 1, covers 0 to 2. The sample at
    // 0.5 lies in both; the one at 1.5 lies in the piece alone.
    mask->sprite = Sprite::Create(SolidTexture(20, 20, Color::white()), 10);
    // The piece hangs half above its cell.
    auto* piece = MakeSprite("Item", kRed, Vec3(0, 1, 0));
    piece->maskInteraction = MaskInteraction::VisibleInsideMask;
    Engine::StepFrames(1);
    EXPECT_TRUE(ColorNear(At(Vec3(0, 0.5f, 0)), kRed));
    EXPECT_TRUE(ColorNear(At(Vec3(0, 1.5f, 0)), kGrey));

    // While the tutorial runs pieces ignore masks.
    piece->maskInteraction = MaskInteraction::None;
    Engine::StepFrames(1);
    EXPECT_TRUE(ColorNear(At(Vec3(0, 1.5f, 0)), kRed));

    // A hidden mask confines nothing-inside sprites completely.
    piece->maskInteraction = MaskInteraction::VisibleInsideMask;
    maskGo->SetActive(false);
    Engine::StepFrames(1);
    EXPECT_TRUE(ColorNear(At(Vec3(0, 0.5f, 0)), kGrey));
}

TEST_F(SceneRenderTest, SpritePlacementFollowsPivotScaleRotationAndFlip) {
    MakeCamera();
    auto* sr = MakeSprite("s", kRed, Vec3(0, 0, 0));
    // Half red (left), half green.
    auto t = std::make_shared<Texture>(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) t->SetPixel(x, y, x < 10 ? kRed : kGreen);
    t->filterMode = FilterMode::Point;
    t->Changed();
    sr->sprite = Sprite::Create(t, 10, 0, 0);  // pivot at the bottom-left corner
    Engine::StepFrames(1);
    EXPECT_TRUE(ColorNear(At(Vec3(0.5f, 0.5f, 0)), kRed));
    EXPECT_TRUE(ColorNear(At(Vec3(1.5f, 0.5f, 0)), kGreen));
    EXPECT_TRUE(ColorNear(At(Vec3(-0.5f, 0.5f, 0)), kGrey));

    sr->flipX = true;  // mirrored through the pivot: now left of the origin
    Engine::StepFrames(1);
    EXPECT_TRUE(ColorNear(At(Vec3(-0.5f, 0.5f, 0)), kRed));
    EXPECT_TRUE(ColorNear(At(Vec3(-1.5f, 0.5f, 0)), kGreen));

    sr->flipX = false;
    sr->transform()->localScale = Vec3(2, 2, 1);
    // Scaling gives 4 x 2 units, then the turn takes (x, y) to (-y, x). Local (0.5, 0.5) becomes
    // (1, 1) and ends at (-1, 1), in the red; local (1.5, 0.5) ends at (-1, 3), in the green. The
    // bounds run from x = -2 to 0 and y = 0 to 4.
    sr->transform()->localEulerAngles = Vec3(0, 0, 90);  // counter-clockwise: the sprite points up
    Engine::StepFrames(1);
    EXPECT_TRUE(ColorNear(At(Vec3(-1, 1, 0)), kRed));
    EXPECT_TRUE(ColorNear(At(Vec3(-1, 3, 0)), kGreen));
    Rect b = sr->bounds();
    EXPECT_NEAR(b.x, -2, 1e-3);
    EXPECT_NEAR(b.yMax(), 4, 1e-3);
}

TEST_F(SceneRenderTest, CrossFadeChangesOpacityOverGameTime) {
    MakeCamera("Main Camera", Color(0, 0, 0, 1));
    auto* sr = MakeSprite("s", Color::white(), Vec3(0, 0, 0));
    sr->CrossFadeAlpha(0, 1.0f);
    Engine::StepSeconds(0.5f, 0.05f);
    EXPECT_NEAR(sr->opacity(), 0.5f, 0.06f);
    Color half = At(Vec3(0, 0, 0));
    // White over black gives a channel equal to the opacity, so the pixel shows that the fade
    // reaches the drawing.
    EXPECT_NEAR(half.r, sr->opacity(), 0.03f);
    // With 1.1 s in total the 1 s fade is over, and the opacity stops at exactly 0 instead of
    // running below it.
    Engine::StepSeconds(0.6f, 0.05f);
    EXPECT_FLOAT_EQ(sr->opacity(), 0.0f);
    EXPECT_TRUE(ColorNear(At(Vec3(0, 0, 0)), Color(0, 0, 0, 1)));
    sr->CrossFadeAlpha(1, 0);
    EXPECT_FLOAT_EQ(sr->opacity(), 1.0f);
}

TEST_F(SceneRenderTest, WithoutCamerasTheFrameIsBlack) {
    MakeSprite("s", kRed, Vec3(0, 0, 0));
    Engine::StepFrames(1);
    EXPECT_TRUE(ColorNear(RenderSystem::frame().GetPixel(100, 50), Color(0, 0, 0, 1)));
    EXPECT_EQ(RenderSystem::stats().cameras, 0);
}

}  // namespace

namespace {

TEST_F(SceneRenderTest, RangedMaskConfinesOnlySpritesInItsSortingRange) {
    MakeCamera();
    // A mask on the left confines everything; a ranged mask on the right only orders 1..5.
    auto* left = GameObject::Create("left");
    left->transform()->localPosition = Vec3(-5, 0, 0);
    left->AddComponent<SpriteMask>()->sprite = Sprite::Create(SolidTexture(20, 20, Color::white()), 10);
    auto* right = GameObject::Create("right");
    right->transform()->localPosition = Vec3(5, 0, 0);
    auto* ranged = right->AddComponent<SpriteMask>();
    ranged->sprite = Sprite::Create(SolidTexture(20, 20, Color::white()), 10);
    ranged->isCustomRangeActive = true;
    // The back order is exclusive and the front order inclusive, so order 0 is not confined here
    // while 5 is.
    ranged->backSortingOrder = 0;
    ranged->frontSortingOrder = 5;

    struct Case {
        int order;
        bool left, right;
    };
    const Case cases[] = {{0, true, false}, {1, true, true}, {5, true, true}, {6, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        // 16 units reach from -8 to 8, across both masks and the gap between them, so one sprite
        // serves all three samples.
        auto* wide = MakeSprite("wide", kRed, Vec3(0, 0, 0), 16);
        wide->maskInteraction = MaskInteraction::VisibleInsideMask;
        wide->sortingOrder = c.order;
        Engine::StepFrames(1);
        EXPECT_EQ(ColorNear(At(Vec3(-5, 0, 0)), kRed), c.left);
        EXPECT_EQ(ColorNear(At(Vec3(5, 0, 0)), kRed), c.right);
        EXPECT_TRUE(ColorNear(At(Vec3(0, 0, 0)), kGrey));
        // The extra frame lets the removal take effect; a sprite left over from order 5 would
        // still show red on the right, where order 6 must not.
        Destroy(wide->gameObject());
        Engine::StepFrames(1);
    }
}

}  // namespace
