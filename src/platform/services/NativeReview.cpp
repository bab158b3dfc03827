/*
 * Each request adds an entry to a list and raises a single flag, so two requests before a
 * dismissal leave two entries but one prompt.
 */
#include "platform/services/NativeReview.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

struct ReviewState {
    std::vector<ReviewRequest> requests;
    bool pending = false;
};

ReviewState& State() {
    static ReviewState state;
    return state;
}

}  // namespace

void NativeReview::RequestReview() {
    ReviewState& state = State();
    state.requests.push_back(ReviewRequest{Time::UnscaledTimeAsDouble(), Time::FrameCount()});
    state.pending = true;
    Log::Info("Review prompt requested");
}

const std::vector<ReviewRequest>& NativeReview::Requests() {
    return State().requests;
}

bool NativeReview::HasPendingPrompt() {
    return State().pending;
}

void NativeReview::DismissPrompt() {
    // Lowers only the flag; the list of requests stays until Reset.
    State().pending = false;
}

void NativeReview::Reset() {
    State() = ReviewState{};
}

}  // namespace platform
