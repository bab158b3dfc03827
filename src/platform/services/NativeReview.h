#pragma once
// The store review prompt, as the desktop build stands in for it.
//
// A request is recorded (when and in which frame) and leaves a prompt pending; the front-end
// shows a small, unobtrusive dialog while one is pending and dismisses it when the player
// closes it. Platforms throttle real prompts and never tell the game whether one appeared, so
// callers get no answer here either. Main thread only.

#include <cstdint>
#include <vector>

namespace platform {

struct ReviewRequest {
    double unscaledTime = 0.0;  // Time::UnscaledTimeAsDouble() at the request
    std::uint64_t frame = 0;    // Time::FrameCount() at the request
};

class NativeReview {
public:
    static void RequestReview();
    static const std::vector<ReviewRequest>& Requests();

    // A second request while the dialog is up keeps the one dialog.
    static bool HasPendingPrompt();
    static void DismissPrompt();

    static void Reset();
};

}  // namespace platform
