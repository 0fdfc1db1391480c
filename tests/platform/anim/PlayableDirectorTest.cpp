/*
 * Plays a three-track timeline through a PlayableDirector and checks what it does to the bound
 * objects as frames are stepped. The fixture builds the timeline, binds its tracks and records
 * fired signals and stop callbacks. The tests then compare the default ending with Hold and Loop,
 * and pausing with stopping.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/anim/PlayableDirector.h"
#include "platform/core/EngineFixture.h"

namespace {

class PlayableDirectorTest : public EngineFixture {
protected:
    GameObject* top = nullptr;
    GameObject* panel = nullptr;
    PlayableDirector* director = nullptr;
    std::vector<float> signals;
    int stops = 0;

    // A scene intro: the top bar shows from 0.5 s to the end, the panel slides up over 1 s,
    // a signal at 1.5 s; 2 s long.
    void SetUp() override {
        EngineFixture::SetUp();
        top = GameObject::Create("Top");
        top->SetActive(false);
        panel = GameObject::Create("Panel");
        auto timeline = std::make_shared<TimelineAsset>();
        auto& activation = timeline->AddTrack(TimelineTrack::Kind::Activation, "Top");
        // Start 0.5 s plus length 1.5 s ends at 2 s, the latest end of any track, and so sets the
        // duration.
        activation.clips.push_back(TimelineClip{0.5f, 1.5f, nullptr});
        auto slide = std::make_shared<AnimationClip>("Slide");
        slide->SetCurve("", "localPosition.y", AnimationCurve::Linear(0, -5, 1, 0));
        auto& move = timeline->AddTrack(TimelineTrack::Kind::Animation, "Panel");
        move.clips.push_back(TimelineClip{0, 1, slide});
        auto& marks = timeline->AddTrack(TimelineTrack::Kind::Signal, "Marks");
        // The callback reads director only when the signal fires, so it can be written before
        // director is assigned below. It must not fire earlier.
        marks.signals.push_back(TimelineSignal{1.5f, [this] { signals.push_back(director->time()); }});

        director = GameObject::Create("Intro")->AddComponent<PlayableDirector>();
        director->playableAsset = timeline;
        // Bindings go by track index in the order the tracks were added: 0 is the activation
        // track, 1 the animation track. The signal track needs none.
        director->SetGenericBinding(0, top);
        director->SetGenericBinding(1, panel);
        director->stopped = [this](PlayableDirector&) { ++stops; };
    }
};

TEST_F(PlayableDirectorTest, PlaysTracksOnTheClockAndReportsTheStop) {
    EXPECT_FLOAT_EQ(director->duration(), 2);
    director->Play();
    EXPECT_EQ(director->state(), PlayState::Playing);
    EXPECT_FLOAT_EQ(panel->transform()->localPosition.y, -5) << "the first frame shows at once";
    Engine::StepSeconds(0.4f, 0.1f);
    EXPECT_FALSE(top->activeSelf());
    // -5 + 5 * 0.4 = -3.
    EXPECT_NEAR(panel->transform()->localPosition.y, -3, 1e-3f);
    Engine::StepSeconds(0.2f, 0.1f);
    EXPECT_TRUE(top->activeSelf());
    Engine::StepSeconds(1.0f, 0.1f);  // 1.6 s
    EXPECT_FLOAT_EQ(panel->transform()->localPosition.y, 0) << "holds the pose after its clip";
    EXPECT_EQ(signals.size(), 1u);
    Engine::StepSeconds(0.5f, 0.1f);  // past the end
    // There is no separate stopped state: reaching the end reads as Paused with the time back at
    // 0, and only the callback tells it from a pause.
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_FLOAT_EQ(director->time(), 0);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(signals.size(), 1u) << "each signal fires once per play";
}

TEST_F(PlayableDirectorTest, HoldKeepsTheLastFrameAndLoopStartsAgain) {
    director->extrapolationMode = DirectorWrapMode::Hold;
    director->Play();
    Engine::StepSeconds(3, 0.1f);
    EXPECT_EQ(director->state(), PlayState::Playing);
    // Held time stays at the duration, although 3 s have been stepped, and the director still
    // counts as playing.
    EXPECT_FLOAT_EQ(director->time(), 2);
    EXPECT_TRUE(top->activeSelf()) << "a clip that runs to the end stays on while held";
    EXPECT_EQ(stops, 0);

    director->Stop();
    // Hold never reports a stop by itself; the explicit call does.
    EXPECT_EQ(stops, 1);
    director->extrapolationMode = DirectorWrapMode::Loop;
    director->Play();
    Engine::StepSeconds(2.5f, 0.1f);
    EXPECT_NEAR(director->time(), 0.5f, 1e-3f);
    // One signal came from the held play and one from the first pass of the loop. The second pass
    // is only at 0.5 s, short of the mark at 1.5 s.
    EXPECT_EQ(signals.size(), 2u);
}

TEST_F(PlayableDirectorTest, PauseAndResumeKeepTheTime) {
    director->Play();
    Engine::StepSeconds(0.5f, 0.1f);
    director->Pause();
    Engine::StepSeconds(1, 0.1f);
    EXPECT_NEAR(director->time(), 0.5f, 1e-3f);
    director->Resume();
    Engine::StepSeconds(0.5f, 0.1f);
    // The paused second does not count: 0.5 + 0.5 = 1.0.
    EXPECT_NEAR(director->time(), 1.0f, 1e-3f);
    EXPECT_EQ(stops, 0);
}

}  // namespace
