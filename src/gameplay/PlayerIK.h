#pragma once
// The guard's hand placement: during the animator's hand pass it puts both hands on the
// carried parcel while the box pose is on, and the left hand on the attendance counter while
// the counter pose is on (the counter wins the left hand when both are). The gameplay
// controller turns the poses on and off for the tasks.

#include <glm/glm.hpp>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorIKReceiver.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class PlayerIK : public platform::Component, public platform::AnimatorIKReceiver {
public:
    // The animator on the guard's own object, found when it starts.
    platform::Ref<platform::Animator> PlayerAnimator;
    platform::Ref<platform::Transform> BoxPickRightHandPosRot;
    platform::Ref<platform::Transform> BoxPickLeftHandPosRot;
    platform::Ref<platform::Transform> CounterLeftHandPosRot;
    bool BoxPickIkActive = false;
    bool CounterIkActive = false;
    // The parcel model shown in the guard's hands while the box pose is on.
    platform::Ref<platform::GameObject> TempBox;

    // Look and body tuning kept with the character's set-up; the hand pass does not use them.
    glm::vec3 HipRotation{0.0f};
    platform::Ref<platform::Transform> lookTarget;
    float lookWeight = 0.0f;
    float bodyWeight = 0.0f;
    float headWeight = 0.0f;
    float eyesWeight = 0.0f;
    float clampWeight = 0.0f;

    void Start() override;
    void SetBoxIKActive(bool active);
    void SetCounterIKActive(bool active);
    void OnAnimatorIK(platform::Animator& animator) override;

private:
    static void PlaceHand(platform::Animator& animator, platform::Animator::IKGoal goal,
                          const platform::Ref<platform::Transform>& target);
};
