/*
 * Checks that a review request puts up a card on the next step, and that clicking "Not now" ends
 * the pending prompt at once and takes the card away one step later.
 */
#include <gtest/gtest.h>

#include "desktop/ReviewPromptOverlay.h"
#include "platform/services/NativeReview.h"
#include "platform/ui/UiQuery.h"
#include "support/WorldFixture.h"

namespace desktop::test {
namespace {

class ReviewPromptOverlayTest : public platform::test::WorldTest {};

TEST_F(ReviewPromptOverlayTest, ShowsWhileAReviewIsAskedAndAnAnswerClosesIt) {
    ReviewPromptOverlay::Create();
    Step();
    EXPECT_EQ(platform::GameObject::Find("ReviewCard"), nullptr);
    platform::NativeReview::RequestReview();
    Step();
    ASSERT_NE(platform::GameObject::Find("ReviewCard"), nullptr);
    ASSERT_TRUE(platform::UiQuery::Click("Not now"));
    // Checked before the next step: the click itself settles the prompt, and only the card's
    // removal waits for a frame.
    EXPECT_FALSE(platform::NativeReview::HasPendingPrompt());
    Step();
    EXPECT_EQ(platform::GameObject::Find("ReviewCard"), nullptr);
    EXPECT_EQ(platform::NativeReview::Requests().size(), 1u) << "the request stays on record";
}

}  // namespace
}  // namespace desktop::test
