/*
 * Runs one controller's graph: Update adds time to the current state, then takes transitions until
 * none applies. The controller is shared and read-only, so the index, time and parameter values
 * kept here are all that changes during play. Each change of state goes through Enter, which sets
 * index and time before telling the listener. Setters check a parameter's declared type, while
 * getters and conditions read the stored number directly.
 */
#include "platform/anim/AnimatorStateMachine.h"

#include "platform/sys/Log.h"

#include <cmath>

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void AnimatorStateMachine::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

const AnimatorState* AnimatorStateMachine::currentState() const {
    if (!controller_ || current_ < 0 || current_ >= static_cast<int>(controller_->states().size())) return nullptr;
    return &controller_->states()[current_];
}

void AnimatorStateMachine::Rebind() {
    values_.clear();
    current_ = -1;
    time_ = 0;
    if (!controller_) return;
    // A trigger starts unset whatever default it was given. Parameters the controller does not
    // declare get no entry here, which is how Holds recognises them.
    for (const auto& [n, p] : controller_->parameters()) values_[n] = p.type == AnimatorParameterType::Trigger ? 0 : p.defaultValue;
    // An empty or unknown default state gives null, which leaves no current state; Update then
    // does nothing until Play succeeds.
    Enter(controller_->FindState(controller_->defaultState), 0);
}

void AnimatorStateMachine::Enter(const AnimatorState* state, float normalizedTime) {
    // The subtraction gives an index only if the pointer comes from this controller's own vector,
    // so pass what FindState returned.
    current_ = state ? static_cast<int>(state - controller_->states().data()) : -1;
    // Converts lengths to seconds: 0.5 of a 2-second state starts at 1 second.
    time_ = state ? normalizedTime * state->Length() : 0;
    if (state && onStateEnter) onStateEnter(*state);
}

void AnimatorStateMachine::Play(const std::string& stateName, float normalizedTime) {
    const AnimatorState* s = controller_ ? controller_->FindState(stateName) : nullptr;
    if (!s) {
        Log::Warning("Animator has no state named " + stateName);
        return;
    }
    Enter(s, normalizedTime);
}

bool AnimatorStateMachine::Holds(const AnimatorCondition& c) const {
    auto it = values_.find(c.parameter);
    // An undeclared parameter fails every mode, even IfNot and NotEqual.
    if (it == values_.end()) return false;
    float v = it->second;
    switch (c.mode) {
        case AnimatorCondition::Mode::If: return v != 0;
        case AnimatorCondition::Mode::IfNot: return v == 0;
        case AnimatorCondition::Mode::Greater: return v > c.threshold;
        case AnimatorCondition::Mode::Less: return v < c.threshold;
        case AnimatorCondition::Mode::Equals: return v == c.threshold;
        case AnimatorCondition::Mode::NotEqual: return v != c.threshold;
    }
    return false;
}

// The first transition in list order that qualifies wins, so the order of adding is the priority.
bool AnimatorStateMachine::TryTransition(const std::vector<AnimatorTransition>& list, bool fromAnyState) {
    for (const AnimatorTransition& t : list) {
        const AnimatorState* cur = currentState();
        if (!fromAnyState && t.hasExitTime) {
            float len = cur->Length();
            // A state without length counts as played once, so an exit time of 1 passes
            // immediately. The value is not wrapped for loops: it keeps growing, and an exit time
            // of 1 stays passed in later loops.
            float played = len > 0 ? time_ / len : 1.0f;
            if (played < t.exitTime) continue;
        }
        // A transition with neither exit time nor condition would fire every frame; it never does.
        if (t.conditions.empty() && (fromAnyState || !t.hasExitTime)) continue;
        bool ok = true;
        for (const AnimatorCondition& c : t.conditions)
            if (!Holds(c)) { ok = false; break; }
        if (!ok) continue;
        const AnimatorState* dest = controller_->FindState(t.destination);
        // Checked before the triggers are spent, so a transition with an unknown destination does
        // not use them up.
        if (!dest) continue;
        // Triggers are spent by the transition that used them.
        for (const AnimatorCondition& c : t.conditions) {
            auto p = controller_->parameters().find(c.parameter);
            if (p != controller_->parameters().end() && p->second.type == AnimatorParameterType::Trigger)
                values_[c.parameter] = 0;
        }
        float overshoot = 0;
        // Time past the exit point is carried over: a 1-second state with exit time 0.75, now at
        // 0.9, hands 0.15 seconds on. This must be worked out before Enter resets the time.
        if (!fromAnyState && t.hasExitTime) overshoot = std::max(0.0f, time_ - t.exitTime * cur->Length());
        Enter(dest, 0);
        // Enter has just set the time to 0, so the listener ran with 0 and the carried time is
        // added only now.
        time_ = overshoot;
        return true;
    }
    return false;
}

