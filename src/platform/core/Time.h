#pragma once
// Game time: what the frame function advances once per frame.
//
// Scaled time follows TimeScale (0 pauses gameplay); unscaled time follows the frame clock,
// which is real in a window and virtual when headless, so "real-time" waits stay
// reproducible in tests and bot runs.

#include <cstdint>

namespace platform {

class Time {
public:
    static float TimeScale() { return timeScale_; }
    // Negative scales make no sense for a clock; they are clamped to 0.
    static void SetTimeScale(float scale);

    static float DeltaTime() { return deltaTime_; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    // Totals are kept in double so long sessions keep millisecond precision.
    static float TimeSinceStart() { return static_cast<float>(time_); }
    static double TimeAsDouble() { return time_; }
    static float UnscaledTime() { return static_cast<float>(unscaledTime_); }
    static double UnscaledTimeAsDouble() { return unscaledTime_; }
    static std::uint64_t FrameCount() { return frameCount_; }

    // The frame clock's longest step; a stall (debugger, window drag) becomes one long frame
    // instead of a burst of time that teleports everything.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Called by the frame function only.
    static void BeginFrame(float unscaledDelta);
    static void Reset();

private:
    static inline float timeScale_ = 1.0f;
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline std::uint64_t frameCount_ = 0;
};

}  // namespace platform
