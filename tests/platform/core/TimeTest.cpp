/*
 * Checks the engine's clock, delayed calls, random streams, events and the order of phases within
 * a frame. Time moves only when a test steps frames, at 1/60 s each unless Frame is given a
 * length, so frame and step counts can be compared exactly. A counter component records the fixed
 * steps, and the callbacks of delayed calls write to its list. The event and hook tests use no
 * fixture and call the reset themselves where they need it.
 */
#include <string>
#include <vector>

#include "platform/core/EngineFixture.h"
#include "platform/core/Event.h"
#include "platform/core/Random.h"
#include "platform/sys/Log.h"

namespace {

class Counter : public Component {
public:
    int fixedSteps = 0;
    std::vector<float> fixedDeltas;
    std::vector<std::string> fired;
    void FixedUpdate() override {
        // Also notes the delta time seen inside the step, which there is the fixed step and not
        // the frame's length.
        ++fixedSteps;
        fixedDeltas.push_back(Time::deltaTime());
    }
};

class TimeTest : public EngineFixture {
protected:
    Counter* counter = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        counter = GameObject::Create("Counter")->AddComponent<Counter>();
    }
};

TEST_F(TimeTest, FixedStepAccumulator) {
    // Two frames of 0.05 s: the first runs 2 steps and keeps 0.01, the second has 0.06 and runs 3,
    // so 5 in all. For 1.0 then 0.02, the long frame runs 10 steps and drops the remainder, so the
    // short one adds just 1.
    struct Case {
        std::vector<float> frames;
        int steps;
    };
    // 0.02 s steps; leftovers carry over; a long frame is capped at 10 steps and drops the rest.
    const Case cases[] = {
        {{0.01f}, 0},
        {{0.01f, 0.01f}, 1},
        {{0.05f}, 2},
        {{0.05f, 0.05f}, 5},
        {{1.f / 60, 1.f / 60, 1.f / 60}, 2},
        {{1.0f}, 10},
        {{1.0f, 0.02f}, 11},
    };
    for (const Case& c : cases) {
        // Starts each case with nothing carried over from the last. It also takes away the
        // fixture's counter, so the case makes its own and leaves that pointer alone.
        Engine::ResetForTests();
        auto* k = GameObject::Create("K")->AddComponent<Counter>();
        for (float dt : c.frames) Engine::Frame(dt);
        EXPECT_EQ(k->fixedSteps, c.steps) << c.frames.size() << " frames from " << c.frames[0];
    }
}

TEST_F(TimeTest, ClockIsVirtualAndDeterministic) {
    Engine::StepFrames(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-3);
    EXPECT_NEAR(Time::deltaTime(), 1.f / 60, 1e-6);
    ASSERT_FALSE(counter->fixedDeltas.empty());
    EXPECT_FLOAT_EQ(counter->fixedDeltas.front(), 0.02f) << "deltaTime reads the fixed step inside it";
    // Sixty frames make one second, and 1 / 0.02 is 50 steps.
    EXPECT_EQ(counter->fixedSteps, 50);
}

TEST_F(TimeTest, PauseStopsGameTimeAndFixedStepsButNotUnscaledTime) {
    Time::SetPaused(true);
    Engine::StepFrames(30);
    EXPECT_EQ(Time::time(), 0.f);
    EXPECT_EQ(Time::deltaTime(), 0.f);
    EXPECT_EQ(counter->fixedSteps, 0);
    // 30 frames at 1/60 s are half a second of unscaled time, while game time stands at exactly 0.
    EXPECT_NEAR(Time::unscaledTime(), 0.5f, 1e-3);
    Time::SetPaused(false);
    Time::SetTimeScale(2);
    Engine::StepFrames(30);
    // The half second of frames counts double at scale 2; nothing from the pause is made up
    // afterwards.
    EXPECT_NEAR(Time::time(), 1.0f, 1e-3);
    EXPECT_EQ(counter->fixedSteps, 50) << "one second of game time at scale 2";
}

TEST_F(TimeTest, InvokeFiresOnceAfterItsDelayAndRepeatingUntilCancelled) {
    counter->Invoke("ShowHint", [this] { counter->fired.push_back("hint@" + std::to_string(Time::frameCount())); }, 0.1f);
    counter->InvokeRepeating("Tick", [this] { counter->fired.push_back("tick@" + std::to_string(Time::frameCount())); },
                             0.05f, 0.05f);
    EXPECT_TRUE(counter->IsInvoking("ShowHint"));
    EXPECT_FALSE(counter->IsInvoking("Other"));
    Engine::StepFrames(7);
    // At 1/60 s a frame, 0.05 s is 3 frames and 0.1 s is 6. Both calls are due in frame 6, and the
    // hint comes first. The next tick would be in frame 9, after the seven stepped here.
    EXPECT_EQ(counter->fired, (std::vector<std::string>{"tick@3", "hint@6", "tick@6"}));
    EXPECT_FALSE(counter->IsInvoking("ShowHint"));
    counter->CancelInvoke("Tick");
    EXPECT_FALSE(counter->IsInvoking());
    // Enough frames for ticks at 9, 12 and 15, had the cancel not worked.
    Engine::StepFrames(10);
    EXPECT_EQ(counter->fired.size(), 3u);
}

TEST_F(TimeTest, InvokeDiesWithItsOwner) {
    bool fired = false;
    counter->Invoke([&] { fired = true; }, 0.1f);
    Destroy(counter->gameObject());
    // Ten frames are about 0.17 s, well past the 0.1 s delay, so the call would have fired had its
    // owner lived.
    Engine::StepFrames(10);
    EXPECT_FALSE(fired);
}

