/*
 * Advances the game frame by frame and holds the engine-wide options, hooks, quit flag and pause
 * flag. Frame moves the clocks first and then runs its stages in a fixed order, calling each
 * phase's hooks at set points between them. Time is counted in whole ticks, and game time is cut
 * into fixed steps through an accumulator. Run repeats Frame at a steady rate until told to end,
 * while the Step functions drive it without waiting.
 */
#include "platform/core/Engine.h"

#include <array>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/InvokeScheduler.h"
#include "platform/core/Physics2D.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/core/World.h"

namespace {

struct Hook {
    Engine::HookId id;
    std::function<void()> fn;
};

struct State {
    EngineOptions options;
    // One list per phase, indexed by the enum value; Phase::Count only gives the size, which is
    // why AddHook refuses it.
    std::array<std::vector<Hook>, static_cast<size_t>(Phase::Count)> hooks;
    // Ids count up from 1, which leaves 0 free to mean that no hook was added.
    Engine::HookId lastHook = 0;
    bool quit = false;
    bool appPaused = false;
};

State& S() {
    static State s;
    return s;
}

void RunHooks(Phase phase) {
    auto& list = S().hooks[static_cast<size_t>(phase)];
    // Index loop: a hook may add or remove hooks.
    for (size_t i = 0; i < list.size(); ++i) {
        // Called through a copy, because a hook that changes the list can move or destroy the
        // entry it was started from.
        auto fn = list[i].fn;
        if (fn) fn();
    }
}

// Gathers the components first and calls them afterwards, so a callback that creates or destroys
// objects does not disturb the walk. References that have become empty by then are skipped.
void ForEveryComponent(const std::function<void(Component*)>& fn) {
    std::vector<Ref<Component>> all;
    // Roots and children are pushed in reverse, so the stack pops them in list order and parents
    // come before their children.
    std::vector<GameObject*> stack(World::Get().roots.rbegin(), World::Get().roots.rend());
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        for (Component* c : go->components()) all.emplace_back(c);
        for (auto it = go->children().rbegin(); it != go->children().rend(); ++it) stack.push_back(*it);
    }
    for (auto& ref : all)
        if (Component* c = ref.get()) fn(c);
}

}  // namespace

// Stands outside the unnamed namespace because Component names the global FrameRunner as a friend,
// which opens the private lifecycle flags to it.
struct FrameRunner {
    static void Updates(std::vector<Component*>& list, int which) {
        // The count is fixed up front, so components appended by a callback wait for the next
        // pass. Indexing survives a reallocation, but callbacks must not shorten the list.
        size_t count = list.size();
        bool drop = false;
        for (size_t i = 0; i < count; ++i) {
            Component* c = list[i];
            if (c->destroyed_ || !c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy()) continue;
            switch (which) {
                case 0:
                    c->Update();
                    drop |= !c->wantsUpdate_;
                    break;
                case 1:
                    c->FixedUpdate();
                    drop |= !c->wantsFixedUpdate_;
                    break;
                default:
                    c->LateUpdate();
                    drop |= !c->wantsLateUpdate_;
                    break;
            }
        }
        // Components whose base callback cleared the wants flag leave the list only now, since
        // erasing inside the loop would shift the entries still to be visited.
        if (drop) {
            switch (which) {
                case 0: std::erase_if(list, [](Component* c) { return !c->wantsUpdate_; }); break;
                case 1: std::erase_if(list, [](Component* c) { return !c->wantsFixedUpdate_; }); break;
                default: std::erase_if(list, [](Component* c) { return !c->wantsLateUpdate_; }); break;
            }
        }
    }
};

// Restarts the clocks, the random sequence and the quit flag; hooks and the world are left as they
// are.
void Engine::Init(const EngineOptions& options) {
    S().options = options;
    Time::Reset(Time::ToTicks(options.fixedDeltaTime > 0 ? options.fixedDeltaTime : 0.02f));
    Random::InitState(options.seed);
    S().quit = false;
}

const EngineOptions& Engine::options() { return S().options; }

