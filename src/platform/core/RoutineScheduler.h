// The engine's side of routines: records, wait lists and the resume points the frame loop calls.
// Game code uses Component::StartCoroutine and the awaitables in Routine.h instead.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Routine.h"

class Component;

namespace RoutineScheduler {

enum class WaitKind : uint8_t { None, Seconds, Realtime, NextFrame, EndOfFrame, FixedStep, Until, Child };

RoutineHandle Start(Component* owner, Routine routine);
void Stop(RoutineHandle handle, const Component* owner);
void StopAll(const Component* owner);
bool IsRunning(RoutineHandle handle);

// Called by the awaitables.
void Wait(int32_t task, WaitKind kind, int64_t wakeTick = 0);
void WaitFor(int32_t task, std::function<bool()> predicate);
bool StartNested(int32_t outerTask, Routine::Handle inner);  // true: the outer must suspend

// Resume points, in the order of the frame.
void ResumeFixedStep();
void ResumeNextFrame();
void ResumeSeconds();
void ResumeUntil();
void ResumeAwaited();
void ResumeEndOfFrame();

// Frees routines whose owner is destroyed or sits on an inactive object.
void StopOrphans();
// Frees every routine (engine reset).
void Clear();
int RunningCount();

}  // namespace RoutineScheduler
