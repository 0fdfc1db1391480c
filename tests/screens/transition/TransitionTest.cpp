// Scene changes on the virtual clock: the fade overlay's opacity frame by frame, the loading card,
// the world-map alias, and the canvas going away when the change ends.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/Configure.h"
#include "platform/anim/Animation.h"
#include "platform/core/EngineTesting.h"
#include "platform/sys/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/SceneTransition.h"

namespace {

// Frames of 1/16 s: exact in binary, so the fades land on whole frames.
constexpr float kDt = 0.0625f;

void Scene(const std::string& name) {
    SceneManager::Register(name, [name] { GameObject::Create("Root of " + name); });
}

GameObject* Canvas() { return GameObject::Find("TransitionCanvas"); }

std::optional<float> OverlayOpacity() {
    GameObject* canvas = Canvas();
    GameObject* overlay = canvas ? canvas->FindChild("Background Layer") : nullptr;
    Image* image = overlay ? overlay->GetComponent<Image>() : nullptr;
    if (!image) return std::nullopt;
    return image->opacity();
}

bool InScene(const std::string& name) { return GameObject::Find("Root of " + name) != nullptr; }

class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Prefs::DeleteAll();
        for (const char* name : {"A", "B", "2.MapScene_World1", "2.MapScene_World3", "3.PlayScene"}) Scene(name);
        // A loading card like the game's: a picture with a label and a keyframe animation.
        Templates::Register(Configure::LoadingImage(), [] {
            GameObject* root = GameObject::Create("Loading Image");
            root->AddComponent<RectTransform>();
            root->AddComponent<Image>();
            GameObject* label = GameObject::Create("Text", root);
            label->AddComponent<RectTransform>();
            label->AddComponent<Image>();
            root->AddComponent<Animation>();
            return root;
        });
        SceneManager::LoadScene("A");
        Engine::StepFrames(2, kDt);
    }
    void TearDown() override {
        Prefs::DeleteAll();
        Engine::ResetForTests();
    }
};

struct FadeFrame {
    int frames;  // frames stepped after LoadLevel
    float opacity;
    bool loaded;
    bool canvas;
};

void ExpectTimeline(float duration, std::initializer_list<FadeFrame> rows) {
    Transition::LoadLevel("B", duration, Color{0, 0, 0, 1});
    int stepped = 0;
    for (const FadeFrame& row : rows) {
        Engine::StepFrames(row.frames - stepped, kDt);
        stepped = row.frames;
        SCOPED_TRACE("duration " + std::to_string(duration) + ", frame " + std::to_string(row.frames));
        EXPECT_EQ(InScene("B"), row.loaded);
        EXPECT_EQ(InScene("A"), !row.loaded);
        ASSERT_EQ(Canvas() != nullptr, row.canvas);
        if (row.canvas) {
            ASSERT_TRUE(OverlayOpacity());
            EXPECT_FLOAT_EQ(*OverlayOpacity(), row.opacity);
        }
    }
}

TEST_F(TransitionTest, OrdinaryTargetFadesInLoadsAtFullCoverAndFadesOut) {
    // One second: half a second in (8 frames), a frame held opaque, the load, half a second out.
    ExpectTimeline(1.0f, {{0, 0.125f, false, true},
                          {3, 0.5f, false, true},
                          {7, 1.0f, false, true},
                          {8, 1.0f, false, true},
                          {9, 0.875f, false, true},
                          {10, 0.75f, true, true},
                          {16, 0.0f, true, true},
                          {17, 0.0f, true, true},
                          {18, 0.0f, true, false}});
}

TEST_F(TransitionTest, ZeroDurationCoversAtOnceAndEndsTheFrameAfterTheLoad) {
    ExpectTimeline(0.0f, {{0, 1.0f, false, true}, {1, 0.0f, false, true}, {2, 0.0f, true, false}});
}

