// Tweens: timed changes of an object's placement or of a value, advanced in phase 6 of the frame.
//
//     Tween::MoveTo(piece, target, Configure.swapTime,
//                   TweenOptions().OnStart([this] { OnStartSwap(); }).OnComplete([this] { OnCompleteSwap(); }));
//
// The start callback runs inside the call that creates the tween (after its delay, when it has
// one); the complete callback runs when the tween reaches its end, never for a looping tween and
// never for a stopped one. A tween dies silently with its object. Times are game seconds unless
// ignoreTimeScale is set.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

class GameObject;

enum class Ease {
    Linear,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseOutBounce,
};

enum class LoopType { None, Restart, PingPong };

struct TweenOptions {
    Ease ease = Ease::Linear;
    LoopType loop = LoopType::None;
    float delay = 0;
    bool local = false;  // move/rotate in the parent's space instead of world space
    bool ignoreTimeScale = false;
    // Every member has an initializer so designated initializers ({.onComplete = ...}) build
    // without missing-initializer warnings.
    std::string name = {};  // for StopByName
    std::function<void()> onStart = {};
    std::function<void()> onComplete = {};
    std::function<void(float)> onUpdate = {};  // eased progress 0..1 (the value, for Value tweens)

    // Chainable setters, for call sites that prefer them to designated initializers:
    //     TweenOptions().WithEase(Ease::EaseOutBack).OnComplete([this] { ... })
    TweenOptions& WithEase(Ease e) { ease = e; return *this; }
    TweenOptions& WithLoop(LoopType l) { loop = l; return *this; }
    TweenOptions& WithDelay(float seconds) { delay = seconds; return *this; }
    TweenOptions& Local(bool value = true) { local = value; return *this; }
    TweenOptions& IgnoreTimeScale(bool value = true) { ignoreTimeScale = value; return *this; }
    TweenOptions& WithName(std::string n) { name = std::move(n); return *this; }
    TweenOptions& OnStart(std::function<void()> fn) { onStart = std::move(fn); return *this; }
    TweenOptions& OnComplete(std::function<void()> fn) { onComplete = std::move(fn); return *this; }
    TweenOptions& OnUpdate(std::function<void(float)> fn) { onUpdate = std::move(fn); return *this; }
};

using TweenId = uint64_t;

class Tween {
public:
    static TweenId MoveTo(GameObject* target, Vec3 position, float duration, TweenOptions options = {});
    // Relative move in local space; with LoopType::Restart it starts again from the same place.
    static TweenId MoveBy(GameObject* target, Vec3 amount, float duration, TweenOptions options = {});
    // Along the points (the first is where it starts), at even speed over the path's length.
    static TweenId MovePath(GameObject* target, std::vector<Vec3> points, float duration, TweenOptions options = {});
    static TweenId ScaleTo(GameObject* target, Vec3 scale, float duration, TweenOptions options = {});
    static TweenId RotateTo(GameObject* target, Vec3 eulerAngles, float duration, TweenOptions options = {});
    // Springs the scale by amount and back to where it was.
    static TweenId PunchScale(GameObject* target, Vec3 amount, float duration, TweenOptions options = {});
    // Random turns up to amount degrees, fading out, back to where it was (cosmetic random stream).
    static TweenId ShakeRotation(GameObject* target, Vec3 amount, float duration, TweenOptions options = {});
    // A float from `from` to `to`; onUpdate gets the value. owner may be nullptr (lives to its end).
    static TweenId Value(GameObject* owner, float from, float to, float duration,
                         std::function<void(float)> onUpdate, TweenOptions options = {});

    // Stopping never runs the complete callback.
    static void Stop(TweenId id);
    static void Stop(GameObject* target);
    static void StopByName(GameObject* target, std::string_view name);
    static void StopByName(std::string_view name);
    static bool IsRunning(TweenId id);
    static int Count(const GameObject* target);
    static int CountByName(const GameObject* target, std::string_view name);
    static int RunningCount();

    static float Evaluate(Ease ease, float t);

    // Engine side.
    static void Advance();
    static void RemoveDead();
    static void Clear();
};
