// The components that fit a scene to the device's screen: the notch camera, the measured camera
// sizes and canvas heights, the phone-or-tablet canvas, the background stretches and the picture
// replacement with its low-screen variant.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/Configure.h"
#include "platform/core/EngineTesting.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/sys/Resources.h"
#include "platform/sys/SysTestSupport.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "screens/BGHelpScale.h"
#include "screens/CameraResolution.h"
#include "screens/ResourceManager.h"
#include "screens/SafeAreaCamera.h"
#include "screens/ScaleToScreenSize.h"
#include "screens/ScalerCanvasController.h"
#include "screens/UIScrollViewport.h"

namespace {

// Each test builds a small scene on a screen of chosen size, adds the component under test and
// compares what it wrote with figures worked out in the test. Show brings up the renderer, the
// safe area and one of three empty scenes, so the components see a real screen size and scene
// name. The registry made in SetUp outlives those scene loads and is where the tests read the
// recorded screen size back. Most checks run over a table of cases, and Show starts each case on a
// freshly loaded scene.
constexpr const char* kMap = "2.MapScene_World1";
constexpr const char* kPlay = "3.PlayScene";
constexpr const char* kHome = "1.HomeScene";

class ScreenFittingTest : public ::testing::Test {
protected:
    Configure* registry = nullptr;

    // The registry must survive LoadScene, because Show loads a scene after SetUp has created it.
    // The scenes are registered with empty builders: only their names matter here, and whatever a
    // test needs it adds by hand.
    void SetUp() override {
        Engine::ResetForTests();
        registry = GameObject::Create("Configure")->AddComponent<Configure>();
        DontDestroyOnLoad(registry->gameObject());
        for (const char* name : {kMap, kPlay, kHome}) SceneManager::Register(name, [] {});
    }
    // Show starts the renderer and the tablet test changes the dpi, and both are global state.
    // They are put back here so the next test does not inherit them.
    void TearDown() override {
        Engine::ResetForTests();
        RenderSystem::Shutdown();
        Screen::SetDpi(320);
    }

    // A screen of that size whose top `notch` pixels are not safe, showing the named scene.
    void Show(const char* scene, int width, int height, int notch = 0) {
        // Renderer, safe area and scene go in this order so that anything waking in the scene
        // already reads the new size. Shutting down first lets one test call Show several times
        // with different sizes.
        RenderSystem::Shutdown();
        RenderSystem::Init({width, height, true});
        // The rectangle counts y downwards, so a notch moves its start and shortens it. With
        // height 2340 and notch 92 it starts at y 92 and is 2248 high, ending at the bottom edge.
        Screen::SetSafeArea(Rect(0, static_cast<float>(notch), static_cast<float>(width),
                                 static_cast<float>(height - notch)));
        SceneManager::LoadScene(scene);
        Engine::StepFrames(1);
        ASSERT_EQ(SceneManager::activeSceneName(), scene);
    }

