/*
 * Checks where tweens end, when their callbacks fire and what stops them, by starting them on
 * scene objects and stepping the virtual clock. Creating a tween only sets it going; the frames
 * stepped afterwards move the values, so the checks sit between steps. Many tests capture local
 * counters or logs by reference in the callbacks, so those locals must outlive the stepping. The
 * last test needs no engine frames and evaluates the easing curves directly.
 */
#include <string>
#include <vector>

#include "platform/core/EngineFixture.h"
#include "platform/core/Tween.h"

namespace {

class TweenTest : public EngineFixture {
protected:
    GameObject* piece = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        piece = GameObject::Create("Piece");
    }
    // Compares with a tolerance, because values built up over many frames and through parent
    // transforms carry rounding errors.
    static void ExpectNear(Vec3 a, Vec3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4);
        EXPECT_NEAR(a.y, b.y, 1e-4);
        EXPECT_NEAR(a.z, b.z, 1e-4);
    }
};

TEST_F(TweenTest, EndValuesOfEveryKind) {
    GameObject* parent = GameObject::Create("Cell");
    parent->transform()->localPosition = {1, 0, 0};
    piece->SetParent(parent, false);
    Tween::MoveTo(piece, {3, 3, 0}, 0.2f);  // world position
    GameObject* b = GameObject::Create("B");
    Tween::ScaleTo(b, {2, 2, 1}, 0.2f);
    GameObject* c = GameObject::Create("C");
    Tween::RotateTo(c, {0, 0, 90}, 0.2f, TweenOptions().WithEase(Ease::EaseOutBack));
    GameObject* d = GameObject::Create("D");
    d->transform()->localScale = {1, 1, 1};
    // A punch ends where it began, so the scale set just above is also the end value expected
    // below. The shake returns to zero rotation in the same way.
    Tween::PunchScale(d, {0.5f, 0.5f, 0}, 0.3f);
    GameObject* e = GameObject::Create("E");
    Tween::ShakeRotation(e, {0, 0, 20}, 0.3f);
    GameObject* f = GameObject::Create("F");
    Tween::MovePath(f, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, 0.4f);
    // Starts outside the tweened range of 0 to 10, so the check for a value above 0 fails if the
    // callback has not run.
    float value = -1;
    // With a null target the tween belongs to no object and reports through its callback alone.
    Tween::Value(nullptr, 0, 10, 0.2f, [&](float v) { value = v; });

    // Three frames are 0.05 s, a quarter of the 0.2 s tween, so the value must lie strictly
    // between its ends.
    Engine::StepFrames(3);
    EXPECT_GT(value, 0);
    EXPECT_LT(value, 10);
    Vec3 halfway = f->transform()->position();
    EXPECT_GT(halfway.x, 0) << "moving along the first leg";

    // Together with the frames above this makes 0.55 s, longer than the slowest tween here at 0.4
    // s.
    Engine::StepSeconds(0.5f);
    ExpectNear(piece->transform()->position(), {3, 3, 0});
    // World (3, 3, 0) minus the parent's offset (1, 0, 0) leaves local (2, 3, 0).
    ExpectNear(piece->transform()->localPosition, {2, 3, 0});
    ExpectNear(b->transform()->localScale, {2, 2, 1});
    ExpectNear(c->transform()->eulerAngles(), {0, 0, 90});
    ExpectNear(d->transform()->localScale, {1, 1, 1});
    ExpectNear(e->transform()->localEulerAngles, {0, 0, 0});
    ExpectNear(f->transform()->position(), {2, 2, 0});
    EXPECT_FLOAT_EQ(value, 10);
    // Finished tweens are removed, not kept at their end values.
    EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(TweenTest, StartCallbackRunsOnCreationCompleteAtTheEnd) {
    std::vector<std::string> log;
    Tween::MoveTo(piece, {1, 0, 0}, 0.1f,
                  TweenOptions()
                      .OnStart([&] { log.push_back("start@" + std::to_string(Time::frameCount())); })
                      .OnComplete([&] { log.push_back("complete@" + std::to_string(Time::frameCount())); }));
    // The start callback has already run inside MoveTo, before any frame, hence frame 0.
    EXPECT_EQ(log, (std::vector<std::string>{"start@0"}));
    Engine::StepFrames(10);
    // 0.1 s at 1/60 s per frame is 6 frames.
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "complete@6"}));
}

TEST_F(TweenTest, DelayedStartCallbackRunsWhenTheDelayEnds) {
    std::vector<std::string> log;
    Tween::ScaleTo(piece, {2, 2, 2}, 0.1f,
                   TweenOptions().WithDelay(0.1f).OnStart(
                       [&] { log.push_back("start@" + std::to_string(Time::frameCount())); }));
    EXPECT_TRUE(log.empty());
    // The delay and the duration take about 6 frames each, so 15 frames cover both.
    Engine::StepFrames(15);
    EXPECT_EQ(log, (std::vector<std::string>{"start@6"}));
    ExpectNear(piece->transform()->localScale, {2, 2, 2});
}

