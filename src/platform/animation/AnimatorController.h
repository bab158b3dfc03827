#pragma once
// A state machine of clips, defined in code and shared by every animator that plays it.
//
// States each play one clip (or none) at a speed. Parameters (floats, bools, triggers) are
// declared here with their defaults; each animator keeps its own values. Transitions lead from
// one state, or from any state, to another when all their conditions hold and, if they have
// one, once the source state's exit time has been reached. Transitions switch at once: there
// are no crossfades. Transitions from any state are checked first, then the current state's,
// each in the order they were added; the first that holds is taken, and the triggers its
// conditions read are consumed.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace platform {

class AnimatorController {
public:
    enum class ParameterType { Float, Bool, Trigger };

    struct Parameter {
        std::string name;
        ParameterType type;
        float defaultFloat = 0.0f;
        bool defaultBool = false;
    };

    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;  // may be empty: a state that only waits
        float speed = 1.0f;
    };

    enum class ConditionMode {
        If,       // a trigger is set, or a bool is true
        IfNot,    // a bool is false
        Greater,  // a float is greater than the threshold
        Less,     // a float is less than the threshold
    };

    struct Condition {
        ConditionMode mode;
        std::string parameter;
        float threshold = 0.0f;
    };

    static constexpr int kAnyState = -1;

    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;
        // In the source state's normalized time (1 = the end of its clip's first pass).
        std::optional<float> exitTime;
        // Off by default: a condition that keeps holding would otherwise restart the state
        // every frame.
        bool canTransitionToSelf = false;

        Transition& If(std::string parameter);
        Transition& IfNot(std::string parameter);
        Transition& Greater(std::string parameter, float threshold);
        Transition& Less(std::string parameter, float threshold);
        Transition& ExitTime(float normalizedTime);
        Transition& CanTransitionToSelf(bool can);
    };

    void AddFloat(std::string name, float defaultValue = 0.0f);
    void AddBool(std::string name, bool defaultValue = false);
    void AddTrigger(std::string name);

    // The first state added is the default until SetDefaultState says otherwise.
    State& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr,
                    float speed = 1.0f);
    void SetDefaultState(std::string_view name);

    // The returned transition stays valid while the controller lives, for chaining:
    // AddTransition("Idle", "FadeOut").If("FadeOut");
    Transition& AddTransition(std::string_view from, std::string_view to);
    Transition& AddAnyStateTransition(std::string_view to);

    // -1 when there is none.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    int defaultState() const { return defaultState_; }
    const std::deque<State>& states() const { return states_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::deque<Transition>& transitions() const { return transitions_; }

    // Mistakes a controller built in code can hide until it runs: conditions on parameters
    // that do not exist or have the wrong type, transitions that can never fire. Each is
    // logged as an error; returns whether there were none.
    bool Validate() const;

private:
    void AddParameter(Parameter parameter);
    bool ValidateCondition(const Transition& t, const Condition& c) const;

    std::vector<Parameter> parameters_;
    // Deques: states and transitions are handed out by reference while the controller grows.
    std::deque<State> states_;
    std::deque<Transition> transitions_;
    int defaultState_ = -1;
};

}  // namespace platform
