/*
 * Checks coroutines from their start to the freeing of their frames. Runner supplies small
 * routines, one for each kind of wait, and marks every step with the frame number in which it ran,
 * so a single log comparison proves both order and timing. StartCoroutine runs a routine up to its
 * first wait, and later steps happen only while the engine is stepped, at 60 frames a second with
 * StepFrames. The later tests stop, destroy, deactivate or fail routines at awkward moments and
 * use the scheduler's running count to show that nothing is left behind.
 */
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/EngineFixture.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/sys/Log.h"

namespace {

// Owner of the routines under test; its log reads "<step>@<frame>".
class Runner : public Component {
public:
    std::vector<std::string> log;
    // The frame count is 0 until the first frame runs, so steps taken inside StartCoroutine at the
    // top of a test are marked @0.
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }

    Routine Seconds(float s) {
        Mark("begin");
        co_await WaitForSeconds{s};
        Mark("end");
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Mark("f" + std::to_string(i));
            co_await NextFrame{};
        }
        // Reached one frame after the last "f" mark, since the final pass of the loop waits as
        // well.
        Mark("done");
    }
    Routine EndOfFrame() {
        Mark("before");
        co_await WaitForEndOfFrame{};
        Mark("after");
    }
    Routine Fixed(int steps) {
        for (int i = 0; i < steps; ++i) co_await WaitForFixedUpdate{};
        // The number after "fixed" is the engine's fixed step count and the one after "@" is the
        // frame, so fixed3@2 means the third step, run in frame 2.
        Mark("fixed" + std::to_string(Time::fixedStepCount()));
    }
    Routine Inner(float s) {
        Mark("inner-begin");
        co_await WaitForSeconds{s};
        Mark("inner-end");
    }
    Routine InnerNoWait() {
        Mark("inner-now");
        co_return;
    }
    Routine Outer() {
        Mark("outer-begin");
        // Awaiting a routine runs it in place as part of this one; if it ends without waiting,
        // this routine carries on in the same step.
        co_await InnerNoWait();
        Mark("outer-mid");
        co_await Inner(0.1f);
        Mark("outer-end");
    }
    // The flag is taken by value as a shared pointer, so the routine keeps it alive for as long as
    // it may be polled.
    Routine Until(std::shared_ptr<bool> flag) {
        auto isSet = [flag] { return *flag; };
        co_await WaitUntil(isSet);
        Mark("until");
    }
    Routine Throws() {
        Mark("throw");
        // The wait moves the throw into a later frame, so the exception comes up while the
        // scheduler resumes the routine and not inside StartCoroutine.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public EngineFixture {
protected:
    Runner* runner = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        Log::SetConsoleEnabled(false);
        // Created after the reset, which would otherwise take the object away. This raw pointer is
        // good only until the object is really removed, so tests that destroy it must keep a
        // handle.
        runner = GameObject::Create("Runner")->AddComponent<Runner>();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Log::SetConsoleEnabled(true);
    }
    using Lines = std::vector<std::string>;
};

TEST_F(RoutineTest, StartRunsToFirstWaitAndSecondsAreGameTime) {
    RoutineHandle h = runner->StartCoroutine(runner->Seconds(0.1f));
    EXPECT_EQ(runner->log, (Lines{"begin@0"}));
    EXPECT_TRUE(h.running());
    // 0.1 s at 60 fps: frame 6 is the first with time >= 0.1.
    Engine::StepFrames(5);
    EXPECT_EQ(runner->log.size(), 1u);
    Engine::StepFrames(1);
    EXPECT_EQ(runner->log, (Lines{"begin@0", "end@6"}));
    EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, TimeScaleAndPauseStretchSeconds) {
    Time::SetTimeScale(0.5f);
    runner->StartCoroutine(runner->Seconds(0.1f));
    // At half speed each frame adds 1/120 s of game time, so 0.1 s takes 12 frames instead of 6.
    Engine::StepFrames(11);
    EXPECT_EQ(runner->log.size(), 1u);
    Engine::StepFrames(1);
    EXPECT_EQ(runner->log.back(), "end@12");

    Time::SetTimeScale(1);
    Time::SetPaused(true);
    runner->StartCoroutine(runner->Seconds(0.05f));
    Engine::StepFrames(30);
    EXPECT_EQ(runner->log.back(), "begin@12") << "no game time passes while paused";
    Time::SetPaused(false);
    Engine::StepFrames(3);
    // Paused frames still count, so the end comes at 12 + 30 + 3 = 45, three frames being 0.05 s
    // of game time.
    EXPECT_EQ(runner->log.back(), "end@45");
}

