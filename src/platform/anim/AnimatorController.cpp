/*
 * Builds the graph that state machines read, and looks states up by name with a linear scan. A
 * transition keeps its destination as a plain name, which is not checked here, so states may be
 * added in whatever order suits. The Add functions return references into vectors; finish with one
 * before the next add to the same list, which may move its elements.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/anim/AnimationClip.h"
#include "platform/sys/Log.h"

float AnimatorState::Length() const { return clip ? clip->length() : length; }

AnimatorState& AnimatorController::AddState(const std::string& stateName, float length, bool loop) {
    // A repeated name updates the state in place, so its index, speed and transitions survive and
    // names stay unique.
    if (AnimatorState* s = FindMutable(stateName)) {
        s->length = length;
        s->loop = loop;
        return *s;
    }
    AnimatorState s;
    s.name = stateName;
    s.length = length;
    s.loop = loop;
    states_.push_back(std::move(s));
    if (defaultState.empty()) defaultState = stateName;
    return states_.back();
}

AnimatorState& AnimatorController::AddState(const std::string& stateName, std::shared_ptr<AnimationClip> clip,
                                            bool loop) {
    AnimatorState& s = AddState(stateName, clip ? clip->length() : 0.0f, loop);
    s.clip = std::move(clip);
    return s;
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to,
                                                      bool hasExitTime, float exitTime) {
    AnimatorState* s = FindMutable(from);
    if (!s) {
        Log::Warning("Animator controller " + name + " has no state named " + from);
        // The caller still gets something to fill in. It belongs to no state, so it cannot fire,
        // and the reset clears what an earlier failed call left.
        dummy_ = {};
        return dummy_;
    }
    AnimatorTransition t;
    t.destination = to;
    t.hasExitTime = hasExitTime;
    t.exitTime = exitTime;
    s->transitions.push_back(std::move(t));
    return s->transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(const std::string& to) {
    AnimatorTransition t;
    t.destination = to;
    anyState_.push_back(std::move(t));
    return anyState_.back();
}

void AnimatorController::AddParameter(const std::string& parameterName, AnimatorParameterType type,
                                      float defaultValue) {
    parameters_[parameterName] = Parameter{type, defaultValue};
}

const AnimatorState* AnimatorController::FindState(const std::string& stateName) const {
    for (const AnimatorState& s : states_)
        if (s.name == stateName) return &s;
    return nullptr;
}

AnimatorState* AnimatorController::FindMutable(const std::string& stateName) {
    for (AnimatorState& s : states_)
        if (s.name == stateName) return &s;
    return nullptr;
}