TEST_F(TimeTest, RandomRangesAndStreams) {
    Random::InitState(42);
    std::vector<int> first;
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(0, 6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6) << "integer max is exclusive";
        sawMin |= v == 0;
        sawMaxMinusOne |= v == 5;
        // Only the first 20 draws are kept for comparison; the many others are there to make both
        // ends of the range turn up.
        if (i < 20) first.push_back(v);
        float f = Random::Range(-2.f, 2.f);
        ASSERT_GE(f, -2.f);
        ASSERT_LE(f, 2.f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty range gives back its lower end, for whole numbers and for floats.
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(1.f, 1.f), 1.f);

    // Same seed, same draws, whatever the cosmetic stream does in between.
    Random::InitState(42);
    std::vector<int> again;
    for (int i = 0; i < 20; ++i) {
        Random::Cosmetic().Range(0, 100);
        again.push_back(Random::Range(0, 6));
        // The result is not used, but the first run drew a float after each integer, and the
        // stream has to advance in the same way here to give the same integers.
        Random::Range(-2.f, 2.f);
    }
    EXPECT_EQ(again, first);
}

TEST(EventTest, SubscribeRaiseUnsubscribeDuringRaise) {
    static Event<int> changed;
    std::vector<std::string> log;
    // Declared ahead of the subscription because the handler captures it by reference and the
    // token is known only once += has returned.
    EventToken self = 0;
    self = changed += [&](int v) {
        log.push_back("a" + std::to_string(v));
        changed -= self;  // removes itself while raising
    };
    changed += [&](int v) {
        log.push_back("b" + std::to_string(v));
        // Each raise adds one more of these. A raise does not call handlers added while it runs,
        // so the second raise logs a single c2, from the one added in the first.
        changed += [&](int w) { log.push_back("c" + std::to_string(w)); };  // first called next raise
    };
    changed.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
    log.clear();
    changed.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b2", "c2"}));
    // The event is static and outlives the test, while its handlers refer to locals; this reset
    // also drops them before those locals go.
    Engine::ResetForTests();
    EXPECT_TRUE(changed.empty()) << "reset empties every event";
    changed.Raise(3);
    EXPECT_EQ(log.size(), 2u);
}

TEST(EventTest, CopyStartsWithTheSameHandlersAndIsIndependent) {
    Event<int> original;
    int sum = 0;
    EventToken token = original += [&](int v) { sum += v; };
    Event<int> copy = original;
    copy.Raise(1);
    EXPECT_EQ(sum, 1);
    // The token from the original is valid for the copy as well, and removing the handler there
    // leaves the original subscribed.
    copy -= token;
    original.Raise(10);
    copy.Raise(100);
    // 1 from the copy's first raise plus 10 from the original; the 100 reaches no handler.
    EXPECT_EQ(sum, 11);
}

TEST(EngineHookTest, PhasesRunInTheDocumentedOrder) {
    Engine::ResetForTests();
    std::vector<std::string> order;
    struct Recorder : Component {
        std::vector<std::string>* order = nullptr;
        void Start() override { order->push_back("start"); }
        void FixedUpdate() override { order->push_back("fixed"); }
        void Update() override { order->push_back("update"); }
        void LateUpdate() override { order->push_back("late"); }
    };
    // The list can be set after AddComponent because the recorder writes to it only once a frame
    // runs.
    GameObject::Create("R")->AddComponent<Recorder>()->order = &order;
    // The H: prefix tells hooks from component callbacks in the one list, which shows on which
    // side of a callback each hook runs.
    for (auto [phase, label] : std::vector<std::pair<Phase, std::string>>{
             {Phase::BeforeFrame, "H:frame"},  {Phase::SceneLoad, "H:scene"}, {Phase::Start, "H:start"},
             {Phase::FixedStep, "H:fixed"},    {Phase::Input, "H:input"},     {Phase::BeforeUpdate, "H:before-update"},
             {Phase::AfterUpdate, "H:after-update"}, {Phase::Animate, "H:animate"},
             {Phase::AfterLateUpdate, "H:after-late"}, {Phase::AfterDestroy, "H:destroy"}, {Phase::Draw, "H:draw"},
             {Phase::EndOfFrame, "H:end"}})
        Engine::AddHook(phase, [&order, label = label] { order.push_back(label); });
    // 0.02 s is exactly one fixed step, so "fixed" appears once.
    Engine::Frame(0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"H:frame", "H:scene", "start", "H:start", "fixed", "H:fixed", "H:input",
                                               "H:before-update", "update", "H:after-update", "H:animate", "late",
                                               "H:after-late", "H:destroy", "H:draw", "H:end"}));
    // The recorder and the hooks point at the local list, so the engine is reset before that list
    // goes out of scope.
    Engine::ResetForTests();
}

TEST(EngineHookTest, ApplicationPauseAndQuitReachEveryComponent) {
    Engine::ResetForTests();
    struct App : Component {
        std::vector<std::string> log;
        void OnApplicationPause(bool p) override { log.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { log.push_back("quit"); }
    };
    auto* a = GameObject::Create("A")->AddComponent<App>();
    Engine::SetApplicationPaused(true);
    // Pausing again while paused is not reported: two calls with true give one "pause".
    Engine::SetApplicationPaused(true);
    Engine::SetApplicationPaused(false);
    // Run returns the number of frames it ran and sends the quit callback; the component is still
    // alive afterwards, so its log can be read.
    EXPECT_EQ(Engine::Run(3), 3);
    EXPECT_EQ(a->log, (std::vector<std::string>{"pause", "resume", "quit"}));
    Engine::ResetForTests();
}

}  // namespace