void Engine::Frame(float dt) {
    World& w = World::Get();
    // A negative dt counts as 0, so the unscaled clock cannot run backwards.
    int64_t dtTicks = std::max<int64_t>(0, Time::ToTicks(dt));
    ++Time::frameCount_;
    Time::unscaledDeltaTicks_ = dtTicks;
    Time::unscaledTimeTicks_ += dtTicks;
    // Stays 0 while paused or at scale 0, so game time stands still while unscaled time goes on.
    int64_t gameTicks = 0;
    if (!Time::paused_ && Time::timeScale_ > 0) {
        // The scaled part is kept exact across frames so a scale never drifts the clock.
        double scaled = dtTicks * static_cast<double>(Time::timeScale_) + Time::scaledRemainder_;
        // At scale 0.5, a frame of 5 ticks makes 2.5: 2 ticks are used and 0.5 is kept. The next
        // such frame makes 3.0 and uses 3.
        gameTicks = static_cast<int64_t>(scaled);
        Time::scaledRemainder_ = scaled - gameTicks;
    }
    Time::deltaTicks_ = gameTicks;
    Time::timeTicks_ += gameTicks;
    // Last frame's edges stay readable until here, so the fixed steps below never see them twice.
    Input::EndFrame();
    RunHooks(Phase::BeforeFrame);

    // 1. scene load
    SceneManager::ApplyPendingLoad();
    RunHooks(Phase::SceneLoad);

    // 2. start
    w.RunStarts();
    RunHooks(Phase::Start);

    // 3. fixed steps
    Time::accumulatorTicks_ += gameTicks;
    int steps = 0;
    int maxSteps = std::max(1, S().options.maxFixedStepsPerFrame);
    // With a step of 20 ticks and 50 in the accumulator, two steps run and 10 ticks wait for a
    // later frame, if the cap allows two.
    while (Time::fixedDeltaTicks_ > 0 && Time::accumulatorTicks_ >= Time::fixedDeltaTicks_) {
        if (steps == maxSteps) {
            // With a cap of 5, a step of 20 and 130 ticks waiting, five steps leave 30; the
            // remainder keeps 10 and one whole step is lost.
            Time::accumulatorTicks_ %= Time::fixedDeltaTicks_;  // drop what a long frame cannot catch up
            break;
        }
        Time::accumulatorTicks_ -= Time::fixedDeltaTicks_;
        Time::fixedTimeTicks_ += Time::fixedDeltaTicks_;
        ++Time::fixedStepCount_;
        ++steps;
        Time::inFixedStep_ = true;
        Input::BeginFixedStep();
        // Updates passes over components that have not started, so pending starts must run first
        // for them to join this step.
        w.RunStarts();
        FrameRunner::Updates(w.fixedUpdaters, 1);
        RoutineScheduler::ResumeFixedStep();
        Physics2D::RunTriggers();
        RunHooks(Phase::FixedStep);
        Input::EndFixedStep();
        Time::inFixedStep_ = false;
    }

    // 4. input
    RunHooks(Phase::Input);
    Input::Sample();

    // 5. update and routines
    RunHooks(Phase::BeforeUpdate);
    w.RunStarts();
    FrameRunner::Updates(w.updaters, 0);
    InvokeScheduler::RunDue();
    RoutineScheduler::ResumeNextFrame();
    RoutineScheduler::ResumeSeconds();
    RoutineScheduler::ResumeUntil();
    RoutineScheduler::ResumeAwaited();
    RunHooks(Phase::AfterUpdate);

    // 6. tweens and animators
    Tween::Advance();
    RunHooks(Phase::Animate);

    // 7. late update
    FrameRunner::Updates(w.lateUpdaters, 2);
    RunHooks(Phase::AfterLateUpdate);

    // 8. destruction
    w.DueDelayedDestroys();
    w.ProcessDestroys();
    if (w.listsNeedPurge) w.PurgeLists();
    RunHooks(Phase::AfterDestroy);

    // 9. draw
    RunHooks(Phase::Draw);

    // 10. end of frame
    RoutineScheduler::ResumeEndOfFrame();
    RunHooks(Phase::EndOfFrame);
}

