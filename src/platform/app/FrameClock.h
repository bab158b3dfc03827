#pragma once
// Where a frame's unscaled step comes from.
//
// RealClock measures the wall clock between frames (the window). VirtualClock advances a fixed
// step per frame (headless runs and tests): as fast as the machine goes, or paced to real
// time so a watched headless run looks like a played one.

#include <chrono>

namespace platform {

class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Blocks as the clock requires (pacing) and returns the step of the frame to run.
    virtual float NextFrame() = 0;
};

class RealClock final : public FrameClock {
public:
    // targetFrameRate <= 0 runs uncapped; otherwise sleeps away the rest of each frame.
    explicit RealClock(int targetFrameRate);
    float NextFrame() override;
    void SetTargetFrameRate(int rate) { targetFrameRate_ = rate; }

private:
    using Clock = std::chrono::steady_clock;
    int targetFrameRate_;
    Clock::time_point last_;
    bool first_ = true;
};

class VirtualClock final : public FrameClock {
public:
    enum class Pacing { AsFastAsPossible, RealTime };
    VirtualClock(float step, Pacing pacing);
    float NextFrame() override;
    float Step() const { return step_; }

private:
    using Clock = std::chrono::steady_clock;
    float step_;
    Pacing pacing_;
    Clock::time_point next_;
    bool first_ = true;
};

}  // namespace platform
