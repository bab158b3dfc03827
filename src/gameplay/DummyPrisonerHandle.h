#pragma once
// An idle prisoner in a cell: every 5 s of game time it sets its animator's "ChangeState"
// float to one of AnimNmbr, which the idle blend tree maps to a pose (standing, leaning,
// sitting, lying, doing push-ups from 0 to 1). The loop runs while the prisoner's object is
// active and starts over, with a fresh pose, each time the object is shown again.

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class DummyPrisonerHandle : public platform::Component {
public:
    static constexpr float kPoseSeconds = 5.0f;

    platform::Ref<platform::Animator> AnimtrRef;
    std::vector<float> AnimNmbr{0.0f, 0.2f, 0.4f, 0.8f, 1.0f};

    // Activation covers the first start as well, so the loop is never started twice.
    void OnEnable() override;
    // Picks a pose now and restarts the 5 s loop.
    void PlayRndmAnim();

private:
    void SetRandomPose();
    platform::Routine ChangePoses();

    platform::RoutineHandle loop_;
};
