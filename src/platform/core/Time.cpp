/*
 * Advances the scaled and unscaled clocks together. The step is clamped before it is scaled: at
 * scale 2, a stall of 0.5 s counts as 1/3 s unscaled and 2/3 s scaled.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Time::SetTimeScale(float scale) {
    timeScale_ = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
}

void Time::BeginFrame(float unscaledDelta) {
    float step =
        std::isfinite(unscaledDelta) ? std::clamp(unscaledDelta, 0.0f, kMaximumDeltaTime) : 0.0f;
    ++frameCount_;
    unscaledDeltaTime_ = step;
    deltaTime_ = step * timeScale_;
    unscaledTime_ += step;
    time_ += deltaTime_;
}

void Time::Reset() {
    timeScale_ = 1.0f;
    deltaTime_ = unscaledDeltaTime_ = 0.0f;
    time_ = unscaledTime_ = 0.0;
    frameCount_ = 0;
}

}  // namespace platform
