/*
 * Checks that each review request is recorded with its frame and time, while at most one prompt is
 * pending however often it is requested. The tests step the world to known frames, call
 * RequestReview, and follow the prompt until DismissPrompt or Reset clears it.
 */
#include "platform/services/NativeReview.h"

#include <gtest/gtest.h>

#include "platform/core/LogCapture.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

class NativeReviewTest : public WorldTest {};

TEST_F(NativeReviewTest, ARequestIsRecordedLoggedAndLeavesAPromptPending) {
    ScopedLogCapture log;
    // Three steps give frame 3 and 3/60 = 0.05 seconds, so a step here is one sixtieth of a
    // second.
    Step(3);
    NativeReview::RequestReview();
    ASSERT_EQ(NativeReview::Requests().size(), 1u);
    EXPECT_EQ(NativeReview::Requests()[0].frame, 3u);
    EXPECT_NEAR(NativeReview::Requests()[0].unscaledTime, 3.0 / 60.0, 1e-6);
    EXPECT_TRUE(log->Contains("Review prompt requested"));
    EXPECT_TRUE(NativeReview::HasPendingPrompt());
    NativeReview::DismissPrompt();
    EXPECT_FALSE(NativeReview::HasPendingPrompt());
}

TEST_F(NativeReviewTest, RequestsWhileTheDialogIsUpKeepOneDialog) {
    NativeReview::RequestReview();
    Step(2);
    NativeReview::RequestReview();
    // Both requests are kept, from frames 0 and 2, although they share one dialog.
    EXPECT_EQ(NativeReview::Requests().size(), 2u);
    EXPECT_EQ(NativeReview::Requests()[1].frame, 2u);
    NativeReview::DismissPrompt();
    EXPECT_FALSE(NativeReview::HasPendingPrompt()) << "one dismissal closes it";
    NativeReview::DismissPrompt();  // harmless when nothing is up
    // A dismissal does not block later requests; a new one raises the prompt again.
    NativeReview::RequestReview();
    EXPECT_TRUE(NativeReview::HasPendingPrompt());
}

TEST_F(NativeReviewTest, ResetForgetsRequestsAndThePrompt) {
    NativeReview::RequestReview();
    NativeReview::Reset();
    EXPECT_TRUE(NativeReview::Requests().empty());
    EXPECT_FALSE(NativeReview::HasPendingPrompt());
}

}  // namespace
}  // namespace platform::test
