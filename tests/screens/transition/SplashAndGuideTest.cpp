// The splash's fades and its change to the title screen, the guide card's picture per level, the
// loading dots and the title menu's handlers.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/LevelLoader.h"
#include "content/app/Game.h"
#include "content/app/GameContent.h"
#include "content/app/GameOptions.h"
#include "platform/core/EngineTesting.h"
#include "platform/render/Sprites.h"
#include "platform/sys/FakeDevice.h"
#include "platform/sys/Log.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/CanvasGuiController.h"
#include "screens/LoadingTextAnimation.h"
#include "screens/TheButtonManager.h"

namespace {

// A power of two is exact in binary, so adding frames brings no rounding drift: 16 frames are
// exactly 0.25 s and 64 exactly one second.
constexpr float kDt = 1.0f / 64;

class SplashAndGuideTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
    // Runs even when a test stops at a failed ASSERT, so a settings override or fake device set by
    // one test cannot reach the next.
    void TearDown() override {
        Settings::ClearOverrides();
        Device::SetInstance(nullptr);
        Engine::ResetForTests();
    }
};

TEST_F(SplashAndGuideTest, SplashFadesAndReachesTheTitleScreen) {
    RegisterGameContent(GameOptions{});
    SceneManager::LoadScene(kFirstScene);
    Engine::StepFrames(1, kDt);
    Image* fade = GameObject::Find("CanvasSplash/ImgFade")->GetComponent<Image>();
    // The guide pictures join the sprite cache without keeping the game's own art out of it.
    EXPECT_EQ(GameObject::Find("CanvasSplash/Logo")->GetComponent<Image>()->sprite, Sprites::Find("Cookies/red"));
    EXPECT_NE(Sprites::Find("Cookies/red"), nullptr);
    // Times below count from this frame, after the splash has already run one step; the tolerances
    // leave room for that offset.
    float start = Time::time();

    // From black, clearing until the fade-out takes over, darker again when the change starts.
    struct Sample {
        float at;
        float alpha;
    };
    // The first three samples lie on alpha = 1 - t. At 0.95 that line would give 0.05, so the
    // expected 0.45 shows that the fade-out is already darkening the picture again.
    for (Sample s : {Sample{0.25f, 0.75f}, Sample{0.5f, 0.5f}, Sample{0.75f, 0.25f}, Sample{0.95f, 0.45f}}) {
        // Stops on the first frame at or past the sample time. 0.25, 0.5 and 0.75 fall on whole
        // frames, while 0.95 is 60.8 frames and is read at frame 61, about 0.953 s.
        Engine::StepUntil([&] { return Time::time() - start >= s.at; }, 1.0f, kDt);
        EXPECT_NEAR(fade->color.a, s.alpha, 0.05f) << "at " << s.at;
        EXPECT_EQ(GameObject::Find("TransitionCanvas"), nullptr);
    }
    // The wait starts near 0.95 s and may run 0.2 s, so it alone would accept a change as late as
    // 1.15 s; the next check narrows that to two frames around one second.
    ASSERT_TRUE(Engine::StepUntil([] { return GameObject::Find("TransitionCanvas") != nullptr; }, 0.2f, kDt));
    EXPECT_NEAR(Time::time() - start, 1.0f, 2 * kDt);
    ASSERT_TRUE(Engine::StepUntil([] { return SceneManager::activeSceneName() == "1.HomeScene"; }, 1.0f, kDt));
    // The canvas outlives the scene load. Waiting for it to go also keeps this change from
    // overlapping the second splash started below.
    EXPECT_TRUE(Engine::StepUntil([] { return GameObject::Find("TransitionCanvas") == nullptr; }, 1.0f, kDt));

    // The guide card was made with the first scene, hidden, with the seven opening pictures; a second
    // start of the splash does not make another.
    ASSERT_TRUE(CanvasGuiController::Instance);
    CanvasGuiController* card = CanvasGuiController::Instance.get();
    EXPECT_EQ(card->GetComponent<Canvas>()->targetDisplay, CanvasGuiController::kHiddenDisplay);
    EXPECT_EQ(card->spriteArrGuide.size(), 7u);
    // The seven slots exist from the start but stay null until a picture is needed, so the size
    // alone does not show that anything was read.
    for (const auto& picture : card->spriteArrGuide) EXPECT_EQ(picture, nullptr) << "read only when shown";
    SceneManager::LoadScene(kFirstScene);
    Engine::StepFrames(2, kDt);
    EXPECT_EQ(GameObject::FindObjectsOfType<CanvasGuiController>(true).size(), 1u);
    EXPECT_EQ(CanvasGuiController::Instance.get(), card);
}

