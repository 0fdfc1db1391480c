// Animator component: plays the states of a controller by name and samples their clips onto the
// object. Enabling it (a popup copy being activated) starts again from the default state.
#pragma once

#include "platform/anim/AnimationDriver.h"
#include "platform/anim/AnimatorStateMachine.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>

class Animator : public Component, public Animated {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* runtimeAnimatorController() const { return machine_.controller(); }

    float speed = 1;

    // Layer 0 is the only layer; other layers report an empty state.
    void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    void SetTrigger(const std::string& p) { machine_.SetTrigger(p); }
    void ResetTrigger(const std::string& p) { machine_.ResetTrigger(p); }
    void SetBool(const std::string& p, bool v) { machine_.SetBool(p, v); }
    bool GetBool(const std::string& p) const { return machine_.GetBool(p); }
    void SetInteger(const std::string& p, int v) { machine_.SetInteger(p, v); }
    int GetInteger(const std::string& p) const { return machine_.GetInteger(p); }
    void SetFloat(const std::string& p, float v) { machine_.SetFloat(p, v); }
    float GetFloat(const std::string& p) const { return machine_.GetFloat(p); }
    void Rebind() { machine_.Rebind(); }

    // Moves the state machine on and writes the current state's clip.
    void Advance(float deltaTime);

    const AnimatorStateMachine& stateMachine() const { return machine_; }

    void OnEnable() override;
    void OnDisable() override;
    void Animate(float deltaTime) override { Advance(deltaTime); }

private:
    void Sample();
    AnimatorStateMachine machine_;
};
