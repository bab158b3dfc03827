#include "platform/app/FrameClock.h"

#include <cassert>
#include <thread>

namespace platform {

RealClock::RealClock(int targetFrameRate) : targetFrameRate_(targetFrameRate) {}

float RealClock::NextFrame() {
    if (first_) {
        first_ = false;
        last_ = Clock::now();
        return 0.0f;
    }
    if (targetFrameRate_ > 0) {
        auto frame = std::chrono::duration<double>(1.0 / targetFrameRate_);
        // Sleep, not spin: the window must not burn a core to hold 60 frames a second.
        std::this_thread::sleep_until(last_ + std::chrono::duration_cast<Clock::duration>(frame));
    }
    auto now = Clock::now();
    float step = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return step;
}

VirtualClock::VirtualClock(float step, Pacing pacing) : step_(step), pacing_(pacing) {
    assert(step > 0.0f && "a virtual clock needs a positive step");
}

float VirtualClock::NextFrame() {
    if (pacing_ == Pacing::RealTime) {
        auto now = Clock::now();
        if (first_) {
            first_ = false;
            next_ = now;
        }
        std::this_thread::sleep_until(next_);
        next_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step_));
        // After a stall, pace from now rather than rushing to catch up.
        if (next_ < now) next_ = now;
    }
    return step_;
}

}  // namespace platform
