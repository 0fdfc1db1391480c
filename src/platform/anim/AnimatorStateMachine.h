// The playing side of an animator: which state is current, how far it has played, the parameter
// values, and the transitions taken as time advances. Plain data so a copy of a template copies it.
#pragma once

#include "platform/anim/AnimatorController.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

struct AnimatorStateInfo {
    std::string name;
    float length = 0;
    // Lengths played so far: 0.5 = half way, 2.25 = a quarter into the third loop.
    float normalizedTime = 0;
    bool loop = false;
    float speed = 1;

    bool IsName(const std::string& n) const { return !name.empty() && name == n; }
};

class AnimatorStateMachine {
public:
    AnimatorStateMachine() = default;
    explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Back to the default state and the default parameter values.
    void Rebind();

    // Jumps to a state; an unknown name logs one line and changes nothing.
    void Play(const std::string& stateName, float normalizedTime = 0);
    void Update(float deltaTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    const AnimatorState* currentState() const;
    // Seconds since the current state was entered.
    float stateTime() const { return time_; }

    void SetTrigger(const std::string& p);
    void ResetTrigger(const std::string& p);
    void SetBool(const std::string& p, bool v);
    bool GetBool(const std::string& p) const;
    void SetInteger(const std::string& p, int v);
    int GetInteger(const std::string& p) const;
    void SetFloat(const std::string& p, float v);
    float GetFloat(const std::string& p) const;

    // Called after every change of state, with the state entered.
    std::function<void(const AnimatorState&)> onStateEnter;

private:
    bool Holds(const AnimatorCondition& c) const;
    bool TryTransition(const std::vector<AnimatorTransition>& list, bool fromAnyState);
    void Enter(const AnimatorState* state, float normalizedTime);
    bool SetParameter(const std::string& p, AnimatorParameterType type, float v);

    std::shared_ptr<const AnimatorController> controller_;
    int current_ = -1;  // index into the controller's states (they may grow while we play)
    float time_ = 0;
    std::map<std::string, float> values_;
};
