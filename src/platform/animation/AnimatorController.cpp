/*
 * Builds a state machine by name, then checks it. State names turn into indices as soon as a
 * transition is added, so states must be added before the transitions that name them; nothing here
 * removes or reorders states, so those indices stay good. Parameter names stay as text in the
 * conditions until Validate looks them up, so parameters may be declared before or after the
 * transitions that read them. Where asserts are compiled out, unresolved transitions stay in the
 * list with a target of -1, which Validate reports.
 */
#include "platform/animation/AnimatorController.h"

#include <cassert>

#include "platform/core/Log.h"

namespace platform {

using Transition = AnimatorController::Transition;

// Each condition call appends and returns the same transition, so chained calls add up:
// If("Grounded").Greater("Speed", 0.1f) leaves two conditions.
Transition& Transition::If(std::string parameter) {
    conditions.push_back({ConditionMode::If, std::move(parameter), 0.0f});
    return *this;
}
Transition& Transition::IfNot(std::string parameter) {
    conditions.push_back({ConditionMode::IfNot, std::move(parameter), 0.0f});
    return *this;
}
Transition& Transition::Greater(std::string parameter, float threshold) {
    conditions.push_back({ConditionMode::Greater, std::move(parameter), threshold});
    return *this;
}
Transition& Transition::Less(std::string parameter, float threshold) {
    conditions.push_back({ConditionMode::Less, std::move(parameter), threshold});
    return *this;
}
// One value per transition, unlike the conditions: a second call replaces the first.
Transition& Transition::ExitTime(float normalizedTime) {
    assert(normalizedTime >= 0.0f && "exit time is a normalized time");
    exitTime = normalizedTime;
    return *this;
}
Transition& Transition::CanTransitionToSelf(bool can) {
    canTransitionToSelf = can;
    return *this;
}

// All three types share one set of names, so a float and a trigger cannot be called the same.
// FindParameter returns the first match, so a later duplicate would not be reached by name.
void AnimatorController::AddParameter(Parameter parameter) {
    assert(FindParameter(parameter.name) < 0 && "parameter names are unique in a controller");
    parameters_.push_back(std::move(parameter));
}

void AnimatorController::AddFloat(std::string name, float defaultValue) {
    AddParameter({std::move(name), ParameterType::Float, defaultValue, false});
}
void AnimatorController::AddBool(std::string name, bool defaultValue) {
    AddParameter({std::move(name), ParameterType::Bool, 0.0f, defaultValue});
}
void AnimatorController::AddTrigger(std::string name) {
    AddParameter({std::move(name), ParameterType::Trigger, 0.0f, false});
}

AnimatorController::State& AnimatorController::AddState(std::string name,
                                                        std::shared_ptr<const AnimationClip> clip,
                                                        float speed) {
    assert(FindState(name) < 0 && "state names are unique in a controller");
    assert(speed >= 0.0f && "states play forwards");
    // Taken before the push, when the size is still the index the new state will get: 0 for the
    // first.
    if (defaultState_ < 0) defaultState_ = static_cast<int>(states_.size());
    states_.push_back(State{std::move(name), std::move(clip), speed});
    return states_.back();
}

void AnimatorController::SetDefaultState(std::string_view name) {
    const int state = FindState(name);
    assert(state >= 0 && "the default state must exist");
    if (state >= 0) defaultState_ = state;
}

// Lets AddAnyStateTransition resolve the target and append, then fills in the source on the stored
// element through the returned reference.
Transition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    Transition& t = AddAnyStateTransition(to);
    t.from = FindState(from);
    // A missing source would turn this into a transition from any state; point it nowhere.
    assert(t.from >= 0 && "a transition leaves a state that exists");
    if (t.from < 0) t.to = -1;
    return t;
}

Transition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    Transition t;
    t.to = FindState(to);
    assert(t.to >= 0 && "a transition leads to a state that exists");
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AnimatorController::ValidateCondition(const Transition& t, const Condition& c) const {
    const std::string where =
        (t.from == kAnyState ? std::string("any state") : states_[t.from].name) + " -> " +
        (t.to >= 0 ? states_[t.to].name : std::string("?"));
    const int p = FindParameter(c.parameter);
    if (p < 0) {
        Log::Error("Animator controller: transition " + where + " reads parameter '" + c.parameter +
                   "', which is not declared");
        return false;
    }
    const ParameterType type = parameters_[p].type;
    const bool numeric = c.mode == ConditionMode::Greater || c.mode == ConditionMode::Less;
    // Greater and Less need a float, If takes a bool or a trigger, and IfNot takes a bool but not
    // a trigger.
    const bool fits = numeric ? type == ParameterType::Float
                              : (type == ParameterType::Bool ||
                                 (type == ParameterType::Trigger && c.mode == ConditionMode::If));
    if (!fits) {
        Log::Error("Animator controller: transition " + where + " tests parameter '" + c.parameter +
                   "' in a way its type does not allow");
        return false;
    }
    return true;
}

bool AnimatorController::Validate() const {
    bool ok = true;
    if (defaultState_ < 0) {
        Log::Error("Animator controller: no states");
        ok = false;
    }
    for (const Transition& t : transitions_) {
        if (t.to < 0) {
            Log::Error("Animator controller: a transition names a state that does not exist");
            ok = false;
            // The checks below index states_ with t.to, so a target of -1 must not reach them.
            continue;
        }
        // The call stands left of && so that it runs, and logs, even when ok is already false.
        for (const Condition& c : t.conditions) ok = ValidateCondition(t, c) && ok;
        // The optional is tested for presence, not value, so ExitTime(0.0f) counts as an exit
        // time.
        if (t.conditions.empty() && !t.exitTime) {
            Log::Error("Animator controller: transition to " + states_[t.to].name +
                       " has neither conditions nor an exit time and never fires");
            ok = false;
        }
    }
    return ok;
}

}  // namespace platform
