/*
 * Pins the guard's hands to target transforms during the animator's IK pass. The two setters store
 * flags that OnAnimatorIK reads on each pass, so a pose changes at the next pass rather than at
 * the call.
 */
#include "gameplay/PlayerIK.h"

#include "platform/core/Log.h"

using Goal = platform::Animator::IKGoal;

void PlayerIK::Start() {
    PlayerAnimator = GetComponent<platform::Animator>();
    if (!PlayerAnimator)
        platform::Log::Warning("Guard '" + name() + "' has no animator for its hands");
}

void PlayerIK::SetBoxIKActive(bool active) {
    BoxPickIkActive = active;
    if (TempBox) TempBox->SetActive(active);
}

void PlayerIK::SetCounterIKActive(bool active) {
    CounterIkActive = active;
}

void PlayerIK::OnAnimatorIK(platform::Animator& animator) {
    if (BoxPickIkActive) {
        PlaceHand(animator, Goal::RightHand, BoxPickRightHandPosRot);
        PlaceHand(animator, Goal::LeftHand, BoxPickLeftHandPosRot);
    }
    // Comes after the box pose so that its left-hand goal overwrites the one just set; in the
    // other order the parcel would win.
    if (CounterIkActive) PlaceHand(animator, Goal::LeftHand, CounterLeftHandPosRot);
}

void PlayerIK::PlaceHand(platform::Animator& animator, Goal goal,
                         const platform::Ref<platform::Transform>& target) {
    // Without a target the goal's weights stay as they were, since there is no position to pull
    // the hand to.
    if (!target) return;
    animator.SetIKPositionWeight(goal, 1.0f);
    animator.SetIKRotationWeight(goal, 1.0f);
    animator.SetIKPosition(goal, target->position());
    animator.SetIKRotation(goal, target->rotation());
}