void AnimatorStateMachine::Update(float deltaTime) {
    const AnimatorState* cur = currentState();
    if (!cur) return;
    time_ += deltaTime * cur->speed;
    // Several instant transitions may chain in one frame; a cycle is cut off.
    for (int guard = 0; guard < 8 && (cur = currentState()); ++guard) {
        // Any-state transitions go first and so beat the state's own. After either succeeds, the
        // loop reads the new current state, up to eight changes in one Update.
        if (TryTransition(controller_->anyStateTransitions(), true)) continue;
        if (TryTransition(cur->transitions, false)) continue;
        break;
    }
}

AnimatorStateInfo AnimatorStateMachine::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    const AnimatorState* cur = currentState();
    if (!cur) return info;
    info.name = cur->name;
    info.length = cur->Length();
    info.loop = cur->loop;
    info.speed = cur->speed;
    // Without a length this reports 1, so a caller waiting for the state to finish is not left
    // waiting.
    info.normalizedTime = info.length > 0 ? time_ / info.length : 1.0f;
    return info;
}

bool AnimatorStateMachine::SetParameter(const std::string& p, AnimatorParameterType type, float v) {
    const auto* params = controller_ ? &controller_->parameters() : nullptr;
    // The empty iterator only fills the gap when there is no controller; the test below checks
    // params first and never compares it.
    auto it = params ? params->find(p) : decltype(params->end()){};
    if (!params || it == params->end() || it->second.type != type) {
        Log::Warning("Animator has no parameter named " + p + " of that type");
        return false;
    }
    values_[p] = v;
    return true;
}

// A trigger stays set until a transition uses it, or until ResetTrigger or Rebind clears it.
void AnimatorStateMachine::SetTrigger(const std::string& p) { SetParameter(p, AnimatorParameterType::Trigger, 1); }
void AnimatorStateMachine::ResetTrigger(const std::string& p) { SetParameter(p, AnimatorParameterType::Trigger, 0); }
void AnimatorStateMachine::SetBool(const std::string& p, bool v) { SetParameter(p, AnimatorParameterType::Bool, v ? 1.f : 0.f); }
void AnimatorStateMachine::SetInteger(const std::string& p, int v) { SetParameter(p, AnimatorParameterType::Int, static_cast<float>(v)); }
void AnimatorStateMachine::SetFloat(const std::string& p, float v) { SetParameter(p, AnimatorParameterType::Float, v); }

bool AnimatorStateMachine::GetBool(const std::string& p) const {
    auto it = values_.find(p);
    return it != values_.end() && it->second != 0;
}
int AnimatorStateMachine::GetInteger(const std::string& p) const {
    auto it = values_.find(p);
    // Values are stored as floats and the type is not checked on reading, so a Float parameter
    // holding 2.6 reads as 3.
    return it != values_.end() ? static_cast<int>(std::lround(it->second)) : 0;
}
float AnimatorStateMachine::GetFloat(const std::string& p) const {
    auto it = values_.find(p);
    return it != values_.end() ? it->second : 0.0f;
}