    static Camera* MakeCamera(const std::string& name, GameObject* parent = nullptr) {
        auto* camera = GameObject::Create(name, parent)->AddComponent<Camera>();
        camera->orthographicSize = 8;
        return camera;
    }
};

// One call of aiken: the scene it runs in, the width-to-height ratio passed, the camera size it
// must return and the reference heights it must leave on the two scalers.
struct AikenCase {
    const char* scene;
    float ratio;
    float size;
    float topHeight, popupHeight;  // 0 where the scene sets none
};

TEST_F(ScreenFittingTest, AikenTakesTheMeasuredPointOrInterpolates) {
    const float notched = 1080.0f / 2248.0f;
    // Between points 0 and 1 for the notched tall phone.
    const float t = (notched - 0.4615f) / (0.4864f - 0.4615f);
    // The same ratio gives different sizes by scene: 0.5625 is 7.87 on the map and 7.93 in play.
    // Ratios outside the measured range take the end value, so 0.45 gives the 9.58 of the first
    // point. At 0.63 the ratio lies a third of the way from 0.625 to 0.64, so the size is about
    // 7.887 and the top height 1075. The home scene yields 0.
    const AikenCase cases[] = {
        {kMap, 1080.0f / 1920.0f, 7.87f, 0, 0},  // within 0.001 of point 3, which comes first
        {kPlay, 1080.0f / 1920.0f, 7.93f, 1158, 1400},
        {kPlay, notched, 9.58f + t * (9.13f - 9.58f), 1314 + t * (1242 - 1314), 1616 + t * (1484 - 1616)},
        {kMap, 0.72f, 6.104f, 0, 0},
        {kPlay, 0.72f, 7.72f, 1103, 1280},  // the last pair interpolates too, between equal values
        {kMap, 0.45f, 9.58f, 0, 0},
        {kPlay, 0.45f, 9.58f, 1314, 1616},
        {kMap, 0.8f, 5.84f, 0, 0},
        {kPlay, 0.8f, 7.72f, 1103, 1280},
        {kPlay, 0.6f, 7.71f, 1083, 1384},
        {kPlay, 0.63f, 7.8f + (0.63f - 0.625f) / 0.015f * (8.06f - 7.8f), 1080 - (0.005f / 0.015f) * 15, 1323},
        {kHome, 0.5625f, 0, 0, 0},
    };
    for (const AikenCase& c : cases) {
        Show(c.scene, 720, 1280);
        auto* top = GameObject::Create("Top")->AddComponent<CanvasScaler>();
        auto* popup = GameObject::Create("Popup")->AddComponent<CanvasScaler>();
        auto* resolution = GameObject::Create("Resolution")->AddComponent<CameraResolution>();
        resolution->pCanvas_UITop_Scaler = top;
        resolution->pCanvas_UIPopup_Scaler = popup;
        const std::string what = std::string(c.scene) + " r=" + std::to_string(c.ratio);
        // The call returns the size and also writes the scaler heights, so it has to come before
        // the height checks below.
        EXPECT_NEAR(resolution->aiken(c.ratio), c.size, 1e-3f) << what;
        const Vec2 untouched{720, 1280};
        EXPECT_FLOAT_EQ(top->referenceResolution.x, 720) << what;
        // A 0 in the table means the scaler must keep its 1280. The width is never changed,
        // whatever the scene.
        EXPECT_NEAR(top->referenceResolution.y, c.topHeight ? c.topHeight : untouched.y, 0.05f) << what;
        EXPECT_NEAR(popup->referenceResolution.y, c.popupHeight ? c.popupHeight : untouched.y, 0.05f) << what;
    }
}

// With only one of the two scalers assigned, the size is still returned but neither height is
// written. The top canvas would otherwise go from 1280 to the 1158 that the table above expects at
// this ratio.
TEST_F(ScreenFittingTest, PlayCanvasesKeepTheirHeightsWhenEitherScalerIsMissing) {
    Show(kPlay, 720, 1280);
    auto* top = GameObject::Create("Top")->AddComponent<CanvasScaler>();
    auto* resolution = GameObject::Create("Resolution")->AddComponent<CameraResolution>();
    resolution->pCanvas_UITop_Scaler = top;
    EXPECT_NEAR(resolution->aiken(0.5625f), 7.93f, 1e-3f);
    EXPECT_FLOAT_EQ(top->referenceResolution.y, 1280);
}

struct NotchCase {
    int notch;
    float cameraHeight;  // the camera's pixel height afterwards, also the registry's screen height
};

// The notch camera wakes first and the measured size reads what it recorded, as in the scenes.
TEST_F(ScreenFittingTest, NotchedCameraGivesUpTheTopAndTheSizeFollowsIt) {
    // A cut of up to 20 pixels is ignored, and from 21 on at least 92 pixels go: 21 leaves 2340 -
    // 92 = 2248, not 2319. Beyond 92 the notch itself counts, so 150 leaves 2190.
    const NotchCase cases[] = {
        {0, 2340},    // no notch: the whole screen
        {20, 2340},   // rounding, not a notch
        {21, 2248},   // the usual cut of 92 pixels
        {92, 2248},
        {150, 2190},  // a deeper notch takes what it covers
    };
    for (const NotchCase& c : cases) {
        Show(kPlay, 1080, 2340, c.notch);
        // The interface cameras have to exist before SafeAreaCamera is added. No frame is stepped
        // between adding the components and the checks, so they do their work while being added.
        GameObject* group = GameObject::Create("CameraGroup");
        Camera* top = MakeCamera("CameraUITop", group);
        Camera* popup = MakeCamera("CameraUIPopup", group);
        Camera* extra = MakeCamera("Extra");
        GameObject* mainObj = GameObject::Create("Main Camera");
        Camera* main = mainObj->AddComponent<Camera>();
        main->mainCamera = true;
        mainObj->AddComponent<SafeAreaCamera>();
        auto* resolution = mainObj->AddComponent<CameraResolution>();
        (void)resolution;
        const std::string what = "notch " + std::to_string(c.notch);
        EXPECT_EQ(main->pixelHeight(), static_cast<int>(c.cameraHeight)) << what;
        EXPECT_EQ(main->pixelWidth(), 1080) << what;
        // The camera's rectangle must still end at the bottom of the screen. With 2248 rows left
        // it starts at y 92.
        EXPECT_EQ(main->screenRect().yMax(), 2340) << what << ": the bottom stays, the top goes";
        EXPECT_EQ(top->pixelHeight(), static_cast<int>(c.cameraHeight)) << what;
        EXPECT_EQ(popup->pixelHeight(), static_cast<int>(c.cameraHeight)) << what;
        EXPECT_EQ(extra->pixelHeight(), 2340) << what << ": only the play scene's interface cameras follow";
        EXPECT_FLOAT_EQ(registry->m_fScreenWidth, 1080) << what;
        EXPECT_FLOAT_EQ(registry->m_fScreenHeight, c.cameraHeight) << what;
        // The ratio uses the reduced height, 1080 / 2248 for a notch of 92. Had the size been
        // computed from the full 2340, it would differ from this second call.
        EXPECT_NEAR(main->orthographicSize, resolution->aiken(1080.0f / c.cameraHeight), 1e-4f) << what;
    }
}

TEST_F(ScreenFittingTest, NotchedMapCameraLeavesOtherCamerasAlone) {
    Show(kMap, 1080, 2340, 92);
    GameObject* group = GameObject::Create("CameraGroup");
    Camera* top = MakeCamera("CameraUITop", group);
    // Authored fields are in place before the scene wakes.
    GameObject* mainObj = GameObject::Create("Main Camera");
    // The object stays inactive while it is put together, because CameraResolution reads
    // arrCameraSet when it wakes. Activating it wakes both components with the set filled in.
    mainObj->SetActive(false);
    Camera* main = mainObj->AddComponent<Camera>();
    main->mainCamera = true;
    mainObj->AddComponent<SafeAreaCamera>();
    mainObj->AddComponent<CameraResolution>()->arrCameraSet.push_back(top);
    mainObj->SetActive(true);
    EXPECT_EQ(main->pixelHeight(), 2248);
    // In the map scene only the main camera gives up the notch. The same camera name under the
    // same group is cut in the play scene.
    EXPECT_EQ(top->pixelHeight(), 2340);
    // 0.0249 is the distance between the first two measured ratios and 0.45 the drop in size from
    // 9.58 to 9.13, so the expected size is about 9.24.
    EXPECT_NEAR(main->orthographicSize, 9.58f - (1080.0f / 2248 - 0.4615f) / 0.0249f * 0.45f, 1e-3f);
    EXPECT_FLOAT_EQ(top->orthographicSize, main->orthographicSize) << "a camera of the set gets the same size";
}

struct TabletCase {
    int width, height;
    float dpi;
    float match;
};

TEST_F(ScreenFittingTest, CanvasFollowsTheHeightOnlyOnTablets) {
    // Inches are the screen's diagonal in pixels over its dpi: 1536 x 2048 has a diagonal of 2560,
    // and 2560 / 320 is 8. Size alone is not enough, as the 16-inch case shows, and a dpi of zero
    // or less must not count as a tablet.
    const TabletCase cases[] = {
        {1536, 2048, 320, 1},  // 8 inches, 4 : 3
        {768, 1024, 132, 1},   // 9.7 inches
        {768, 1024, 320, 0},   // 4 inches: a small phone
        {720, 1280, 320, 0},
        {1080, 2340, 160, 0},  // 16 inches but twice as long as wide
        {1536, 2048, 0, 0},    // an unknown dpi is no tablet
        {1536, 2048, -1, 0},
    };
    for (const TabletCase& c : cases) {
        Show(kPlay, c.width, c.height);
        Screen::SetDpi(c.dpi);
        GameObject* canvas = GameObject::Create("Canvas");
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        // Starting from 0.5 makes both answers visible: the controller has to write 0 as well as
        // 1, and leaving the scaler alone fails every case.
        scaler->matchWidthOrHeight = 0.5f;
        canvas->AddComponent<ScalerCanvasController>();
        Engine::StepFrames(1);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match) << c.width << "x" << c.height << " at " << c.dpi << " dpi";
    }
}

