// The frame loop. Engine::Frame(dt) runs one frame in this fixed order:
//
//  1. Scene load requested in an earlier frame takes effect: objects not kept are disabled and
//     destroyed, the new scene is built, then every active new object gets wake and enable, object
//     by object, in build order.                                         hook Phase::SceneLoad after
//  2. Start of every enabled component that has not started yet.        hook Phase::Start after
//  3. Fixed steps: as many 0.02 s steps as the accumulator holds (capped per frame; none while
//     paused). Each step: fixed update of every component, routines waiting for a fixed step,
//     trigger callbacks.                                                   hook Phase::FixedStep (each step)
//  4. Input: the window pumps its events in the Phase::Input hook, then pointer and key edges for
//     this frame are sampled once; a key press is also latched for exactly one fixed step.
//  5. Start of components made since phase 2, update of every component, then, in this order:
//     delayed calls, routines waiting for the next frame, for seconds, for an asynchronous
//     operation, and routines whose awaited routine has finished.  hooks Phase::BeforeUpdate, AfterUpdate
//  6. Tweens advance (start callbacks run when a tween is created, complete callbacks here);
//     animators advance in the Phase::Animate hook.
//  7. Late update.                                                        hook Phase::AfterLateUpdate
//  8. Objects and components destroyed during the frame go: disable, destroy callbacks, removal;
//     their routines and tweens die without callbacks.                 hook Phase::AfterDestroy
//  9. Draw: the Phase::Draw hook.
// 10. Routines waiting for the end of the frame resume.                  hook Phase::EndOfFrame after
//
// A destroyed object reads as empty from the moment Destroy is called. Instantiate wakes and
// enables the copy inside the call; its start comes before its first update. Deactivating an object
// stops its routines; disabling one component does not.
#pragma once

#include <cstdint>
#include <functional>

enum class Phase {
    BeforeFrame,
    SceneLoad,
    Start,
    FixedStep,
    Input,
    BeforeUpdate,
    AfterUpdate,
    Animate,
    AfterLateUpdate,
    AfterDestroy,
    Draw,
    EndOfFrame,
    Count
};

struct EngineOptions {
    bool headless = true;
    bool fast = false;  // Run: step frames as fast as possible instead of pacing real time
    uint64_t seed = 1;
    float fixedDeltaTime = 0.02f;
    int maxFixedStepsPerFrame = 10;  // a long frame drops fixed steps beyond this
    float frameRate = 60;           // frames per second of the virtual clock in Run
};

class Engine {
public:
    static void Init(const EngineOptions& options = {});
    static const EngineOptions& options();

    // One frame with dt seconds of virtual time.
    static void Frame(float dt);
    // The real loop: frames of 1 / frameRate s, paced to real time unless options().fast, until
    // RequestQuit, maxFrames (> 0) frames or stop() returns true. Sends application quit at the
    // end. Returns the number of frames run.
    static int64_t Run(int64_t maxFrames = 0, const std::function<bool()>& stop = {});
    static void RequestQuit();
    static bool quitRequested();

    // Application focus changes from the platform: OnApplicationPause(paused) to every component.
    static void SetApplicationPaused(bool paused);
    static bool applicationPaused();
    // OnApplicationQuit to every component (Run does this itself).
    static void SendApplicationQuit();
    // Frees every object, routine and tween without further callbacks; call once before exit.
    static void Shutdown();

    using HookId = int;
    static HookId AddHook(Phase phase, std::function<void()> fn);
    static void RemoveHook(HookId id);

    // For tests (see EngineTesting.h): drop every object, scene, template, routine, tween, delayed
    // call, event handler, hook and input state, reset the clock and reseed the random source.
    static void ResetForTests(const EngineOptions& options = {});
    static void StepFrames(int frames, float dt = 1.f / 60.f);
    // Frames of dt until at least `seconds` of unscaled time have passed.
    static void StepSeconds(float seconds, float dt = 1.f / 60.f);
    // Frames of dt until done() holds (checked before each frame); false if maxSeconds ran out.
    static bool StepUntil(const std::function<bool()>& done, float maxSeconds, float dt = 1.f / 60.f);
};
