/*
 * Joins a state machine to the object the component sits on: Advance feeds it scaled time, and
 * Sample writes the clip pose of whatever state results. Play and OnEnable sample at once, so the
 * new pose does not wait for the next Advance.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimationClip.h"
#include "platform/sys/Log.h"

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    machine_.SetController(std::move(controller));
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (layer > 0) {
        Log::Warning("Animator on " + name() + " has no layer " + std::to_string(layer));
        return;
    }
    machine_.Play(stateName, normalizedTime);
    Sample();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer != 0) return {};
    return machine_.GetCurrentAnimatorStateInfo();
}

void Animator::OnEnable() {
    AnimationDriver::Register(this);
    machine_.Rebind();
    Sample();
}

void Animator::OnDisable() { AnimationDriver::Unregister(this); }

void Animator::Advance(float deltaTime) {
    if (!enabled()) return;
    // This multiplies with the state's own speed, which the machine applies: 2 here and 0.5 there
    // give the normal rate.
    machine_.Update(deltaTime * speed);
    Sample();
}

void Animator::Sample() {
    const AnimatorState* s = machine_.currentState();
    if (!s || !s->clip || !gameObject()) return;
    std::shared_ptr<AnimationClip> c = s->clip;
    WrapMode mode = s->loop ? WrapMode::Loop : WrapMode::Once;
    c->SampleAnimation(*gameObject(), c->WrapTime(machine_.stateTime(), mode));
}