TEST_F(TweenTest, StopByNameAndByTargetSkipCompletion) {
    int completed = 0;
    auto done = [&] { ++completed; };
    Tween::ShakeRotation(piece, {0, 0, 0}, 1, TweenOptions().WithEase(Ease::EaseOutBack).WithName("HintAnimation").OnComplete(done));
    Tween::MoveTo(piece, {5, 0, 0}, 1, TweenOptions().OnComplete(done));
    GameObject* other = GameObject::Create("Other");
    Tween::ShakeRotation(other, {0, 0, 0}, 0.1f, TweenOptions().WithName("HintAnimation").OnComplete(done));
    // The other object has a tween with the same name, but names are counted per object, so the
    // result is 1.
    EXPECT_EQ(Tween::CountByName(piece, "HintAnimation"), 1);

    Engine::StepFrames(2);
    Tween::StopByName(piece, "HintAnimation");
    EXPECT_EQ(Tween::CountByName(piece, "HintAnimation"), 0);
    EXPECT_EQ(Tween::Count(piece), 1) << "other tweens of the piece run on";
    // Stopping by target ends the move that StopByName left running.
    Tween::Stop(piece);
    Engine::StepSeconds(2);
    EXPECT_EQ(completed, 1) << "only the untouched tween of the other object completed";
    // A stopped tween leaves the object where it was instead of jumping to the end value 5.
    EXPECT_LT(piece->transform()->position().x, 5);
}

TEST_F(TweenTest, TweensDieSilentlyWithTheirObject) {
    int calls = 0;
    Tween::MoveTo(piece, {1, 0, 0}, 0.2f, TweenOptions().OnComplete([&] { ++calls; }));
    Tween::Value(piece, 0, 1, 0.2f, [&](float) { ++calls; });
    Engine::StepFrames(1);
    // Read after the first frame because Value may already have called back by then. What matters
    // is that the count stops growing once the object is destroyed.
    int before = calls;
    Destroy(piece);
    Engine::StepSeconds(1);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(TweenTest, RelativeMoveWithRestartLoopsFromTheSamePlace) {
    piece->transform()->localPosition = {0, 1, 0};
    int completed = 0;
    // Halfway through the 1.5 s cycle y is 1 - 0.5 = 0.5. Restart goes back to y = 1, so one cycle
    // later it is 0.5 again; carrying on from the end of the first cycle would give -0.5.
    Tween::MoveBy(piece, {0, -1, 0}, 1.5f, TweenOptions().WithLoop(LoopType::Restart).OnComplete([&] { ++completed; }));
    Engine::StepSeconds(0.75f);
    // The average speed is about 0.011 per frame, so the tolerance allows for being roughly one
    // frame off.
    EXPECT_NEAR(piece->transform()->localPosition.y, 0.5f, 0.02f);
    Engine::StepSeconds(1.5f);
    EXPECT_NEAR(piece->transform()->localPosition.y, 0.5f, 0.02f) << "one cycle later, same place";
    EXPECT_EQ(completed, 0) << "a looping tween never completes";
}

TEST_F(TweenTest, PingPongGoesThereAndBack) {
    // The duration covers one direction: 0.5 s to reach x = 1 and another 0.5 s to return to 0.
    Tween::MoveTo(piece, {1, 0, 0}, 0.5f, TweenOptions().WithLoop(LoopType::PingPong));
    Engine::StepSeconds(0.5f);
    EXPECT_NEAR(piece->transform()->position().x, 1, 0.05f);
    Engine::StepSeconds(0.5f);
    EXPECT_NEAR(piece->transform()->position().x, 0, 0.05f);
}

TEST_F(TweenTest, IgnoringTimeScaleRunsWhilePaused) {
    Time::SetPaused(true);
    // Runs on unscaled time, which keeps advancing while paused. The move below uses game time and
    // stays at its start.
    Tween::ScaleTo(piece, {3, 3, 3}, 0.2f, TweenOptions().IgnoreTimeScale());
    Tween::MoveTo(piece, {4, 0, 0}, 0.2f);
    Engine::StepSeconds(0.5f);
    EXPECT_NEAR(piece->transform()->localScale.x, 3, 1e-4);
    EXPECT_EQ(piece->transform()->position().x, 0) << "game-time tweens wait while paused";
}

TEST_F(TweenTest, CallbacksMayStartAndStopTweens) {
    int second = 0;
    Tween::MoveTo(piece, {1, 0, 0}, 0.1f, TweenOptions().OnComplete([&] {
        // Started from inside the completion of the first move, so the set of tweens changes while
        // one is finishing. The new move starts at x = 1 and takes the piece to 2.
        Tween::MoveTo(piece, {2, 0, 0}, 0.1f, TweenOptions().OnComplete([&] { ++second; }));
    }));
    Engine::StepSeconds(0.5f);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(piece->transform()->position().x, 2, 1e-4);
}

TEST(EaseTest, EndsAndShapes) {
    // Checks the two ends for all of these curves, since a tween relies on them to start and
    // finish exactly on its values. Between the ends a curve may leave the 0 to 1 range.
    for (Ease e : {Ease::Linear, Ease::EaseInQuad, Ease::EaseOutQuad, Ease::EaseInOutQuad, Ease::EaseInCubic,
                   Ease::EaseOutCubic, Ease::EaseInOutCubic, Ease::EaseInSine, Ease::EaseOutSine, Ease::EaseInOutSine,
                   Ease::EaseInExpo, Ease::EaseOutExpo, Ease::EaseInOutExpo, Ease::EaseInBack, Ease::EaseOutBack,
                   Ease::EaseInOutBack, Ease::EaseOutBounce}) {
        EXPECT_NEAR(Tween::Evaluate(e, 0), 0, 1e-4) << static_cast<int>(e);
        EXPECT_NEAR(Tween::Evaluate(e, 1), 1, 1e-4) << static_cast<int>(e);
    }
    EXPECT_FLOAT_EQ(Tween::Evaluate(Ease::Linear, 0.25f), 0.25f);
    EXPECT_GT(Tween::Evaluate(Ease::EaseOutBack, 0.7f), 1.f) << "out-back overshoots before settling";
}

}  // namespace