TEST_F(TransitionTest, ChangeObjectsSurviveTheLoadInTheirOrder) {
    Transition::LoadLevel("B", 1.0f, Color{1, 1, 1, 0.5f});
    GameObject* canvas = Canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->isKept());
    EXPECT_EQ(canvas->GetComponent<::Canvas>()->renderMode, RenderMode::ScreenSpaceOverlay);
    ASSERT_EQ(canvas->childCount(), 3);
    EXPECT_EQ(canvas->GetChild(0)->name, "Background Layer");
    EXPECT_EQ(canvas->GetChild(1)->name, "Loading Image(Clone)");
    EXPECT_EQ(canvas->GetChild(2)->name, "Transition");
    EXPECT_EQ(Transition::m_canvas.get(), canvas);

    // The overlay's one pixel is the fade colour, alpha included; the opacity multiplies it.
    Image* overlay = canvas->GetChild(0)->GetComponent<Image>();
    ASSERT_TRUE(overlay->sprite && overlay->sprite->texture);
    Color pixel = overlay->sprite->texture->GetPixel(0, 0);
    EXPECT_NEAR(pixel.r, 1.0f, 0.01f);
    EXPECT_NEAR(pixel.a, 0.5f, 0.01f);

    GameObject* card = canvas->GetChild(1);
    EXPECT_FALSE(card->GetComponent<Animation>()->enabled());
    Engine::StepFrames(3, kDt);
    for (Image* image : card->GetComponentsInChildren<Image>()) EXPECT_FLOAT_EQ(image->opacity(), *OverlayOpacity());

    Engine::StepFrames(10, kDt);
    ASSERT_TRUE(InScene("B"));
    ASSERT_EQ(Canvas(), canvas);
    for (Image* image : card->GetComponentsInChildren<Image>()) EXPECT_FLOAT_EQ(image->opacity(), *OverlayOpacity());
}

TEST_F(TransitionTest, MapAliasGoesToTheLastVisitedWorld) {
    struct Case {
        const char* stored;  // nullptr: never stored
        const char* expected;
    };
    for (Case c : {Case{"2.MapScene_World3", "2.MapScene_World3"}, Case{nullptr, "2.MapScene_World1"}}) {
        SCOPED_TRACE(c.expected);
        Prefs::DeleteAll();
        if (c.stored) Prefs::SetString("LAST-WORLD", c.stored);
        Transition::LoadLevel("2.MapScene", 0.5f, Color{0, 0, 0, 1});
        EXPECT_TRUE(Engine::StepUntil([&] { return InScene(c.expected); }, 2.0f, kDt));
        EXPECT_TRUE(Engine::StepUntil([] { return Canvas() == nullptr; }, 2.0f, kDt));
    }
}

TEST_F(TransitionTest, PerformTransitionUsesItsOwnTargetDurationAndColour) {
    auto* transition = GameObject::Create("Button")->AddComponent<SceneTransition>();
    EXPECT_EQ(transition->scene, "<Insert scene name>");
    transition->scene = "B";
    transition->duration = 0.5f;
    transition->PerformTransition();
    // Half of 0.5 s in frames of 1/16 s: fully covered after three more frames.
    Engine::StepFrames(3, kDt);
    EXPECT_FLOAT_EQ(*OverlayOpacity(), 1.0f);
    EXPECT_TRUE(Engine::StepUntil([] { return InScene("B") && !Canvas(); }, 1.0f, kDt));
}

// Without a guide card and without a board the play scene's entry still loads and ends cleanly.
TEST_F(TransitionTest, PlaySceneEntryWithoutBoardStillEnds) {
    Transition::LoadLevel("3.PlayScene", 1.0f, Color{0, 0, 0, 1});
    ASSERT_NE(Canvas(), nullptr);
    EXPECT_EQ(Canvas()->FindChild("Loading Image(Clone)"), nullptr);
    EXPECT_TRUE(Engine::StepUntil([] { return InScene("3.PlayScene"); }, 1.0f, kDt));
    EXPECT_TRUE(Engine::StepUntil([] { return Canvas() == nullptr; }, 2.5f, kDt));
}

// Two changes at once: each fades and ends its own canvas, so the older one cannot cut the newer
// one off before its scene is loaded.
TEST_F(TransitionTest, OverlappingChangesEachFinish) {
    Transition::LoadLevel("B", 1.0f, Color{0, 0, 0, 1});
    Engine::StepFrames(4, kDt);
    Transition::LoadLevel("2.MapScene_World3", 1.0f, Color{0, 0, 0, 1});
    GameObject* newer = Transition::m_canvas.get();
    ASSERT_NE(newer, nullptr);
    EXPECT_TRUE(Engine::StepUntil([] { return InScene("B"); }, 1.0f, kDt));
    EXPECT_TRUE(Engine::StepUntil([] { return InScene("2.MapScene_World3"); }, 1.0f, kDt));
    EXPECT_TRUE(Engine::StepUntil([] { return GameObject::FindObjectOfType<Transition>() == nullptr; }, 1.5f, kDt));
}

}  // namespace
