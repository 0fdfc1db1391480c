/*
 * Runs timed changes of object transforms and plain floats from two file-wide lists of State
 * records. The creating calls fill a State and pass it to Add, which gives it an id and tick times
 * and stores it; Advance then turns elapsed ticks into progress from 0 to 1, and Apply writes the
 * result to the object or hands it to onUpdate. Stopping only sets a dead mark, and RemoveDead
 * erases once no advance is under way. Tweens made by callbacks during an advance wait in the
 * second list, so the one being walked does not grow.
 */
#include "platform/core/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace {

enum class Kind : uint8_t { Move, MoveBy, Path, Scale, Rotate, Punch, Shake, Value };

// The meaning of `to` depends on the kind: an end value for Move, Scale, Rotate and Value, an
// amount for Punch and Shake, and for MoveBy an amount until Begin turns it into an end position.
struct State {
    TweenId id = 0;
    ObjectId target;
    bool hasTarget = false;
    Kind kind = Kind::Move;
    bool started = false;
    bool dead = false;
    Vec3 from, to;  // Value tweens use from.x, to.x
    std::vector<Vec3> path;
    std::vector<float> pathLengths;  // cumulative
    int64_t startTick = 0;
    int64_t delayTicks = 0;
    int64_t durationTicks = 0;
    TweenOptions options;
};

std::vector<State> tweens;
std::vector<State> added;  // made while tweens advance
bool advancing = false;
// Incremented before use, so ids begin at 1 and 0 is free to mean that no tween was made. Clear
// leaves it alone, so an old id does not match a later tween.
TweenId lastId = 0;

int64_t Now(const State& s) { return s.options.ignoreTimeScale ? Time::unscaledTimeTicks() : Time::timeTicks(); }

// Looked up afresh through the id rather than kept as a pointer, since the object may be destroyed
// while the tween's State is still stored.
GameObject* TargetOf(const State& s) { return static_cast<GameObject*>(ObjectTable::Resolve(s.target)); }

Vec3 Current(const State& s, GameObject* go) {
    Transform* t = go->transform();
    switch (s.kind) {
        case Kind::Move: return s.options.local ? t->localPosition : t->position();
        case Kind::MoveBy: return t->localPosition;
        case Kind::Path: return s.options.local ? t->localPosition : t->position();
        case Kind::Scale:
        case Kind::Punch: return t->localScale;
        case Kind::Rotate: return s.options.local ? t->localEulerAngles : t->eulerAngles();
        case Kind::Shake: return t->localEulerAngles;
        case Kind::Value: return s.from;
    }
    return {};
}

void SetPosition(const State& s, GameObject* go, Vec3 p) {
    if (s.options.local)
        go->transform()->localPosition = p;
    else
        go->transform()->SetPosition(p);
}

// Captures where a tween starts from, when it begins moving (after its delay).
void Begin(State& s, GameObject* go) {
    s.started = true;
    // A Path has its own first point and a Value its own `from`, so neither reads the object.
    if (go && s.kind != Kind::Value && s.kind != Kind::Path) {
        Vec3 cur = Current(s, go);
        if (s.kind == Kind::MoveBy) {
            // With the object at x = 2 and an amount of 3, `to` becomes 5 and `from` 2. A second
            // run would add the amount again, which `started` prevents.
            s.to = cur + s.to;  // `to` held the amount
            s.from = cur;
        } else if (s.kind == Kind::Punch || s.kind == Kind::Shake) {
            s.path = {cur};  // the resting value it returns to; `to` holds the amount
        } else {
            s.from = cur;
        }
    }
}

// A decaying sine that is 0 at both ends, so the scale lands on its resting value. At t = 0.075, a
// quarter of the period, the sine is 1 and the decay 2^-0.75, giving about 0.59 of the amount.
float Punch(float t) {
    if (t <= 0 || t >= 1) return 0;
    const float period = 0.3f;
    return std::pow(2.f, -10.f * t) * std::sin(t * 2 * Mathf::PI / period);
}