struct StretchCase {
    int width, height, notch;
};

TEST_F(ScreenFittingTest, BackgroundsCoverTheCamerasView) {
    // The notch case matters because the view's width follows the camera's pixels, not the
    // screen's: at 2248 rows the view is wider than at 2340.
    const StretchCase cases[] = {{720, 1280, 0}, {1080, 2340, 0}, {1080, 2340, 92}, {1536, 2048, 0}};
    for (const StretchCase& c : cases) {
        Show(kPlay, c.width, c.height, c.notch);
        GameObject* camObj = GameObject::Create("Main Camera");
        Camera* camera = camObj->AddComponent<Camera>();
        camera->mainCamera = true;
        camera->orthographicSize = 7.5f;
        camObj->AddComponent<SafeAreaCamera>();
        // Sprites of 2 x 4 world units.
        auto texture = std::make_shared<Texture>(200, 400, Color::white());
        std::vector<std::shared_ptr<Sprite>> pictures;
        // All five sprites share one texture, so the expected scale holds whichever picture the
        // renderer ends up showing.
        for (int i = 0; i < 5; ++i) pictures.push_back(Sprite::Create(texture));
        GameObject* bg = GameObject::Create("BackGround");
        // The odd starting scale shows that x and y are replaced rather than multiplied, while the
        // 7 in z must survive.
        bg->transform()->localScale = Vec3{3, 3, 7};
        bg->AddComponent<SpriteRenderer>()->sprite = pictures[0];
        bg->AddComponent<ScaleToScreenSize>()->bg = pictures;
        GameObject* shade = GameObject::Create("Shade");
        shade->AddComponent<SpriteRenderer>()->sprite = pictures[1];
        shade->AddComponent<BGHelpScale>();
        Engine::StepFrames(1);

        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " notch " + std::to_string(c.notch);
        // An orthographic size is half the view's height, so the view is 15 units high. On 720 x
        // 1280 it is 8.4375 wide, so the background scales to 8.4375 / 2 + 0.05 = 4.26875 by 15 /
        // 4 + 0.05 = 3.8. The shade takes the same scale without the 0.05.
        const float viewH = 2 * 7.5f, viewW = viewH * camera->pixelWidth() / camera->pixelHeight();
        EXPECT_NEAR(bg->transform()->localScale.x, viewW / 2 + 0.05f, 1e-4f) << what;
        EXPECT_NEAR(bg->transform()->localScale.y, viewH / 4 + 0.05f, 1e-4f) << what;
        EXPECT_FLOAT_EQ(bg->transform()->localScale.z, 7) << what;
        EXPECT_NEAR(shade->transform()->localScale.x, viewW / 2, 1e-4f) << what;
        EXPECT_NEAR(shade->transform()->localScale.y, viewH / 4, 1e-4f) << what;
        // The drawn quad reaches past every edge of the view.
        Rect bounds = bg->GetComponent<SpriteRenderer>()->bounds();
        EXPECT_LE(bounds.x, -viewW / 2) << what;
        EXPECT_GE(bounds.x + bounds.width, viewW / 2) << what;
        EXPECT_LE(bounds.y, -viewH / 2) << what;
        EXPECT_GE(bounds.y + bounds.height, viewH / 2) << what;
    }
}