// Nine pictures, so a draw from the whole array can be told from one of the first seven.
struct GuideFixture {
    CanvasGuiController* card;
    GuideFixture() {
        GameObject* go = GameObject::Create("Guide");
        go->AddComponent<Canvas>()->targetDisplay = CanvasGuiController::kHiddenDisplay;
        card = go->AddComponent<CanvasGuiController>();
        card->pImgGuide = go->AddComponent<Image>();
        // Each slot gets its own sprite object, because Shown() tells pictures apart by identity
        // and not by content.
        for (int i = 0; i < 9; ++i) card->spriteArrGuide.push_back(Sprite::Create(std::make_shared<Texture>(1, 1)));
        // SetImageGuide picks by the level held in LevelLoader::instance, which the tests write
        // through directly, so the component must exist before they do.
        GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    }
    // Index of the slot whose sprite is on the image, or -1 when none matches. An empty image
    // would match a null slot, so the result means something only while the slots are filled.
    int Shown() const {
        for (size_t i = 0; i < card->spriteArrGuide.size(); ++i)
            if (card->pImgGuide->sprite == card->spriteArrGuide[i]) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(SplashAndGuideTest, GuidePictureIsTheLevelsOwnForTheFirstSevenAndAnyOtherwise) {
    GuideFixture g;
    for (int level = 1; level <= 7; ++level) {
        LevelLoader::instance->level = level;
        // One draw could hit the right picture by luck; five in a row from nine equally likely
        // ones would do so about once in 59,000 runs.
        for (int draw = 0; draw < 5; ++draw) {
            g.card->SetImageGuide();
            EXPECT_EQ(g.Shown(), level - 1) << "level " << level;
        }
    }
    // 8 is the first level past the opening seven; 0 and -3 would give a negative index if level -
    // 1 were used unchecked.
    for (int level : {8, 250, 0, -3}) {
        LevelLoader::instance->level = level;
        std::set<int> seen;
        // With equal chances, 200 draws that all miss both of the last two pictures have odds of
        // (7/9)^200, which is practically zero, so the range checks below do not flicker.
        for (int draw = 0; draw < 200; ++draw) {
            g.card->SetImageGuide();
            seen.insert(g.Shown());
        }
        // Checked apart from the range, since a -1 would also satisfy the "less than 7" test. The
        // set is sorted, so its ends are the lowest and highest index drawn.
        EXPECT_EQ(seen.count(-1), 0u);
        EXPECT_LT(*seen.begin(), 7) << "level " << level << " may show an opening picture";
        EXPECT_GE(*seen.rbegin(), 7) << "level " << level << " draws from the whole array";
    }
}

// Pictures listed by name are read when the card first shows them, and kept.
TEST_F(SplashAndGuideTest, GuidePictureListedByNameIsReadWhenShown) {
    GuideFixture g;
    Sprites::Register("Test/guide_3", Sprite::Create(std::make_shared<Texture>(2, 2)));
    // Emptying the slot forces the lookup by name; names and slots share an index, so level 3 uses
    // entry 2 of both.
    g.card->spriteArrGuide[2] = nullptr;
    g.card->spriteNamesGuide = {"", "", "Test/guide_3"};
    LevelLoader::instance->level = 3;
    g.card->SetImageGuide();
    ASSERT_NE(g.card->pImgGuide->sprite, nullptr);
    EXPECT_EQ(g.card->pImgGuide->sprite, Sprites::Find("Test/guide_3"));
    // The picture found by name is written back to its slot.
    EXPECT_EQ(g.card->spriteArrGuide[2], g.card->pImgGuide->sprite);
}

TEST_F(SplashAndGuideTest, GuideCardMovesBetweenDisplaysAndKeepsTheFirstInstance) {
    GuideFixture g;
    LevelLoader::instance->level = 2;
    g.card->ShowImageGui();
    EXPECT_EQ(g.card->GetComponent<Canvas>()->targetDisplay, CanvasGuiController::kShownDisplay);
    EXPECT_EQ(g.Shown(), 1);
    g.card->HideImageGui();
    EXPECT_EQ(g.card->GetComponent<Canvas>()->targetDisplay, CanvasGuiController::kHiddenDisplay);
    // Showing the card does not count as a hide, so the single HideImageGui call gives exactly
    // one.
    EXPECT_EQ(g.card->hideCalls, 1);

    GameObject* copy = GameObject::Create("Second card");
    copy->AddComponent<CanvasGuiController>();
    // The duplicate gives way within one frame and takes its whole game object with it, while
    // Instance still points at the first card.
    Engine::StepFrames(1, kDt);
    EXPECT_EQ(CanvasGuiController::Instance.get(), g.card);
    EXPECT_EQ(GameObject::Find("Second card"), nullptr);
    EXPECT_TRUE(g.card->gameObject()->isKept());
}

TEST_F(SplashAndGuideTest, LoadingDotsCycleAndResumeWhereTheyStopped) {
    GameObject* go = GameObject::Create("Loading");
    auto* label = go->AddComponent<Text>();
    label->text = "Loading";
    auto* dots = go->AddComponent<LoadingTextAnimation>();
    dots->loadingText = label;
    // The label is assigned before this first frame, and the steps below are counted from after
    // it.
    Engine::StepFrames(1, kDt);

    auto expectAfterSteps = [&](const std::vector<std::string>& texts) {
        for (const std::string& text : texts) {
            Engine::StepSeconds(LoadingTextAnimation::delay, kDt);
            EXPECT_EQ(label->text, text);
        }
    };
    // The dots climb to three and come back down instead of starting over, always added to the
    // label's original text.
    expectAfterSteps({"Loading .", "Loading ..", "Loading ...", "Loading ..", "Loading ."});
    dots->SetEnabled(false);
    Engine::StepSeconds(0.5f, kDt);
    EXPECT_EQ(label->text, "Loading .");
    dots->SetEnabled(true);
    // Two dots come next because the cycle continues from the one dot it stopped at; a restart
    // would show "Loading ." again.
    expectAfterSteps({"Loading ..", "Loading ..."});
}

TEST_F(SplashAndGuideTest, PrivacyPageOpensOnlyACheckedAddress) {
    auto device = std::make_shared<FakeDevice>();
    Device::SetInstance(device);
    Log::SetConsoleEnabled(false);
    struct Case {
        const char* configured;
        bool opened;
    };
    for (Case c : {Case{"https://sweetgrid.example/privacy", true}, Case{"http://sweetgrid.example/privacy", false},
                   Case{"", false}}) {
        SCOPED_TRACE(c.configured);
        Settings::Override("privacy_policy_url", c.configured);
        // One device serves all three cases, so an address opened by the first would otherwise
        // still be counted in the others.
        device->openedURLs.clear();
        TheButtonManager buttons;
        EXPECT_EQ(buttons.OnClickBtn_PrivatePolicy(), c.opened);
        EXPECT_EQ(device->openedURLs.size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(device->openedURLs[0], c.configured);
        }
    }
    Log::SetConsoleEnabled(true);
}

TEST_F(SplashAndGuideTest, MenuHandlersLoadScenesDirectlyOrOnlyLog) {
    for (const char* name : {"0.Start", "1.HomeScene"})
        SceneManager::Register(name, [] { GameObject::Create("Scene root"); });
    SceneManager::LoadScene("0.Start");
    // Lets the load take effect before the menu object is created, so the object belongs to the
    // new scene.
    Engine::StepFrames(1, kDt);
    std::vector<std::string> lines;
    // The sink writes into the local vector by reference, so it has to be removed before the test
    // returns. Each line is copied into a string because a view does not own its text.
    int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // Only the console is silenced; the sink still receives the lines, which the "Login" check
    // depends on.
    Log::SetConsoleEnabled(false);

    GameObject* go = GameObject::Create("Menu");
    auto* buttons = go->AddComponent<TheButtonManager>();
    buttons->OnClickBtn_MoreGame();
    buttons->OnClickBtn_PowerGame();
    buttons->LoginLogoutFacebook();
    buttons->SwitchFBScene();  // no such scene in this game: logged, nothing changes
    Engine::StepFrames(1, kDt);
    EXPECT_EQ(SceneManager::activeSceneName(), "0.Start");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "-----> Login"), lines.end());

    buttons->SwitchHomeScene();
    Engine::StepFrames(1, kDt);
    EXPECT_EQ(SceneManager::activeSceneName(), "1.HomeScene");
    EXPECT_EQ(GameObject::Find("TransitionCanvas"), nullptr) << "loaded directly, without a fade";
    Log::RemoveSink(sink);
    Log::SetConsoleEnabled(true);
}

}  // namespace
