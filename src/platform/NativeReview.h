#pragma once
// The platform's in-app review prompt.
//
// Asking shows the system's prompt; whether it appears, and what the player answers, is the
// system's business, so callers learn nothing back. The requests are kept so the front-end can
// show a prompt and tests can see when one was asked for. Main thread only.

#include <cstdint>
#include <vector>

namespace platform {

struct ReviewRequest {
    double time;
    std::uint64_t frame;
};

class NativeReview {
public:
    static void RequestReview();
    static const std::vector<ReviewRequest>& Requests();
    static bool HasPendingPrompt();
    static void DismissPrompt();
    static void Reset();
};

}  // namespace platform
