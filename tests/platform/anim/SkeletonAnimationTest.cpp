/*
 * Checks the playback of named skeleton animations, first on a bare AnimationState and then
 * through the components that own one. The state keeps a current entry and a queue for each track;
 * SetAnimation replaces both, AddAnimation appends, and Update moves time on and raises the
 * callbacks. The component tests let engine frames do the updating and check that disabling stops
 * it and that a canvas graphic completes only once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/EngineFixture.h"
#include "platform/sys/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SkeletonGraphic.h"

namespace {

// The tests' arithmetic rests on these lengths, so changing one shifts the expected track times
// and completions.
std::shared_ptr<SkeletonData> Stars() {
    auto d = std::make_shared<SkeletonData>();
    d->AddAnimation("star3", 1.0f);
    d->AddAnimation("star3_glass", 0.5f);
    d->AddAnimation("show", 0.75f);
    d->AddAnimation("stand", 2.0f);
    return d;
}

// The Complete handler sits on the state, so it hears every entry, including queued ones that the
// test never gets hold of. GoogleTest builds a new fixture for each test, so the tracks and the
// list start empty.
class SkeletonStateTest : public ::testing::Test {
protected:
    AnimationState state{Stars()};
    std::vector<std::string> completed;
    void SetUp() override {
        state.Complete = [this](TrackEntry& e) { completed.push_back(e.animationName); };
    }
    // An empty track has no current entry and gives "".
    std::string Current() const {
        auto e = state.GetCurrent(0);
        return e ? e->animationName : "";
    }
};

TEST_F(SkeletonStateTest, SetPlaysAtOnceAndHoldsItsLastFrame) {
    auto e = state.SetAnimation(0, "star3", false);
    ASSERT_TRUE(e);
    EXPECT_FLOAT_EQ(e->duration, 1.0f);
    state.Update(0.6f);
    EXPECT_TRUE(completed.empty());
    // 0.6 + 0.6 = 1.2 s passes the 1 s length. The entry stays current afterwards, as nothing is
    // queued to replace it.
    state.Update(0.6f);
    EXPECT_EQ(completed, (std::vector<std::string>{"star3"}));
    state.Update(5);
    EXPECT_EQ(completed.size(), 1u) << "a non-looping animation completes once";
    EXPECT_EQ(Current(), "star3");
    EXPECT_TRUE(e->IsComplete());
}

TEST_F(SkeletonStateTest, QueuedLoopStartsWhenThePreviousEnds) {
    state.SetAnimation(0, "star3", false);
    // A delay of 0 behind another entry means starting at that entry's end, not at once.
    state.AddAnimation(0, "star3_glass", true, 0);
    state.Update(0.9f);
    EXPECT_EQ(Current(), "star3");
    state.Update(0.2f);  // 1.1 s: the glass loop has run 0.1 s
    EXPECT_EQ(Current(), "star3_glass");
    EXPECT_NEAR(state.GetCurrent(0)->trackTime, 0.1f, 1e-4f);
    state.Update(1.0f);  // 1.1 s into the loop: two passes done
    // 1.1 s over a 0.5 s loop is two full passes and 0.1 s. Complete is raised for each pass,
    // hence the name twice in the list.
    EXPECT_EQ(state.GetCurrent(0)->completedLoops(), 2);
    EXPECT_EQ(completed, (std::vector<std::string>{"star3", "star3_glass", "star3_glass"}));
}

TEST_F(SkeletonStateTest, ShowThenStandAsTheMapPlaysIt) {
    state.SetAnimation(0, "show", false);
    state.AddAnimation(0, "stand", true, 0);
    state.Update(0.5f);
    EXPECT_EQ(Current(), "show");
    // 1.0 s in all is past the 0.75 s of show, so the queued stand has taken over.
    state.Update(0.5f);
    EXPECT_EQ(Current(), "stand");
    EXPECT_TRUE(state.GetCurrent(0)->loop);
}

TEST_F(SkeletonStateTest, SetReplacesTheQueueAndEndsTheOldEntry) {
    bool ended = false;
    auto first = state.SetAnimation(0, "show", false);
    // End is set on this one entry. Replacing the entry raises it inside SetAnimation, before any
    // Update.
    first->End = [&](TrackEntry&) { ended = true; };
    state.AddAnimation(0, "stand", true, 0);
    state.SetAnimation(0, "star3", false);
    EXPECT_TRUE(ended);
    state.Update(3);
    EXPECT_EQ(Current(), "star3") << "the queued stand was dropped";
}

TEST_F(SkeletonStateTest, DelayOnAnEmptyTrackAndSeparateTracks) {
    // With nothing ahead of it on the track, the entry waits out its delay from now: after 0.6 s
    // it has run 0.6 - 0.5 = 0.1 s.
    state.AddAnimation(1, "stand", false, 0.5f);
    state.Update(0.4f);
    EXPECT_FALSE(state.GetCurrent(1));
    state.Update(0.2f);
    ASSERT_TRUE(state.GetCurrent(1));
    EXPECT_NEAR(state.GetCurrent(1)->trackTime, 0.1f, 1e-4f);
    EXPECT_FALSE(state.GetCurrent(0)) << "track 0 untouched";
}

TEST_F(SkeletonStateTest, UnknownNameLogsAndPlaysNothing) {
    Log::SetConsoleEnabled(false);
    std::vector<std::string> lines;
    // The sink writes to a local list by reference, so it has to be removed before the test
    // returns.
    int sink = Log::AddSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    // Both calls return a null entry and log one line each, and the track stays empty.
    EXPECT_FALSE(state.SetAnimation(0, "combo9", false));
    EXPECT_FALSE(state.AddAnimation(0, "combo9", false, 0));
    Log::RemoveSink(sink);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(Current(), "");
}

class SkeletonComponentTest : public EngineFixture {};

TEST_F(SkeletonComponentTest, AdvancesOnTheVirtualClockAndStopsWhenDisabled) {
    auto* go = GameObject::Create("Stars");
    auto* sk = go->AddComponent<SkeletonAnimation>();
    sk->skeletonData = Stars();
    sk->startingAnimation = "stand";
    sk->startingLoop = true;
    Engine::StepFrames(1, 0.1f);
    EXPECT_EQ(sk->CurrentAnimationName(), "stand");
    Engine::StepSeconds(1.0f, 0.1f);
    float t = sk->state().GetCurrent(0)->trackTime;
    EXPECT_NEAR(t, 1.1f, 1e-3f) << "started in the first frame, then eleven frames of 0.1 s";
    sk->SetEnabled(false);
    Engine::StepSeconds(1.0f, 0.1f);
    // The state object outlives the disabling, so its time can still be read, and it has not
    // moved.
    EXPECT_FLOAT_EQ(sk->state().GetCurrent(0)->trackTime, t);
}

TEST_F(SkeletonComponentTest, CanvasGraphicPlaysAComboOnceAndHearsItComplete) {
    auto data = std::make_shared<SkeletonData>();
    data->AddAnimation("combo1", 0.8f);
    auto* canvas = GameObject::Create("CanvasUITop");
    canvas->AddComponent<Canvas>();
    auto* go = GameObject::Create("Combo", canvas);
    go->AddComponent<RectTransform>();
    auto* graphic = go->AddComponent<SkeletonGraphic>();
    graphic->skeletonData = data;
    Engine::StepFrames(1);
    int completed = 0;
    auto entry = graphic->state().SetAnimation(0, "combo1", false);
    ASSERT_TRUE(entry);
    // This handler hangs on the single entry, so it counts this play alone.
    entry->Complete = [&](TrackEntry&) { ++completed; };
    Engine::StepSeconds(0.7f, 0.1f);
    EXPECT_EQ(completed, 0);
    // 0.7 s was short of the 0.8 s length and 0.9 s is past it. The 2 s that follow must not
    // complete it again.
    Engine::StepSeconds(0.2f, 0.1f);
    EXPECT_EQ(completed, 1);
    Engine::StepSeconds(2, 0.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(graphic->CurrentAnimationName(), "combo1");
}

}  // namespace
