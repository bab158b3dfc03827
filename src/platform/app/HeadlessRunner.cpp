#include "platform/app/HeadlessRunner.h"

#include "platform/app/Application.h"
#include "platform/app/FrameClock.h"
#include "platform/services/VideoPlayer.h"

namespace platform {

RunSummary HeadlessRunner::Run() {
    // On the virtual clock a frame may wait for the video decoder: runs stay reproducible.
    VideoPlayer::SetLockstep(true);
    int rate = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
    VirtualClock clock(1.0f / static_cast<float>(rate), options_.fast
                                                            ? VirtualClock::Pacing::AsFastAsPossible
                                                            : VirtualClock::Pacing::RealTime);
    return RunLoop::Run(clock, {options_.frames, options_.seconds});
}

}  // namespace platform
