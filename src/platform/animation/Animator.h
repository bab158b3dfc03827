#pragma once
// Plays an AnimatorController on its object.
//
// Every animator advances in the frame's animation step (Frame::Run calls StepAll), in
// the order the animators were created, and only while active and enabled; a disabled
// animator keeps its state and resumes where it stopped. One step of one animator:
//   1. advance the current state's time by the frame's delta (scaled, or unscaled in
//      UpdateMode::UnscaledTime) times the animator's and the state's speed;
//   2. sample the state's clip onto the bound properties;
//   3. the hand-placement pass: clear the IK goals, call OnAnimatorIK on the object's
//      receivers (see AnimatorIKReceiver);
//   4. evaluate transitions; the state a transition enters plays from the next step;
//   5. fire the clip's events whose moments the advance passed.
// An animator without a current state only clears its IK goals, so the renderer never shows
// the hands of a pose no longer played.
// Sampling comes before any switch so a state's last frame always lands its final values
// even when one long frame jumps past its end. The result depends only on the deltas given.
//
// Event moments fire once per pass over them, also when a frame jumps over them: each loop of
// a looping clip, and at the end of a clip for a moment at its end. Moments at a state's start
// fire on its first step.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class AnimatorIKReceiver;

class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };
    enum class IKGoal { LeftHand, RightHand };
    struct IKTarget {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };

    Animator();
    ~Animator() override;

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const {
        return controller_;
    }
    // Resets the parameters to the controller's defaults and enters its default state.
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    // A trigger stays set until a transition that tests it is taken, or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    float speed() const { return speed_; }
    // Negative speeds are raised to 0: states play forwards only.
    void SetSpeed(float speed);
    UpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }

    // Empty without a controller.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view name) const {
        return state_ >= 0 && currentStateName() == name;
    }
    // Passes of the current state's clip so far: 0.5 is halfway through the first, 2.25 a
    // quarter into the third. A state without a clip (or with an empty one) reads 1.
    float normalizedTime() const;
    // Enters a state at once, from the given normalized time, whatever the transitions say.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);

    // Hand goals for this frame, for the renderer; set them from OnAnimatorIK.
    void SetIKPosition(IKGoal goal, glm::vec3 position);
    void SetIKRotation(IKGoal goal, glm::quat rotation);
    void SetIKPositionWeight(IKGoal goal, float weight);
    void SetIKRotationWeight(IKGoal goal, float weight);
    const IKTarget& ikTarget(IKGoal goal) const { return ik_[Index(goal)]; }

    // The frame's animation step for every animator.
    static void StepAll();

private:
    struct Value {
        float number = 0.0f;
        bool flag = false;  // a bool's value, or whether a trigger is set
    };
    using ParameterType = AnimatorController::ParameterType;
    using Transition = AnimatorController::Transition;
    using Condition = AnimatorController::Condition;

    static std::size_t Index(IKGoal goal) { return static_cast<std::size_t>(goal); }

    float FrameDelta() const;
    void Step(float delta);
    void Enter(int state, double time);
    const AnimatorController::State* CurrentState() const;
    double ClipLength() const;

    void Advance(double seconds, const AnimationClip* clip,
                 std::vector<const AnimationEvent*>& due);
    void Sample(const AnimationClip& clip);
    GameObject* TrackObject(const AnimationClip::Track& track) const;
    Component* TrackComponent(std::size_t track, const GameObject& target,
                              const PropertyBinding& binding);
    void WarnMissing(const AnimationClip& clip, std::size_t track, const GameObject* target);
    void RunIKPass();
    void EvaluateTransitions();
    bool Holds(const Transition& transition) const;
    bool ExitTimeReached(float exitTime) const;
    bool Passed(double moment) const;
    bool ConditionHolds(const Condition& condition) const;
    void FireEvents(const AnimationClip& clip, const std::vector<const AnimationEvent*>& due);

    void SyncValues() const;
    Value* Find(std::string_view name, ParameterType type, const char* action);
    const Value* Find(std::string_view name, ParameterType type, const char* action) const;
    std::string Describe() const;

    std::shared_ptr<AnimatorController> controller_;
    // Parallel to the controller's parameters; grows when it learns parameters after being
    // assigned, which is why readers may extend it.
    mutable std::vector<Value> values_;
    int state_ = -1;
    double time_ = 0.0;          // seconds into the state, counting every loop
    double previousTime_ = 0.0;  // before the latest advance
    bool fromStart_ = true;      // the next advance also passes the moment it starts at
    bool passedStart_ = false;   // the latest advance did
    std::vector<bool> warnedTracks_;
    // The component each track drives, kept while its target and the target's components
    // stay the same (and the track looks for the same type).
    struct KeptComponent {
        ObjectId target;
        std::uint32_t components = 0;
        PropertyBinding::Finder finder = nullptr;
        Ref<Component> component;
    };
    std::vector<KeptComponent> trackComponents_;
    float speed_ = 1.0f;
    UpdateMode updateMode_ = UpdateMode::Normal;
    std::array<IKTarget, 2> ik_{};
    // The object's IK receivers, listed again only when its components change.
    struct IKReceiverEntry {
        Ref<Component> component;
        AnimatorIKReceiver* receiver;  // the same object, valid while `component` is
    };
    std::vector<IKReceiverEntry> ikReceivers_;
    std::uint32_t ikReceiversVersion_ = 0;
};

}  // namespace platform
