// The one clock. It is virtual and counts integer microseconds, advanced only by Engine::Frame, so
// the same sequence of frames always gives the same times. Inside a fixed step deltaTime() and
// time() read the fixed step and the fixed clock, as component engines do.
#pragma once

#include <cmath>
#include <cstdint>

class Time {
public:
    static constexpr int64_t ticksPerSecond = 1000000;
    static int64_t ToTicks(double seconds) { return static_cast<int64_t>(std::llround(seconds * ticksPerSecond)); }
    static float ToSeconds(int64_t ticks) { return static_cast<float>(static_cast<double>(ticks) / ticksPerSecond); }

    static float deltaTime() { return ToSeconds(inFixedStep_ ? fixedDeltaTicks_ : deltaTicks_); }
    static float unscaledDeltaTime() { return ToSeconds(unscaledDeltaTicks_); }
    static float time() { return ToSeconds(inFixedStep_ ? fixedTimeTicks_ : timeTicks_); }
    static float unscaledTime() { return ToSeconds(unscaledTimeTicks_); }
    // Virtual too: the unscaled clock since the engine started.
    static float realtimeSinceStartup() { return ToSeconds(unscaledTimeTicks_); }
    static float fixedDeltaTime() { return ToSeconds(fixedDeltaTicks_); }
    static float fixedTime() { return ToSeconds(fixedTimeTicks_); }
    static int frameCount() { return static_cast<int>(frameCount_); }
    static int64_t fixedStepCount() { return fixedStepCount_; }
    static bool inFixedStep() { return inFixedStep_; }

    static int64_t timeTicks() { return timeTicks_; }
    static int64_t unscaledTimeTicks() { return unscaledTimeTicks_; }
    static int64_t fixedTimeTicks() { return fixedTimeTicks_; }
    static int64_t fixedDeltaTicks() { return fixedDeltaTicks_; }

    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Pausing stops game time and fixed steps; unscaled time runs on.
    static bool paused() { return paused_; }
    static void SetPaused(bool value) { paused_ = value; }

private:
    friend class Engine;
    static void Reset(int64_t fixedDeltaTicks);

    static inline int64_t deltaTicks_ = 0;
    static inline int64_t unscaledDeltaTicks_ = 0;
    static inline int64_t timeTicks_ = 0;
    static inline int64_t unscaledTimeTicks_ = 0;
    static inline int64_t fixedDeltaTicks_ = 20000;
    static inline int64_t fixedTimeTicks_ = 0;
    static inline int64_t accumulatorTicks_ = 0;
    static inline int64_t frameCount_ = 0;
    static inline int64_t fixedStepCount_ = 0;
    static inline double scaledRemainder_ = 0;
    static inline float timeScale_ = 1;
    static inline bool paused_ = false;
    static inline bool inFixedStep_ = false;
};