// The viewport must become 720 x 1280 although the device is 1080 x 2340.
TEST_F(ScreenFittingTest, ScrollViewportTakesTheReferenceScreen) {
    Show(kMap, 1080, 2340);
    auto* rect = GameObject::Create("Viewport")->AddComponent<RectTransform>();
    rect->gameObject()->AddComponent<UIScrollViewport>();
    Engine::StepFrames(1);
    EXPECT_EQ(rect->sizeDelta, (Vec2{720, 1280}));
}

// Two pictures at the same path, the plain one 3 x 2 and the low-screen one 1 x 1.
class ReplacementPictureTest : public ScreenFittingTest {
protected:
    systest::TempDir root;

    // The files must be in place before the root is added and the components load from it. Their
    // widths, 3 and 1, also differ from the 8 of the test textures, so a width alone tells which
    // picture is loaded, if any.
    void SetUp() override {
        ScreenFittingTest::SetUp();
        std::filesystem::create_directories(root / "360p/Art");
        std::filesystem::create_directories(root / "Art");
        ASSERT_TRUE(Texture(3, 2, Color{1, 0, 0, 1}).WritePng((root / "Art/sky.png").string()));
        ASSERT_TRUE(Texture(1, 1, Color{0, 0, 1, 1}).WritePng((root / "360p/Art/sky.png").string()));
        Resources::AddRoot(root.path());
    }
    void TearDown() override {
        // The root is dropped from the search while its directory member still exists, since
        // members are destroyed only after TearDown.
        Resources::ClearAddedRoots();
        ScreenFittingTest::TearDown();
    }
};