int64_t Engine::Run(int64_t maxFrames, const std::function<bool()>& stop) {
    using Clock = std::chrono::steady_clock;
    // Drops a quit request made before the run, which would otherwise end it at once.
    S().quit = false;
    float rate = S().options.frameRate > 0 ? S().options.frameRate : 60.f;
    // Each frame advances by this same dt, however long it really took; at the fallback rate of 60
    // that is 1/60 second.
    float dt = 1.f / rate;
    auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    auto next = Clock::now();
    int64_t frames = 0;
    // The conditions are checked before each frame, so a run may have no frames at all. A
    // maxFrames of 0 or less sets no limit.
    while (!S().quit && (maxFrames <= 0 || frames < maxFrames) && !(stop && stop())) {
        Frame(dt);
        ++frames;
        if (!S().options.fast) {
            next += step;
            auto now = Clock::now();
            // A small lag is made up by running frames without sleeping. Beyond 15 steps, about
            // 250 ms at 60 frames a second, the schedule restarts from now.
            if (now < next)
                std::this_thread::sleep_until(next);
            else if (now - next > step * 15)
                next = now;  // far behind (a debugger, a stall): do not rush to catch up
        }
    }
    SendApplicationQuit();
    return frames;
}

void Engine::RequestQuit() { S().quit = true; }
bool Engine::quitRequested() { return S().quit; }

void Engine::SetApplicationPaused(bool paused) {
    // Setting the current state again sends nothing, so components hear only of real changes.
    if (S().appPaused == paused) return;
    S().appPaused = paused;
    ForEveryComponent([paused](Component* c) { c->OnApplicationPause(paused); });
}

bool Engine::applicationPaused() { return S().appPaused; }

void Engine::SendApplicationQuit() {
    ForEveryComponent([](Component* c) { c->OnApplicationQuit(); });
}

Engine::HookId Engine::AddHook(Phase phase, std::function<void()> fn) {
    if (phase == Phase::Count) return 0;
    HookId id = ++S().lastHook;
    S().hooks[static_cast<size_t>(phase)].push_back({id, std::move(fn)});
    return id;
}

void Engine::RemoveHook(HookId id) {
    // Ids are unique across phases, so the id alone is enough to find the hook.
    for (auto& list : S().hooks)
        std::erase_if(list, [id](const Hook& h) { return h.id == id; });
}

void Engine::Shutdown() {
    // The world goes first: callbacks run during its teardown may still add tweens or delayed
    // calls, which the clears below then remove.
    World::Get().Clear();
    Tween::Clear();
    InvokeScheduler::Clear();
    Physics2D::Reset();
    Templates::Reset();
}

void Engine::ResetForTests(const EngineOptions& options) {
    World::Get().Clear();
    Tween::Clear();
    InvokeScheduler::Clear();
    Physics2D::Reset();
    SceneManager::Reset();
    Templates::Reset();
    EventBase::ClearAll();
    Input::Reset();
    for (auto& list : S().hooks) list.clear();
    S().appPaused = false;
    // Scale and pause are put back here because Init, through Time::Reset, does not touch them.
    Time::SetTimeScale(1);
    Time::SetPaused(false);
    Init(options);
}

void Engine::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Frame(dt);
}

void Engine::StepSeconds(float seconds, float dt) {
    // The end is set in unscaled time, so pausing or scaling the game does not lengthen the wait.
    // dt must come to at least one tick, or the clock never gets there.
    int64_t end = Time::unscaledTimeTicks() + Time::ToTicks(seconds);
    while (Time::unscaledTimeTicks() < end) Frame(dt);
}

bool Engine::StepUntil(const std::function<bool()>& done, float maxSeconds, float dt) {
    int64_t end = Time::unscaledTimeTicks() + Time::ToTicks(maxSeconds);
    // The condition is tested before the limit, so one met by the last frame still counts. A
    // maxSeconds of 0 tests it once and runs no frame.
    while (!done()) {
        if (Time::unscaledTimeTicks() >= end) return false;
        Frame(dt);
    }
    return true;
}

void Time::Reset(int64_t fixedDeltaTicks) {
    deltaTicks_ = unscaledDeltaTicks_ = timeTicks_ = unscaledTimeTicks_ = 0;
    fixedDeltaTicks_ = fixedDeltaTicks;
    fixedTimeTicks_ = accumulatorTicks_ = frameCount_ = fixedStepCount_ = 0;
    // The leftover fraction is dropped along with the accumulator, so nothing from before the
    // reset leaks into the first frame.
    scaledRemainder_ = 0;
    inFixedStep_ = false;
}