// Finds the segment holding distance d, then the place within it. Points at x = 0, 1 and 4 have
// cumulative lengths 0, 1 and 4; u = 0.5 gives d = 2, which is a third of the way along the second
// segment, so x = 2.
Vec3 PathPoint(const State& s, float u) {
    if (s.path.size() == 1) return s.path[0];
    float total = s.pathLengths.back();
    float d = Mathf::Clamp01(u) * total;
    size_t i = 1;
    while (i + 1 < s.path.size() && s.pathLengths[i] < d) ++i;
    float segStart = s.pathLengths[i - 1], seg = s.pathLengths[i] - segStart;
    // Repeated points can make a segment of zero length; 1 avoids the division and picks its end,
    // which is the same place.
    float f = seg > 0 ? (d - segStart) / seg : 1.f;
    return Vec3::Lerp(s.path[i - 1], s.path[i], f);
}

// Only a Value tween can arrive with a null go: the other creating calls refuse a null target, and
// Advance drops a tween whose object no longer resolves.
void Apply(State& s, GameObject* go, float raw) {
    float e = Tween::Evaluate(s.options.ease, raw);
    Transform* t = go ? go->transform() : nullptr;
    switch (s.kind) {
        case Kind::Move: SetPosition(s, go, Vec3::Lerp(s.from, s.to, e)); break;
        case Kind::MoveBy: t->localPosition = Vec3::Lerp(s.from, s.to, e); break;
        case Kind::Path: SetPosition(s, go, PathPoint(s, e)); break;
        case Kind::Scale: t->localScale = Vec3::Lerp(s.from, s.to, e); break;
        case Kind::Rotate: {
            Vec3 r = Vec3::Lerp(s.from, s.to, e);
            if (s.options.local)
                t->localEulerAngles = r;
            else
                t->SetEulerAngles(r);
            break;
        }
        // Punch and Shake work from raw progress; the ease shows only in what onUpdate receives.
        case Kind::Punch: t->localScale = s.path[0] + s.to * Punch(raw); break;
        case Kind::Shake: {
            float fade = 1 - raw;
            auto& rnd = Random::Cosmetic();
            Vec3 a = s.to * fade;
            t->localEulerAngles = s.path[0] + Vec3{rnd.Range(-a.x, a.x), rnd.Range(-a.y, a.y), rnd.Range(-a.z, a.z)};
            if (raw >= 1) t->localEulerAngles = s.path[0];
            break;
        }
        case Kind::Value: {
            // Unclamped, so a back ease can carry the value past its ends. The early return keeps
            // onUpdate from being called a second time with the eased progress.
            float v = Mathf::LerpUnclamped(s.from.x, s.to.x, e);
            if (s.options.onUpdate) s.options.onUpdate(v);
            return;
        }
    }
    if (s.options.onUpdate) s.options.onUpdate(e);
}

// Returns the new id, or 0 when the target is not alive. Without a delay the starting value is
// captured here; with one, Advance calls Begin after the delay has passed.
TweenId Add(State s, GameObject* target, float duration) {
    s.id = ++lastId;
    s.hasTarget = target != nullptr;
    if (target) s.target = target->objectId();
    s.durationTicks = std::max<int64_t>(0, Time::ToTicks(duration));
    s.delayTicks = std::max<int64_t>(0, Time::ToTicks(s.options.delay));
    s.startTick = Now(s);
    if (target && !target->alive()) return 0;
    TweenId id = s.id;
    bool startNow = s.delayTicks == 0;
    if (startNow) Begin(s, target);
    // Copied out before the State is moved away. It runs after the push, so a callback that stops
    // the object's tweens reaches this one too.
    std::function<void()> onStart = startNow ? s.options.onStart : nullptr;
    (advancing ? added : tweens).push_back(std::move(s));
    if (onStart) onStart();
    return id;
}

// Visits waiting tweens as well, so one made by a callback can be stopped or counted before the
// current advance ends.
template <class F>
void ForEach(F f) {
    for (auto& s : tweens) f(s);
    for (auto& s : added) f(s);
}

}  // namespace

