/*
 * Logs each review request with its unscaled time and frame, and keeps one pending flag shared by
 * all of them.
 */
#include "platform/NativeReview.h"

#include "platform/Log.h"
#include "platform/Time.h"

namespace platform {
namespace {
std::vector<ReviewRequest>& Store() {
    static std::vector<ReviewRequest> requests;
    return requests;
}
bool pending = false;
}  // namespace

void NativeReview::RequestReview() {
    Store().push_back({Time::UnscaledTimeAsDouble(), Time::FrameCount()});
    pending = true;
    Log::Info("Review prompt requested");
}

const std::vector<ReviewRequest>& NativeReview::Requests() {
    return Store();
}

bool NativeReview::HasPendingPrompt() {
    return pending;
}

void NativeReview::DismissPrompt() {
    // The recorded requests stay; Reset is what clears both, so Requests() still lists a dismissed
    // one.
    pending = false;
}

void NativeReview::Reset() {
    Store().clear();
    pending = false;
}

}  // namespace platform
