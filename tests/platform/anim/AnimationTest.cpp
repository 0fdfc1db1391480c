/*
 * Plays clips built in code on game objects and checks the pose they leave behind as the virtual
 * clock is stepped. A clip binds curves to a child path and a property; an Animation component
 * holds clips by name and applies the playing one each frame. The last test needs no component: it
 * samples a clip directly at chosen times and checks how times beyond the end are wrapped.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animation.h"
#include "platform/core/EngineFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sys/Log.h"

namespace {

class AnimationTest : public EngineFixture {};

// The swiping hand of the tutorial: a looping clip made in code that slides the hand and
// switches its sprite off for a while each loop.
std::shared_ptr<AnimationClip> Moveto(Vec2 from, Vec2 to, float d) {
    // The position curves have their first key at 0.1 s, so the hand rests at the start point
    // until then, and again at the head of each loop.
    auto clip = std::make_shared<AnimationClip>("Moveto");
    clip->SetCurve("", "localPosition.x", AnimationCurve::Linear(0.1f, from.x, d, to.x));
    clip->SetCurve("", "localPosition.y", AnimationCurve::Linear(0.1f, from.y, d, to.y));
    // The value is 1 throughout, so the player never switches itself off. The last key at d + 2
    // reaches as far as the sprite curve's, which makes a loop 2.5 s long for d = 0.5.
    clip->SetCurve<Animation>("", "m_Enabled", AnimationCurve({Keyframe(0, 1), Keyframe(d + 2, 1)}));
    // Two keys 0.01 s apart make a near-instant switch: with d = 0.5 the sprite is on until 0.8 s
    // and off from 0.81 s to the end of the loop.
    clip->SetCurve<SpriteRenderer>("", "m_Enabled",
                                   AnimationCurve({Keyframe(0, 1), Keyframe(d + 0.3f, 1), Keyframe(d + 0.31f, 0),
                                                   Keyframe(d + 2, 0)}));
    clip->wrapMode = WrapMode::Loop;
    return clip;
}

TEST_F(AnimationTest, ClipBuiltInCodeMovesAndHidesOnTheVirtualClock) {
    auto* hand = GameObject::Create("Hand");
    auto* sprite = hand->AddComponent<SpriteRenderer>();
    auto* anim = hand->AddComponent<Animation>();
    anim->AddClip(Moveto({0, 0}, {0.96f, 0}, 0.5f), "Moveto");
    ASSERT_TRUE(anim->Play("Moveto"));
    Engine::StepSeconds(0.3f, 0.05f);
    EXPECT_NEAR(hand->transform()->localPosition.x, 0.48f, 1e-3f) << "half way from 0.1 s to 0.5 s";
    Engine::StepSeconds(0.4f, 0.05f);  // 0.7 s
    EXPECT_NEAR(hand->transform()->localPosition.x, 0.96f, 1e-4f);
    EXPECT_TRUE(sprite->enabled());
    Engine::StepSeconds(0.3f, 0.05f);  // 1.0 s: past d + 0.31
    EXPECT_FALSE(sprite->enabled());
    // 2.55 - 2.5 = 0.05 s lies before the first position key, so x is back at the start value.
    Engine::StepSeconds(1.55f, 0.05f);  // 2.55 s: looped to 0.05 s
    EXPECT_TRUE(sprite->enabled());
    EXPECT_NEAR(hand->transform()->localPosition.x, 0, 1e-4f);
    EXPECT_TRUE(anim->IsPlaying("Moveto"));
}

TEST_F(AnimationTest, DefaultClipPlaysOnStartUnlessTheComponentIsDisabled) {
    auto clip = std::make_shared<AnimationClip>("LoadingMove2");
    clip->SetCurve("", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 10));
    auto* card = GameObject::Create("Card");
    auto* anim = card->AddComponent<Animation>();
    anim->clip = clip;
    auto* still = GameObject::Create("Still");
    auto* stillAnim = still->AddComponent<Animation>();
    stillAnim->clip = clip;
    // The clip is assigned but the component is off before the first frame, so nothing starts it.
    stillAnim->SetEnabled(false);

    Engine::StepSeconds(0.5f, 0.05f);
    EXPECT_TRUE(anim->IsPlaying("LoadingMove2"));
    // At 10 units per second the card can reach 5 by now; the bound of 4 leaves room for a frame
    // spent on starting.
    EXPECT_GT(card->transform()->localPosition.y, 4);
    EXPECT_FALSE(stillAnim->isPlaying());
    EXPECT_FLOAT_EQ(still->transform()->localPosition.y, 0);

    // Once: stops at the end and holds the last frame.
    Engine::StepSeconds(1.0f, 0.05f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(card->transform()->localPosition.y, 10);
}

TEST_F(AnimationTest, DisablingFreezesAndReplacingAClipKeepsOneByName) {
    auto* go = GameObject::Create("Icon");
    auto* anim = go->AddComponent<Animation>();
    auto a = std::make_shared<AnimationClip>("Moveto");
    a->SetCurve("", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
    anim->AddClip(a, "Moveto");
    // The second clip takes over the name, so the count stays at 1.
    anim->AddClip(Moveto({0, 0}, {1, 1}, 0.5f), "Moveto");
    EXPECT_EQ(anim->GetClipCount(), 1);
    anim->Play("Moveto");
    Engine::StepSeconds(0.3f, 0.05f);
    // Taken in mid-slide: the replacement clip is at 0.5 here and would reach 1 in the next 0.3 s
    // if it kept running.
    float x = go->transform()->localPosition.x;
    anim->SetEnabled(false);
    Engine::StepSeconds(0.3f, 0.05f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition.x, x);

    Log::SetConsoleEnabled(false);
    EXPECT_FALSE(anim->Play("Nope"));
    Log::SetConsoleEnabled(true);
}

TEST(AnimationClip, ActiveFlagCurveOnAChildAndUnknownProperty) {
    // This test does not use the engine fixture, so it resets the engine itself, before and after.
    Engine::ResetForTests();
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Glow", root);
    AnimationClip clip("Blink");
    clip.SetCurve("Glow", "m_IsActive", AnimationCurve({Keyframe(0, 1), Keyframe(0.5f, 1), Keyframe(0.51f, 0), Keyframe(1, 0)}));
    Log::SetConsoleEnabled(false);
    // An unknown property is refused and adds no binding, which is why the count below is still 1.
    clip.SetCurve("Glow", "m_Colour", AnimationCurve::Linear(0, 0, 1, 1));
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(clip.bindings().size(), 1u);
    clip.SampleAnimation(*root, 0.8f);
    EXPECT_FALSE(child->activeSelf());
    clip.SampleAnimation(*root, 0.2f);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FLOAT_EQ(clip.length(), 1);
    // Loop keeps the remainder, 2.5 - 2 = 0.5; PingPong runs back from the end, 1 - 0.25 = 0.75;
    // Once stops at the length.
    EXPECT_FLOAT_EQ(clip.WrapTime(2.5f, WrapMode::Loop), 0.5f);
    EXPECT_FLOAT_EQ(clip.WrapTime(1.25f, WrapMode::PingPong), 0.75f);
    EXPECT_FLOAT_EQ(clip.WrapTime(3, WrapMode::Once), 1);
    Engine::ResetForTests();
}

}  // namespace
