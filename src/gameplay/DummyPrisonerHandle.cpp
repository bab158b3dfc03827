/*
 * Sets a random pose on activation, then leaves a looping coroutine to pick another after each
 * wait.
 */
#include "gameplay/DummyPrisonerHandle.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"

void DummyPrisonerHandle::OnEnable() {
    AnimtrRef = GetComponent<platform::Animator>();
    if (!AnimtrRef) platform::Log::Warning("Idle prisoner '" + name() + "' has no animator");
    PlayRndmAnim();
}

void DummyPrisonerHandle::PlayRndmAnim() {
    SetRandomPose();
    // Without this stop, each restart would add another loop changing poses.
    StopRoutine(loop_);
    loop_ = StartRoutine(ChangePoses());
}

void DummyPrisonerHandle::SetRandomPose() {
    if (!AnimtrRef || AnimNmbr.empty()) return;
    // The index must stay below the size: five entries allow 0 to 4.
    const int index = platform::Random::Range(0, static_cast<int>(AnimNmbr.size()));
    AnimtrRef->SetFloat("ChangeState", AnimNmbr[static_cast<std::size_t>(index)]);
}

platform::Routine DummyPrisonerHandle::ChangePoses() {
    for (;;) {
        co_await platform::WaitForSeconds(kPoseSeconds);
        SetRandomPose();
    }
}
