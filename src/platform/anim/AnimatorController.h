// An animator's authored graph: named states with their lengths (or clips), the parameters, and
// the transitions between states. Shared by every copy of a template; the playing state lives in
// AnimatorStateMachine.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class AnimationClip;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = Mode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string destination;
    // With an exit time the transition waits until the state has played that much (normalised:
    // 1 = one full length); its conditions must also hold.
    bool hasExitTime = false;
    float exitTime = 1;
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds; a clip's length wins when a clip is set
    bool loop = false;
    float speed = 1;
    std::shared_ptr<AnimationClip> clip;
    std::vector<AnimatorTransition> transitions;

    float Length() const;
};

class AnimatorController {
public:
    std::string name;

    // The first state added becomes the default unless defaultState names another.
    AnimatorState& AddState(const std::string& stateName, float length, bool loop = false);
    AnimatorState& AddState(const std::string& stateName, std::shared_ptr<AnimationClip> clip, bool loop = false);
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to, bool hasExitTime = true,
                                      float exitTime = 1);
    // Transitions that may fire from whatever state is playing.
    AnimatorTransition& AddAnyStateTransition(const std::string& to);
    void AddParameter(const std::string& parameterName, AnimatorParameterType type, float defaultValue = 0);

    const AnimatorState* FindState(const std::string& stateName) const;
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }

    struct Parameter {
        AnimatorParameterType type;
        float defaultValue;
    };
    const std::map<std::string, Parameter>& parameters() const { return parameters_; }

    std::string defaultState;

private:
    AnimatorState* FindMutable(const std::string& stateName);
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> anyState_;
    std::map<std::string, Parameter> parameters_;
    AnimatorTransition dummy_;
};