// Clamps t, then bends it. The back eases leave 0..1 between their ends: EaseOutBack at 0.5 gives
// about 1.09.
float Tween::Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::EaseInQuad: return t * t;
        case Ease::EaseOutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::EaseInOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::EaseInCubic: return t * t * t;
        case Ease::EaseOutCubic: return 1 - std::pow(1 - t, 3.f);
        case Ease::EaseInOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::EaseInSine: return 1 - std::cos(t * Mathf::PI / 2);
        case Ease::EaseOutSine: return std::sin(t * Mathf::PI / 2);
        case Ease::EaseInOutSine: return -(std::cos(Mathf::PI * t) - 1) / 2;
        // 2^-10 is about 0.001 rather than 0, so the expo curves have their end points given
        // outright.
        case Ease::EaseInExpo: return t == 0 ? 0 : std::pow(2.f, 10 * t - 10);
        case Ease::EaseOutExpo: return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t);
        case Ease::EaseInOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::EaseInBack: return c3 * t * t * t - c1 * t * t;
        case Ease::EaseOutBack: return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
        case Ease::EaseInOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        // Four parabolas joined end to end, the last three shifted to their own centres. At t =
        // 0.5 the second applies: t becomes about -0.045 and the result about 0.766.
        case Ease::EaseOutBounce: {
            const float n1 = 7.5625f, d1 = 2.75f;
            if (t < 1 / d1) return n1 * t * t;
            if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
            if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
            t -= 2.625f / d1;
            return n1 * t * t + 0.984375f;
        }
    }
    return t;
}

TweenId Tween::MoveTo(GameObject* target, Vec3 position, float duration, TweenOptions options) {
    if (!target) return 0;
    State s;
    s.kind = Kind::Move;
    s.to = position;
    s.options = std::move(options);
    return Add(std::move(s), target, duration);
}

TweenId Tween::MoveBy(GameObject* target, Vec3 amount, float duration, TweenOptions options) {
    if (!target) return 0;
    State s;
    s.kind = Kind::MoveBy;
    s.to = amount;
    s.options = std::move(options);
    return Add(std::move(s), target, duration);
}

TweenId Tween::MovePath(GameObject* target, std::vector<Vec3> points, float duration, TweenOptions options) {
    if (!target || points.empty()) return 0;
    State s;
    s.kind = Kind::Path;
    s.path = std::move(points);
    s.pathLengths.push_back(0);
    for (size_t i = 1; i < s.path.size(); ++i)
        s.pathLengths.push_back(s.pathLengths.back() + Vec3::Distance(s.path[i - 1], s.path[i]));
    s.options = std::move(options);
    return Add(std::move(s), target, duration);
}

TweenId Tween::ScaleTo(GameObject* target, Vec3 scale, float duration, TweenOptions options) {
    if (!target) return 0;
    State s;
    s.kind = Kind::Scale;
    s.to = scale;
    s.options = std::move(options);
    return Add(std::move(s), target, duration);
}

TweenId Tween::RotateTo(GameObject* target, Vec3 eulerAngles, float duration, TweenOptions options) {
    if (!target) return 0;
    State s;
    s.kind = Kind::Rotate;
    s.to = eulerAngles;
    s.options = std::move(options);
    return Add(std::move(s), target, duration);
}

TweenId Tween::PunchScale(GameObject* target, Vec3 amount, float duration, TweenOptions options) {
    if (!target) return 0;
    State s;
    s.kind = Kind::Punch;
    s.to = amount;
    s.options = std::move(options);
    return Add(std::move(s), target, duration);
}

TweenId Tween::ShakeRotation(GameObject* target, Vec3 amount, float duration, TweenOptions options) {
    if (!target) return 0;
    State s;
    s.kind = Kind::Shake;
    s.to = amount;
    s.options = std::move(options);
    return Add(std::move(s), target, duration);
}

TweenId Tween::Value(GameObject* owner, float from, float to, float duration, std::function<void(float)> onUpdate,
                     TweenOptions options) {
    State s;
    s.kind = Kind::Value;
    s.from = {from, 0, 0};
    s.to = {to, 0, 0};
    s.options = std::move(options);
    // The parameter wins over options.onUpdate, which stays in use when the parameter is empty.
    if (onUpdate) s.options.onUpdate = std::move(onUpdate);
    return Add(std::move(s), owner, duration);
}

// Only marks the tween, so a tween's own callback may call it while Advance walks the list. An
// unknown id changes nothing.
void Tween::Stop(TweenId id) {
    ForEach([&](State& s) {
        if (s.id == id) s.dead = true;
    });
}