TEST_F(RoutineTest, RealtimeSecondsRunOnWhilePaused) {
    struct Real : Component {
        bool done = false;
        Routine Run() {
            co_await WaitForSecondsRealtime{0.1f};
            done = true;
        }
    };
    auto* r = runner->gameObject()->AddComponent<Real>();
    Time::SetPaused(true);
    r->StartCoroutine(r->Run());
    Engine::StepFrames(5);
    EXPECT_FALSE(r->done);
    // The time scale and pause do not affect this wait, but it still follows the stepped frames:
    // the sixth one completes 0.1 s.
    Engine::StepFrames(1);
    EXPECT_TRUE(r->done);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameNeverInTheSameFrame) {
    runner->StartCoroutine(runner->Frames(3));
    Engine::StepFrames(3);
    // The first mark comes from StartCoroutine itself, before any frame; after that there is one
    // step per frame.
    EXPECT_EQ(runner->log, (Lines{"f0@0", "f1@1", "f2@2", "done@3"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterDrawOfTheSameFrame) {
    std::vector<std::string> order;
    Engine::AddHook(Phase::Draw, [&] { order.push_back("draw"); });
    Engine::AddHook(Phase::EndOfFrame, [&] { order.push_back("end-hook"); });
    struct Starter : Component {
        Runner* r = nullptr;
        std::vector<std::string>* order = nullptr;
        bool once = false;
        void Update() override {
            if (once) return;
            once = true;
            // Started from Update, so the wait begins before Draw in the same frame and can be met
            // at the end of that frame.
            r->StartCoroutine(Awaiter(r, order));
        }
        // A static routine keeps copies of its pointer arguments; the vector they lead to must
        // outlive the wait.
        static Routine Awaiter(Runner* r, std::vector<std::string>* order) {
            co_await WaitForEndOfFrame{};
            order->push_back("routine");
        }
    };
    auto* s = runner->gameObject()->AddComponent<Starter>();
    s->r = runner;
    s->order = &order;
    Engine::StepFrames(1);
    // Waiting routines resume after the draw hooks but ahead of the end-of-frame hooks.
    EXPECT_EQ(order, (Lines{"draw", "routine", "end-hook"}));
}

TEST_F(RoutineTest, FixedUpdateWaitsCountFixedSteps) {
    runner->StartCoroutine(runner->Fixed(3));
    // 0.05 s per frame: 2 steps, then 3 more (accumulator 0.01 carried).
    Engine::Frame(0.05f);
    EXPECT_TRUE(runner->log.empty());
    Engine::Frame(0.05f);
    // The first frame uses up two of the three waits, and the third is met by the first fixed step
    // of frame 2.
    EXPECT_EQ(runner->log, (Lines{"fixed3@2"}));
}

TEST_F(RoutineTest, NestedRoutinesRunInnerAtOnceAndResumeOuterWhenInnerEnds) {
    runner->StartCoroutine(runner->Outer());
    EXPECT_EQ(runner->log, (Lines{"outer-begin@0", "inner-now@0", "outer-mid@0", "inner-begin@0"}));
    // The inner wait of 0.1 s ends in frame 6, and the outer routine must continue in that same
    // frame and not one later.
    Engine::StepFrames(6);
    EXPECT_EQ(runner->log, (Lines{"outer-begin@0", "inner-now@0", "outer-mid@0", "inner-begin@0", "inner-end@6",
                                  "outer-end@6"}));
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0);
}

TEST_F(RoutineTest, AwaitingAStartedRoutineWaitsForItsEnd) {
    struct Chain : Component {
        Runner* r = nullptr;
        Routine Run() {
            RoutineHandle inner = r->StartCoroutine(r->Seconds(0.1f));
            // Waits on a routine that runs on its own, unlike awaiting a routine directly, which
            // makes it part of this one.
            co_await inner;
            r->Mark("after-inner");
            RoutineHandle stopped = r->StartCoroutine(r->Seconds(10));
            r->StopCoroutine(stopped);
            co_await stopped;  // already over: no wait
            r->Mark("after-stopped");
        }
    };
    auto* c = runner->gameObject()->AddComponent<Chain>();
    c->r = runner;
    c->StartCoroutine(c->Run());
    Engine::StepFrames(6);
    // The stopped routine logs its begin, since starting runs it to the first wait, but never an
    // end.
    EXPECT_EQ(runner->log, (Lines{"begin@0", "end@6", "after-inner@6", "begin@6", "after-stopped@6"}));
}

TEST_F(RoutineTest, WaitUntilPollsEachFrame) {
    auto flag = std::make_shared<bool>(false);
    runner->StartCoroutine(runner->Until(flag));
    Engine::StepFrames(4);
    EXPECT_TRUE(runner->log.empty());
    *flag = true;
    Engine::StepFrames(1);
    // Four frames passed with the flag unset, so the fifth is the first poll that finds it true.
    EXPECT_EQ(runner->log, (Lines{"until@5"}));
}

TEST_F(RoutineTest, AsyncOperationWaitResumesWhenDone) {
    // The wait needs nothing more here than a done() method reached through a shared pointer.
    struct Op {
        bool finished = false;
        bool done() const { return finished; }
    };
    auto op = std::make_shared<Op>();
    bool resumed = false;
    struct Waiter : Component {
        static Routine Wait(std::shared_ptr<Op> op, bool* resumed) {
            co_await WaitForOperation(op);
            *resumed = true;
        }
    };
    auto* w = runner->gameObject()->AddComponent<Waiter>();
    w->StartCoroutine(Waiter::Wait(op, &resumed));
    Engine::StepFrames(2);
    EXPECT_FALSE(resumed);
    op->finished = true;
    Engine::StepFrames(1);
    EXPECT_TRUE(resumed);
}

// Every way a routine stops: by handle, all of the owner, owner destroyed, object deactivated;
// no code after the wait runs and no frame leaks (the sanitizer build checks the frees).
enum class StopBy { Handle, StopAll, DestroyOwner, DestroyObject, Deactivate, DeactivateParent };
class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopBy> {};

TEST_P(RoutineStopTest, StoppedRoutineNeverResumes) {
    GameObject* parent = GameObject::Create("Parent");
    runner->gameObject()->SetParent(parent);
    // Outer is now waiting inside Inner, so stopping it has to end two nested routines, not one.
    RoutineHandle h = runner->StartCoroutine(runner->Outer());
    runner->StartCoroutine(runner->Frames(10));
    // In the destroy cases runner dangles after the next frame; the handle tells whether it may
    // still be read.
    Ref<Runner> ref(runner);
    switch (GetParam()) {
        case StopBy::Handle: runner->StopCoroutine(h); break;
        case StopBy::StopAll: runner->StopAllCoroutines(); break;
        case StopBy::DestroyOwner: Destroy(runner); break;
        case StopBy::DestroyObject: Destroy(runner->gameObject()); break;
        case StopBy::Deactivate: runner->gameObject()->SetActive(false); break;
        case StopBy::DeactivateParent: parent->SetActive(false); break;
    }
    EXPECT_FALSE(h.running());
    // Reading runner here is allowed even after a destroy, because removal waits for the end of
    // the frame.
    size_t before = runner->log.size();
    std::vector<std::string> snapshot = runner->log;
    Engine::StepFrames(20);
    if (ref) {
        // Stopping by handle ends only Outer; Frames goes on and lengthens the log, so the check
        // looks for Outer's last mark instead of comparing sizes.
        if (GetParam() == StopBy::Handle) {
            EXPECT_EQ(std::count(ref->log.begin(), ref->log.end(), "outer-end@6"), 0);
        } else {
            EXPECT_EQ(ref->log.size(), before);
        }
    }
    if (GetParam() != StopBy::Handle) {
        EXPECT_EQ(RoutineScheduler::RunningCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(All, RoutineStopTest,
                         ::testing::Values(StopBy::Handle, StopBy::StopAll, StopBy::DestroyOwner, StopBy::DestroyObject,
                                           StopBy::Deactivate, StopBy::DeactivateParent));

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
    runner->StartCoroutine(runner->Frames(2));
    runner->SetEnabled(false);
    Engine::StepFrames(2);
    // Disabling a component does not stop its routines, whereas deactivating its object does.
    EXPECT_EQ(runner->log.back(), "done@2");
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    runner->gameObject()->SetActive(false);
    RoutineHandle h = runner->StartCoroutine(runner->Frames(1));
    EXPECT_FALSE(h.running());
    // Calling Frames only builds the routine; its body had not begun, so a refused start leaves no
    // mark at all.
    EXPECT_TRUE(runner->log.empty());
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnObjectStopsAtItsNextWait) {
    struct SelfDestroyer : Component {
        int after = 0;
        Routine Run() {
            Destroy(gameObject());
            ++after;  // the rest of this step still runs, as in such engines
            co_await NextFrame{};
            ++after;
        }
    };
    auto* s = GameObject::Create("S")->AddComponent<SelfDestroyer>();
    Ref<SelfDestroyer> ref(s);
    s->StartCoroutine(s->Run());
    // The first step ran inside StartCoroutine, and s can still be read because no frame has
    // passed since the destroy.
    EXPECT_EQ(s->after, 1);
    Engine::StepFrames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0);
}

TEST_F(RoutineTest, RoutineThatStopsItselfIsFreedAfterItsStep) {
    struct SelfStopper : Component {
        int steps = 0;
        Routine Run() {
            ++steps;
            // The routine is executing while it is stopped, so its frame cannot be freed on the
            // spot; that has to wait until this step reaches its next wait.
            StopAllCoroutines();
            co_await NextFrame{};
            ++steps;
        }
    };
    auto* s = runner->gameObject()->AddComponent<SelfStopper>();
    s->StartCoroutine(s->Run());
    Engine::StepFrames(2);
    EXPECT_EQ(s->steps, 1);
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0);
}

TEST_F(RoutineTest, FailingRoutineEndsAndTheFrameGoesOn) {
    runner->StartCoroutine(runner->Throws());
    // Started after the failing routine and due in the same frame, so it shows that the exception
    // does not cut short the work that follows.
    runner->StartCoroutine(runner->Frames(2));
    Engine::StepFrames(3);
    EXPECT_EQ(runner->log.back(), "done@2");
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0);
}

TEST_F(RoutineTest, ResetFreesRunningRoutines) {
    runner->StartCoroutine(runner->Outer());
    runner->StartCoroutine(runner->Seconds(100));
    EXPECT_EQ(RoutineScheduler::RunningCount(), 3);  // outer + its inner, seconds
    // No frame runs before the count is read, so the reset itself must free the waiting routines,
    // nested ones included.
    Engine::ResetForTests();
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0);
}

}  // namespace
