/*
 * Plays a state machine of clips on a game object. StepAll takes the live animators in creation
 * order, and Step moves one of them forward: Advance adds time and collects the events passed,
 * Sample writes the clip's values, RunIKPass asks for hand goals, EvaluateTransitions picks the
 * next state, and FireEvents calls the collected events last. The steps share time_ and
 * previousTime_, the interval just played, which both events and exit times are tested against.
 * Setters, receivers and events run outside code that may destroy the animator or swap its
 * controller, so the steps check a handle to themselves before touching members again.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "platform/animation/AnimatorIKReceiver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

// Every animator, in creation order: the order StepAll advances them in.
std::vector<Animator*>& AllAnimators() {
    // A function-local static exists from its first use, so an animator constructed during static
    // initialization can still register.
    static std::vector<Animator*> animators;
    return animators;
}

const char* TypeName(AnimatorController::ParameterType type) {
    switch (type) {
        case AnimatorController::ParameterType::Float:
            return "float";
        case AnimatorController::ParameterType::Bool:
            return "bool";
        case AnimatorController::ParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

Animator::Animator() {
    AllAnimators().push_back(this);
}

Animator::~Animator() {
    auto& all = AllAnimators();
    // Relies on the constructor having registered this pointer, since erasing end() would be
    // undefined. Erasing, rather than swapping with the last entry, keeps the rest in creation
    // order.
    all.erase(std::find(all.begin(), all.end(), this));
}

// ---------------------------------------------------------------------------------------------
// Controller and parameters

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    // The old values and state index mean nothing to another controller, so both are dropped
    // before the null check. With a null controller, or one without states, state_ stays -1 and
    // Step only clears the hand goals.
    controller_ = std::move(controller);
    values_.clear();
    state_ = -1;
    if (!controller_) return;
    // Its result is not used: mistakes are logged and the controller still plays.
    controller_->Validate();
    SyncValues();
    if (controller_->defaultState() >= 0) Enter(controller_->defaultState(), 0.0);
}

std::string Animator::Describe() const {
    return "Animator on '" + name() + "'";
}

Animator::Value* Animator::Find(std::string_view name, ParameterType type, const char* action) {
    // Casting away const is allowed because this overload runs on a non-const animator.
    return const_cast<Value*>(std::as_const(*this).Find(name, type, action));
}

// The one gate for parameter access: a missing controller, an unknown name or a wrong type each
// log a warning naming the action and return null, so setters do nothing and getters return 0 or
// false. The pointer leads into values_, so use it at once: a later SyncValues may grow the vector
// and move its elements.
const Animator::Value* Animator::Find(std::string_view name, ParameterType type,
                                      const char* action) const {
    if (!controller_) {
        Log::Warning(Describe() + ": " + action + " '" + std::string(name) +
                     "' without a controller");
        return nullptr;
    }
    const int index = controller_->FindParameter(name);
    if (index < 0) {
        Log::Warning(Describe() + ": " + action + " '" + std::string(name) +
                     "': no such parameter");
        return nullptr;
    }
    const auto& parameter = controller_->parameters()[static_cast<std::size_t>(index)];
    if (parameter.type != type) {
        Log::Warning(Describe() + ": " + action + " '" + std::string(name) + "': it is a " +
                     TypeName(parameter.type) + ", not a " + TypeName(type));
        return nullptr;
    }
    SyncValues();
    return &values_[static_cast<std::size_t>(index)];
}

void Animator::SyncValues() const {
    const auto& parameters = controller_->parameters();
    // Starts at the current size, so only new parameters get defaults and values already set
    // survive. With 2 values and 3 parameters, only index 2 is appended.
    for (std::size_t i = values_.size(); i < parameters.size(); ++i)
        values_.push_back(Value{parameters[i].defaultFloat, parameters[i].defaultBool});
}

void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Find(name, ParameterType::Trigger, "SetTrigger")) v->flag = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Find(name, ParameterType::Trigger, "ResetTrigger")) v->flag = false;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Find(name, ParameterType::Float, "SetFloat")) v->number = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = Find(name, ParameterType::Float, "GetFloat");
    return v ? v->number : 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Find(name, ParameterType::Bool, "SetBool")) v->flag = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* v = Find(name, ParameterType::Bool, "GetBool");
    return v && v->flag;
}

void Animator::SetSpeed(float speed) {
    // NaN and infinity become 1, because a non-finite time_ would break the pass arithmetic in
    // Advance; -2 becomes 0, which pauses the state.
    speed_ = std::isfinite(speed) ? std::max(0.0f, speed) : 1.0f;
}

// ---------------------------------------------------------------------------------------------
// States

const AnimatorController::State* Animator::CurrentState() const {
    if (!controller_ || state_ < 0) return nullptr;
    return &controller_->states()[static_cast<std::size_t>(state_)];
}

const std::string& Animator::currentStateName() const {
    // Static, because the function returns a reference and needs a string that outlives the call.
    static const std::string none;
    const auto* state = CurrentState();
    return state ? state->name : none;
}

double Animator::ClipLength() const {
    const auto* state = CurrentState();
    return state && state->clip ? state->clip->length() : 0.0;
}

float Animator::normalizedTime() const {
    if (!CurrentState()) return 0.0f;
    const double length = ClipLength();
    // Not wrapped or capped: a non-looping 2-second clip left playing for 5 seconds reads 2.5.
    return length > 0.0 ? static_cast<float>(time_ / length) : 1.0f;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    const int state = controller_ ? controller_->FindState(stateName) : -1;
    if (state < 0) {
        Log::Warning(Describe() + ": Play('" + std::string(stateName) + "'): no such state");
        return;
    }
    Enter(state, 0.0);
    // Must follow Enter, because ClipLength reads the state just entered: 0.5 in a 2-second clip
    // starts at 1.0. Setting both times alike keeps the next advance from firing events before
    // that point, while one exactly on it still fires.
    time_ = previousTime_ = std::max(0.0f, normalizedTime) * ClipLength();
}

void Animator::Enter(int state, double time) {
    state_ = state;
    time_ = previousTime_ = time;
    fromStart_ = true;
    passedStart_ = false;
    const auto* s = CurrentState();
    // One flag for each track of the new clip, all cleared, so entering a state again allows its
    // warnings again.
    warnedTracks_.assign(s && s->clip ? s->clip->tracks().size() : 0, false);
}

// ---------------------------------------------------------------------------------------------
// The frame's step

void Animator::StepAll() {
    // Over a snapshot: events may create or destroy animators. New ones start next frame.
    const auto& all = AllAnimators();
    std::vector<Ref<Animator>> animators(all.begin(), all.end());
    for (const Ref<Animator>& ref : animators) {
        Animator* animator = ref.Get();
        // Tested at each animator's turn, not when the snapshot is taken, since a callback of an
        // earlier one may have destroyed or disabled it.
        if (animator && animator->isActiveAndEnabled()) animator->Step(animator->FrameDelta());
    }
}

float Animator::FrameDelta() const {
    return updateMode_ == UpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
}

void Animator::Step(float delta) {
    const auto* state = CurrentState();
    if (!state) {
        // No hand pass runs without a state; goals from the last one must not linger.
        ik_.fill(IKTarget{});
        return;
    }
    // Held for the whole step: a callback may swap the controller, and `due` points into it.
    const std::shared_ptr<AnimatorController> controller = controller_;
    // Keeps alive the clip whose events `due` points to. `state` itself is not read after Advance,
    // as callbacks may replace what it refers to.
    const std::shared_ptr<const AnimationClip> clip = state->clip;
    const Ref<Animator> self(this);

    std::vector<const AnimationEvent*> due;
    Advance(static_cast<double>(delta) * speed_ * state->speed, clip.get(), due);
    if (clip) Sample(*clip);
    if (!self) return;
    RunIKPass();
    // After a swap the new controller has already entered its own default state, so the old clip's
    // events are dropped and the new state waits for the next step.
    if (!self || controller_ != controller) return;
    EvaluateTransitions();
    // Fires the events of the clip that was advanced, even if a transition has just left its
    // state. A receiver therefore already sees the new state, and a trigger it sets is first
    // tested in the next step.
    if (clip) FireEvents(*clip, due);
}

bool Animator::Passed(double moment) const {
    // The interval excludes its start and includes its end, so touching steps never count a moment
    // twice: with steps 0 to 0.5 and 0.5 to 1, a moment at 0.5 belongs to the first. passedStart_
    // includes the start as well, for the first advance after Enter.
    return (passedStart_ ? moment >= previousTime_ : moment > previousTime_) && moment <= time_;
}

void Animator::Advance(double seconds, const AnimationClip* clip,
                       std::vector<const AnimationEvent*>& due) {
    previousTime_ = time_;
    time_ += seconds;
    // Hands the flag over for exactly one advance. A first step of zero seconds still passes a
    // moment at its start, and the following step does not repeat it.
    passedStart_ = fromStart_;
    fromStart_ = false;
    if (!clip) return;
    const double length = clip->length();
    if (!clip->loop() || length <= 0.0) {
        for (const AnimationEvent& e : clip->events())
            if (Passed(e.time())) due.push_back(&e);
        return;
    }
    // Every pass the advance touched, in order; a moment at the end of one pass comes before
    // a moment at the start of the next.
    const auto first = static_cast<long long>(std::floor(previousTime_ / length));
    // For a 1-second loop going from 0.9 to 2.1, passes 0 to 2 are visited: an event at 0 fires
    // for moments 1 and 2, while its moment 0 is already behind.
    const auto last = static_cast<long long>(std::floor(time_ / length));
    for (long long pass = first; pass <= last; ++pass)
        for (const AnimationEvent& e : clip->events())
            if (Passed(static_cast<double>(pass) * length + e.time())) due.push_back(&e);
}

void Animator::Sample(const AnimationClip& clip) {
    const double length = clip.length();
    // Past its end a clip that does not loop holds its final pose. Only a looping clip longer than
    // 0 wraps, since fmod by 0 gives NaN; 2.25 seconds into a 1-second loop samples 0.25.
    double t = std::min(time_, length);
    if (clip.loop() && length > 0.0) t = std::fmod(time_, length);
    const Ref<Animator> self(this);
    for (std::size_t i = 0; i < clip.tracks().size(); ++i) {
        const AnimationClip::Track& track = clip.tracks()[i];
        GameObject* target = TrackObject(track);
        // A binding with a finder drives a component, looked up through the kept entries; one
        // without drives the game object itself and must accept it first.
        if (track.binding.finder()) {
            Component* component = target ? TrackComponent(i, *target, track.binding) : nullptr;
            if (!component) {
                WarnMissing(clip, i, target);
                continue;
            }
            track.binding.ApplyTo(*component, track.curve.Evaluate(static_cast<float>(t)));
        } else {
            if (!target || !track.binding.Accepts(*target)) {
                WarnMissing(clip, i, target);
                continue;
            }
            track.binding.Apply(*target, track.curve.Evaluate(static_cast<float>(t)));
        }
        if (!self) return;  // a setter switched off or destroyed the animated object
    }
}

GameObject* Animator::TrackObject(const AnimationClip::Track& track) const {
    if (track.path.empty()) return gameObject();
    Transform* found = transform()->Find(track.path);
    return found ? found->gameObject() : nullptr;
}

Component* Animator::TrackComponent(std::size_t track, const GameObject& target,
                                    const PropertyBinding& binding) {
    if (track >= trackComponents_.size()) trackComponents_.resize(track + 1);
    // Slots go by track index and outlive state changes, so each use compares target, component
    // version and finder. A failed search is kept too, and is repeated only when one of these
    // changes. A new slot has a null finder, which matches no caller, as Sample comes here only
    // with a real one.
    KeptComponent& kept = trackComponents_[track];
    if (kept.target != target.Id() || kept.components != target.componentsVersion() ||
        kept.finder != binding.finder())
        kept = {target.Id(), target.componentsVersion(), binding.finder(),
                binding.finder()(target)};
    return kept.component.Get();
}

void Animator::WarnMissing(const AnimationClip& clip, std::size_t track, const GameObject* target) {
    const AnimationClip::Track& t = clip.tracks()[track];
    // Paths are looked up every frame, so a missing target may come back; say so only once.
    if (track < warnedTracks_.size() && !warnedTracks_[track]) {
        warnedTracks_[track] = true;
        Log::Warning(Describe() + ": clip '" + clip.name() + "' drives " + t.binding.name() +
                     " of '" + (t.path.empty() ? name() : t.path) + "', " +
                     (target ? "which does not have it" : "which does not exist"));
    }
}

void Animator::RunIKPass() {
    // Cleared before the calls, so a receiver that is disabled or sets nothing leaves weights of
    // 0, not last frame's goals.
    ik_.fill(IKTarget{});
    if (ikReceiversVersion_ != gameObject()->componentsVersion()) {
        ikReceivers_.clear();
        // The receiver type is an interface beside Component, so the cast across finds the
        // component whose handle tells whether the raw pointer may still be used.
        for (AnimatorIKReceiver* r : gameObject()->GetComponents<AnimatorIKReceiver>())
            ikReceivers_.push_back({Ref<Component>(dynamic_cast<Component*>(r)), r});
        ikReceiversVersion_ = gameObject()->componentsVersion();
    }
    const Ref<Animator> self(this);
    // By index: a receiver that adds or removes components only changes the next pass's list.
    for (std::size_t i = 0; i < ikReceivers_.size(); ++i) {
        const Component* c = ikReceivers_[i].component.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        ikReceivers_[i].receiver->OnAnimatorIK(*this);
        if (!self) return;
    }
}

void Animator::SetIKPosition(IKGoal goal, glm::vec3 position) {
    ik_[Index(goal)].position = position;
}
void Animator::SetIKRotation(IKGoal goal, glm::quat rotation) {
    // Stored at unit length, so callers may pass a quaternion that has drifted from it.
    ik_[Index(goal)].rotation = glm::normalize(rotation);
}
void Animator::SetIKPositionWeight(IKGoal goal, float weight) {
    ik_[Index(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::SetIKRotationWeight(IKGoal goal, float weight) {
    ik_[Index(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Transitions

void Animator::EvaluateTransitions() {
    const auto& transitions = controller_->transitions();
    const Transition* taken = nullptr;
    for (const Transition& t : transitions) {
        if (t.from != AnimatorController::kAnyState || t.to < 0) continue;
        // Skipping here lets the search go on to later transitions instead of ending on one that
        // may not restart its own state.
        if (t.to == state_ && !t.canTransitionToSelf) continue;
        if (Holds(t)) {
            taken = &t;
            break;
        }
    }
    // Runs only if no any-state transition was taken, and `!taken` also stops it at the first
    // match.
    for (auto it = transitions.begin(); !taken && it != transitions.end(); ++it)
        if (it->from == state_ && it->to >= 0 && Holds(*it)) taken = &*it;
    if (!taken) return;
    // Only the triggers this transition tested are consumed; others stay set.
    for (const Condition& c : taken->conditions) {
        // The index needs no check: a taken transition had all its conditions hold, which
        // ConditionHolds denies to unknown parameters, and that call also synced values_.
        const auto p = static_cast<std::size_t>(controller_->FindParameter(c.parameter));
        if (controller_->parameters()[p].type == ParameterType::Trigger) values_[p].flag = false;
    }
    // Time beyond the exit is not carried over: leaving a 1-second clip at 1.05 starts the next
    // state at 0. At most one transition is taken per step.
    Enter(taken->to, 0.0);
}

bool Animator::Holds(const Transition& t) const {
    // Needed because all_of is true for an empty list, so such a transition would fire at once.
    if (t.conditions.empty() && !t.exitTime) return false;  // reported by Validate
    if (t.exitTime && !ExitTimeReached(*t.exitTime)) return false;
    return std::all_of(t.conditions.begin(), t.conditions.end(),
                       [this](const Condition& c) { return ConditionHolds(c); });
}

bool Animator::ExitTimeReached(float exitTime) const {
    const double length = ClipLength();
    const auto* state = CurrentState();
    // No clip or an empty one counts as finished. Past this line the length is positive, so the
    // state and its clip exist.
    if (length <= 0.0) return true;
    const bool looping = state->clip->loop();
    // This test stays true once reached, so a condition that comes true later can still take the
    // transition.
    if (!looping || exitTime >= 1.0f) return time_ >= exitTime * length;
    // A looping state offers an exit below 1 once per pass, on the step that passes it.
    const double e = exitTime * length;
    const double first = std::floor(previousTime_ / length);
    // With a 2-second loop and exit time 0.75, e is 1.5: a step from 3.4 to 3.6 passes 3.5 and may
    // leave, but one from 3.6 to 3.8 may not, and the next chance is 5.5.
    for (double pass = std::max(0.0, first); pass * length + e <= time_; ++pass)
        if (Passed(pass * length + e)) return true;
    return false;
}

bool Animator::ConditionHolds(const Condition& c) const {
    const int p = controller_->FindParameter(c.parameter);
    if (p < 0) return false;  // reported by Validate
    const auto& parameter = controller_->parameters()[static_cast<std::size_t>(p)];
    SyncValues();
    const Value& v = values_[static_cast<std::size_t>(p)];
    // A mode used on the wrong parameter type makes the condition false, whatever the value.
    const bool numeric = parameter.type == ParameterType::Float;
    switch (c.mode) {
        case AnimatorController::ConditionMode::If:
            return !numeric && v.flag;
        case AnimatorController::ConditionMode::IfNot:
            // Bools only: an unset trigger does not satisfy IfNot.
            return parameter.type == ParameterType::Bool && !v.flag;
        case AnimatorController::ConditionMode::Greater:
            // Both comparisons are strict, so a value equal to the threshold satisfies neither
            // Greater nor Less.
            return numeric && v.number > c.threshold;
        case AnimatorController::ConditionMode::Less:
            return numeric && v.number < c.threshold;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Events

void Animator::FireEvents(const AnimationClip& clip,
                          const std::vector<const AnimationEvent*>& due) {
    const Ref<Animator> self(this);
    for (const AnimationEvent* e : due) {
        const int called = e->Fire(*gameObject());
        // The remaining events are dropped with the object. If a receiver only changes the state
        // or controller, they still fire, since Step holds their clip.
        if (!self) return;  // a receiver destroyed the animated object
        if (called == 0)
            Log::Warning(Describe() + ": event '" + e->name() + "' of clip '" + clip.name() +
                         "' has no receiver");
    }
}

}  // namespace platform