void Tween::Stop(GameObject* target) {
    if (!target) return;
    ObjectId t = target->objectId();
    ForEach([&](State& s) {
        if (s.hasTarget && s.target == t) s.dead = true;
    });
}

void Tween::StopByName(GameObject* target, std::string_view name) {
    if (!target) return;
    ObjectId t = target->objectId();
    ForEach([&](State& s) {
        if (s.hasTarget && s.target == t && s.options.name == name) s.dead = true;
    });
}

void Tween::StopByName(std::string_view name) {
    ForEach([&](State& s) {
        if (s.options.name == name) s.dead = true;
    });
}

// A tween still in its delay counts as running. The object is looked up too, because a tween whose
// object was destroyed keeps its State until the next RemoveDead.
bool Tween::IsRunning(TweenId id) {
    bool found = false;
    ForEach([&](State& s) {
        if (s.id == id && !s.dead && (!s.hasTarget || TargetOf(s))) found = true;
    });
    return found;
}

int Tween::Count(const GameObject* target) {
    int n = 0;
    ForEach([&](State& s) {
        if (!s.dead && s.hasTarget && target && s.target == target->objectId() && TargetOf(s)) ++n;
    });
    return n;
}

int Tween::CountByName(const GameObject* target, std::string_view name) {
    int n = 0;
    ForEach([&](State& s) {
        if (!s.dead && s.hasTarget && target && s.target == target->objectId() && s.options.name == name && TargetOf(s)) ++n;
    });
    return n;
}

int Tween::RunningCount() {
    int n = 0;
    ForEach([&](State& s) { n += !s.dead && (!s.hasTarget || TargetOf(s)); });
    return n;
}

void Tween::Advance() {
    advancing = true;
    for (size_t i = 0; i < tweens.size(); ++i) {
        State& s = tweens[i];
        if (s.dead) continue;
        GameObject* go = nullptr;
        if (s.hasTarget) {
            go = TargetOf(s);
            if (!go) {
                s.dead = true;  // died with its object
                continue;
            }
        }
        int64_t elapsed = Now(s) - s.startTick - s.delayTicks;
        if (elapsed < 0) continue;
        if (!s.started) {
            Begin(s, go);
            if (s.options.onStart) {
                auto onStart = s.options.onStart;
                onStart();
                if (tweens[i].dead || (tweens[i].hasTarget && !TargetOf(tweens[i]))) continue;
            }
        }
        State& t = tweens[i];
        bool finished = false;
        float raw;
        // Handled first, as the branches below divide by the duration. A looping tween of zero
        // duration does not finish and is set to its end value again on each advance.
        if (t.durationTicks == 0) {
            raw = 1;
            finished = t.options.loop == LoopType::None;
        } else if (t.options.loop == LoopType::None) {
            raw = std::min(1.0, static_cast<double>(elapsed) / t.durationTicks);
            finished = elapsed >= t.durationTicks;
        } else {
            // With a duration of 100 ticks, 130 elapsed gives cycle 1 and progress 0.3; ping-pong
            // runs odd cycles backwards, making it 0.7.
            int64_t cycle = elapsed / t.durationTicks;
            raw = static_cast<float>(static_cast<double>(elapsed % t.durationTicks) / t.durationTicks);
            if (t.options.loop == LoopType::PingPong && cycle % 2 == 1) raw = 1 - raw;
        }
        Apply(t, go, raw);
        // onUpdate may have stopped the tween, and a stopped one must not complete. The mark goes
        // on before onComplete, so inside that callback the tween no longer counts as running.
        if (finished && !tweens[i].dead) {
            tweens[i].dead = true;
            auto onComplete = tweens[i].options.onComplete;
            if (onComplete) onComplete();
        }
    }
    advancing = false;
    RemoveDead();
}

// Does nothing during an advance, because erasing would shift the entries being walked; Advance
// calls it at its end. Waiting tweens then join the main list and get their first step in the next
// advance.
void Tween::RemoveDead() {
    if (advancing) return;
    std::erase_if(tweens, [](const State& s) { return s.dead || (s.hasTarget && !TargetOf(s)); });
    for (auto& s : added) tweens.push_back(std::move(s));
    added.clear();
}

void Tween::Clear() {
    tweens.clear();
    added.clear();
}