struct VariantCase {
    int height;
    int width;  // of the picture that replaces the texture
};

TEST_F(ReplacementPictureTest, LowScreensTakeTheSmallVariant) {
    // The limit is 700 and does not include it: 699 takes the picture under 360p, 700 the plain
    // one.
    for (const VariantCase& c : {VariantCase{699, 1}, VariantCase{700, 3}, VariantCase{1280, 3}}) {
        Show(kPlay, 480, c.height);
        auto texture = std::make_shared<Texture>(8, 8, Color::white());
        texture->name = "sky";
        auto sprite = Sprite::Create(texture);
        // Fields are authored before the scene wakes: set them while the object is inactive.
        GameObject* holder = GameObject::Create("Holder");
        holder->SetActive(false);
        auto* pending = holder->AddComponent<ResourceManager>();
        pending->ReplacementTextures = {{"Art/sky.png", texture}};
        holder->SetActive(true);
        Engine::StepFrames(2);
        const std::string what = "screen " + std::to_string(c.height) + " high";
        EXPECT_EQ(texture->width(), c.width) << what;
        // The new pixels go into the existing texture object. Sprites hold a pointer to it, so
        // they show the replacement without being touched.
        EXPECT_EQ(sprite->texture.get(), texture.get()) << what << ": the texture keeps its identity";
        EXPECT_EQ(texture->name, "sky") << what;
        EXPECT_EQ(ResourceManager::VariantPrefix(c.height), c.height < 700 ? "360p/" : "") << what;
    }
}

TEST_F(ReplacementPictureTest, OnePictureAFrameAndAMissingOneLeavesItsTexture) {
    Show(kPlay, 720, 1280);
    auto first = std::make_shared<Texture>(8, 8, Color::white());
    auto missing = std::make_shared<Texture>(8, 8, Color::white());
    auto last = std::make_shared<Texture>(8, 8, Color::white());
    // The capture has to exist before the object is activated, or early messages would be missed.
    systest::LogCapture log;
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    holder->AddComponent<ResourceManager>()->ReplacementTextures = {
        {"Art/sky.png", first}, {"Art/none.png", missing}, {"Art/sky.png", last}};
    holder->SetActive(true);
    EXPECT_EQ(first->width(), 3) << "the first picture comes at once";
    EXPECT_EQ(last->width(), 8) << "the next ones wait a frame each";
    // Two entries are left after the first and each takes a frame, so three frames are enough. The
    // last one still loads, so a missing file does not stop the queue.
    Engine::StepFrames(3);
    EXPECT_EQ(last->width(), 3);
    EXPECT_EQ(missing->width(), 8);
    EXPECT_TRUE(log.Contains("Art/none.png")) << log.All();
}

}  // namespace
