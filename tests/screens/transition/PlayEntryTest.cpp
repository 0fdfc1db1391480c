// The change into the play scene: the guide card over the old scene, the load under the overlay,
// the short fades whatever duration was asked, and the board's target popup asked for at the end.
#include <gtest/gtest.h>

#include <memory>

#include "board/Board.h"
#include "board/board/BoardTestSupport.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/EngineEvents.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/CanvasGuiController.h"
#include "screens/SceneTransition.h"

namespace {

constexpr float kDt = 1.0f / 64;

std::shared_ptr<Sprite> Picture(int n) {
    auto s = Sprite::Create(std::make_shared<Texture>(1, 1, Color::white()));
    s->name = "guide " + std::to_string(n);
    return s;
}

// A guide card as the game makes one: its own canvas, the picture, the "LoadingMove2" clip.
CanvasGuiController* MakeGuideCard(int pictures) {
    GameObject* go = GameObject::Create("CanvasGuiController");
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->targetDisplay = CanvasGuiController::kHiddenDisplay;
    GameObject* img = GameObject::Create("ImgGuide", go);
    img->AddComponent<RectTransform>();
    auto clip = std::make_shared<AnimationClip>("LoadingMove2");
    clip->SetCurve("ImgGuide", "localPosition.y", AnimationCurve::Linear(0, -100, 0.3f, 0));
    auto* animation = go->AddComponent<Animation>();
    animation->playAutomatically = false;
    animation->AddClip(clip, "LoadingMove2");
    auto* card = go->AddComponent<CanvasGuiController>();
    card->pImgGuide = img->AddComponent<Image>();
    for (int i = 0; i < pictures; ++i) card->spriteArrGuide.push_back(Picture(i));
    return card;
}

int CanvasDisplay(CanvasGuiController* card) { return card->GetComponent<Canvas>()->targetDisplay; }

std::optional<float> OverlayOpacity() {
    GameObject* canvas = GameObject::Find("TransitionCanvas");
    GameObject* overlay = canvas ? canvas->FindChild("Background Layer") : nullptr;
    if (!overlay) return std::nullopt;
    return overlay->GetComponent<Image>()->opacity();
}

class PlayEntryTest : public boardtest::BoardTest {};

TEST_F(PlayEntryTest, GuideCardUnderTheFadeThenTheTargetPopupLongBeforeTheBoardsFallback) {
    CanvasGuiController* card = MakeGuideCard(7);
    int targetPopups = 0;
    struct Watch {
        EventToken token;
        ~Watch() { EngineEvents::instantiated.Unsubscribe(token); }
    } watch{EngineEvents::instantiated += [&](GameObject* copy, const GameObject*) {
        if (copy->name == "TargetPopup(Clone)") ++targetPopups;
    }};
    boardtest::Fixture f;
    f.rows = {"bgop", "pobg", "bgop", "pobg"};
    ASSERT_TRUE(loader->LoadLevelText(boardtest::LevelJson(f), "fixture"));
    loader->level = 3;

    // A long duration and a white fade: the play scene keeps its 0.15 s fades, in white.
    Transition::LoadLevel(kPlaySceneName, 5.0f, Color{1, 1, 1, 1});
    GameObject* canvas = GameObject::Find("TransitionCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->FindChild("Loading Image(Clone)"), nullptr);
    Image* overlay = canvas->FindChild("Background Layer")->GetComponent<Image>();
    EXPECT_NEAR(overlay->sprite->texture->GetPixel(0, 0).g, 1.0f, 0.01f);

    Engine::StepSeconds(0.17f, kDt);
    EXPECT_FLOAT_EQ(*OverlayOpacity(), 1.0f);
    EXPECT_EQ(CanvasDisplay(card), CanvasGuiController::kShownDisplay);
    EXPECT_EQ(card->GetComponent<Canvas>()->sortingOrder, CanvasGuiController::kSortingOrder);
    EXPECT_EQ(card->pImgGuide->sprite, card->spriteArrGuide[2]);
    EXPECT_TRUE(card->GetComponent<Animation>()->IsPlaying("LoadingMove2"));
    EXPECT_EQ(Board::Instance.get(), nullptr) << "the old scene stays half a second under the card";

    ASSERT_TRUE(Engine::StepUntil([] { return Board::Instance; }, 1.0f, kDt));
    float loadedAt = Time::time();
    EXPECT_NEAR(loadedAt, 0.65f + 2 * kDt, 3 * kDt);
    Board* board = Board::Instance.get();

    // Covered for 1.6 s in the new scene, then 0.15 s out; the popup is asked for when it clears.
    Engine::StepSeconds(1.5f, kDt);
    EXPECT_FLOAT_EQ(*OverlayOpacity(), 1.0f);
    EXPECT_EQ(board->state, GAME_STATE::PREPARING_LEVEL);
    EXPECT_EQ(CanvasDisplay(card), CanvasGuiController::kShownDisplay);

    ASSERT_TRUE(Engine::StepUntil([board] { return board->state == GAME_STATE::OPENING_POPUP; }, 1.0f, kDt));
    EXPECT_NEAR(Time::time() - loadedAt, 1.75f, 0.1f);
    EXPECT_EQ(CanvasDisplay(card), CanvasGuiController::kHiddenDisplay);
    EXPECT_TRUE(Engine::StepUntil([] { return GameObject::Find("TransitionCanvas") == nullptr; }, 0.2f, kDt));

    // One target popup for the level, also once the board's own 5 s fallback has come and gone.
    Engine::StepSeconds(1.2f, kDt);
    EXPECT_EQ(targetPopups, 1);
    Engine::StepSeconds(4.0f, kDt);
    EXPECT_EQ(targetPopups, 1);
}

}  // namespace
