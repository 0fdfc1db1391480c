/*
 * Drives animator state machines, first alone through Update and then inside an Animator component
 * on the virtual clock. A controller describes states, parameters and transitions; the machine
 * built from it keeps the current state, the time spent in it and the parameter values. The tests
 * cover moves at the end of a state, moves gated by parameters, direct jumps by name, and the
 * restart when an object is shown again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorStateMachine.h"
#include "platform/core/EngineFixture.h"
#include "platform/sys/Log.h"

namespace {

// A popup's animator: "Open" plays when the copy is shown, "Close" on request.
std::shared_ptr<AnimatorController> PopupController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Popup";
    // Open is added first and is the state a new machine starts in. States given a length instead
    // of a clip only keep time.
    c->AddState("Open", 0.4f);
    c->AddState("Idle", 1.0f, true);
    c->AddState("Close", 0.3f);
    c->AddTransition("Open", "Idle");  // at the end of Open
    return c;
}

TEST(AnimatorStateMachine, StartsInTheDefaultStateAndMovesOnAtExitTime) {
    AnimatorStateMachine m(PopupController());
    EXPECT_TRUE(m.GetCurrentAnimatorStateInfo().IsName("Open"));
    m.Update(0.2f);
    EXPECT_NEAR(m.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-5f);
    // 0.2 + 0.3 = 0.5 s against a length of 0.4 s.
    m.Update(0.3f);  // 0.1 s past the end of Open
    AnimatorStateInfo info = m.GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_NEAR(m.stateTime(), 0.1f, 1e-5f) << "the overshoot carries into the next state";
    EXPECT_FLOAT_EQ(info.length, 1.0f);
}

TEST(AnimatorStateMachine, PlayByNameAndUnknownNamesChangeNothing) {
    AnimatorStateMachine m(PopupController());
    m.Update(0.1f);
    m.Play("Close");
    EXPECT_TRUE(m.GetCurrentAnimatorStateInfo().IsName("Close"));
    EXPECT_FLOAT_EQ(m.stateTime(), 0);
    Log::SetConsoleEnabled(false);
    m.Play("Closed");
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(m.GetCurrentAnimatorStateInfo().IsName("Close"));
    // Normalized time is not capped for a finished state: 5 / 0.3 is about 16.7, so a value above
    // 1 tells that Close has played through.
    m.Update(5);
    EXPECT_TRUE(m.GetCurrentAnimatorStateInfo().IsName("Close")) << "no transition out: it holds";
    EXPECT_GT(m.GetCurrentAnimatorStateInfo().normalizedTime, 1);
}

TEST(AnimatorStateMachine, TriggersAreSpentAndBoolsAndIntsGateTransitions) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", 1, true);
    c->AddState("Jump", 0.5f);
    c->AddState("Fast", 0.5f);
    c->AddParameter("jump", AnimatorParameterType::Trigger);
    c->AddParameter("fast", AnimatorParameterType::Bool);
    c->AddParameter("level", AnimatorParameterType::Int, 1);
    // Passing false lets the transition fire without waiting for the end of Idle, which is 1 s
    // long; the 0.01 s updates below are enough. The conditions are added through the returned
    // reference before the next AddTransition call.
    auto& toJump = c->AddTransition("Idle", "Jump", false);
    toJump.conditions.push_back({AnimatorCondition::Mode::If, "jump", 0});
    auto& toFast = c->AddTransition("Idle", "Fast", false);
    toFast.conditions.push_back({AnimatorCondition::Mode::If, "fast", 0});
    // Both conditions must hold, so setting the bool alone does not leave Idle while level is 1.
    toFast.conditions.push_back({AnimatorCondition::Mode::Greater, "level", 2});
    c->AddTransition("Jump", "Idle");
    c->AddTransition("Fast", "Idle");

    AnimatorStateMachine m(c);
    EXPECT_EQ(m.GetInteger("level"), 1) << "parameters start at their defaults";
    m.SetTrigger("jump");
    m.Update(0.01f);
    EXPECT_TRUE(m.GetCurrentAnimatorStateInfo().IsName("Jump"));
    EXPECT_FALSE(m.GetBool("jump")) << "the transition used the trigger up";
    // 0.6 s passes the end of the 0.5 s jump, and the transition without conditions leads back to
    // Idle. With the trigger spent, Idle does not jump again.
    m.Update(0.6f);
    EXPECT_TRUE(m.GetCurrentAnimatorStateInfo().IsName("Idle"));

    m.SetBool("fast", true);
    m.Update(0.01f);
    EXPECT_TRUE(m.GetCurrentAnimatorStateInfo().IsName("Idle")) << "level 1 is not above 2";
    m.SetInteger("level", 3);
    m.Update(0.01f);
    EXPECT_TRUE(m.GetCurrentAnimatorStateInfo().IsName("Fast"));
    EXPECT_TRUE(m.GetBool("fast")) << "bools are not spent";

    Log::SetConsoleEnabled(false);
    m.SetBool("jump", true);  // wrong type: refused
    Log::SetConsoleEnabled(true);
    EXPECT_FALSE(m.GetBool("jump"));
}

class AnimatorComponentTest : public EngineFixture {};

TEST_F(AnimatorComponentTest, CopyOfATemplateOpensFromTheStartAndSamplesItsClip) {
    auto clip = std::make_shared<AnimationClip>("PopupOpen");
    clip->SetCurve("", "localScale.x", AnimationCurve::Linear(0, 0, 0.4f, 1));
    auto c = std::make_shared<AnimatorController>();
    // This state takes its length from the clip, 0.4 s, and writes the clip's pose to the object.
    c->AddState("Open", clip);
    c->AddState("Close", 0.3f);

    auto* popup = GameObject::Create("WinPopup");
    auto* anim = popup->AddComponent<Animator>(c);
    Engine::StepSeconds(0.2f, 0.05f);
    // 0.2 s of 0.4 s is half way from scale 0 to 1.
    EXPECT_NEAR(popup->transform()->localScale.x, 0.5f, 1e-3f);
    Engine::StepSeconds(1.0f, 0.05f);
    // Open has no transition out, so its clip holds the last pose.
    EXPECT_FLOAT_EQ(popup->transform()->localScale.x, 1);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Open"));

    anim->Play("Close");
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Close"));
    EXPECT_FALSE(anim->GetCurrentAnimatorStateInfo(1).IsName("Close")) << "there is only layer 0";

    // Shown again: back to the start state.
    popup->SetActive(false);
    popup->SetActive(true);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    // No frame has been stepped since the object was reactivated, so activation itself has to
    // apply the first pose; otherwise the popup would keep its old scale of 1.
    EXPECT_FLOAT_EQ(popup->transform()->localScale.x, 0);
}

}  // namespace
