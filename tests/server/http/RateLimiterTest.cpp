#include "server/http/RateLimiter.h"

#include <gtest/gtest.h>

namespace server {
namespace {

using namespace std::chrono_literals;

// A clock the test moves by hand.
class RateLimiterTest : public ::testing::Test {
protected:
    RateLimiter Limiter(double perSecond) {
        return RateLimiter(perSecond, [this] { return now_; });
    }

    int Allowed(RateLimiter& limiter, const std::string& address, int attempts) {
        int allowed = 0;
        for (int i = 0; i < attempts; ++i) allowed += limiter.Take(address).allowed ? 1 : 0;
        return allowed;
    }

    RateLimiter::Clock::time_point now_{std::chrono::hours(1)};
};

TEST_F(RateLimiterTest, AllowsABurstOfTwiceTheRateThenRefuses) {
    RateLimiter limiter = Limiter(10);
    EXPECT_EQ(Allowed(limiter, "10.0.0.1", 25), 20);
    RateLimiter::Decision refused = limiter.Take("10.0.0.1");
    EXPECT_FALSE(refused.allowed);
    EXPECT_EQ(refused.retryAfterSeconds, 1);
}

TEST_F(RateLimiterTest, RefillsAtTheRateUpToTheBurst) {
    RateLimiter limiter = Limiter(10);
    ASSERT_EQ(Allowed(limiter, "10.0.0.1", 20), 20);
    now_ += 500ms;  // five tokens back
    EXPECT_EQ(Allowed(limiter, "10.0.0.1", 10), 5);
    now_ += 1h;  // never more than the burst
    EXPECT_EQ(Allowed(limiter, "10.0.0.1", 30), 20);
}

TEST_F(RateLimiterTest, KeepsOneBucketPerAddress) {
    RateLimiter limiter = Limiter(1);
    ASSERT_EQ(Allowed(limiter, "10.0.0.1", 5), 2);
    EXPECT_EQ(Allowed(limiter, "10.0.0.2", 5), 2);
    EXPECT_EQ(Allowed(limiter, "::1", 5), 2);
}

TEST_F(RateLimiterTest, TellsWhenToComeBack) {
    RateLimiter limiter = Limiter(0.25);  // a token every 4 s; a burst holds one at least
    ASSERT_TRUE(limiter.Take("10.0.0.1").allowed);
    now_ += 1s;
    RateLimiter::Decision refused = limiter.Take("10.0.0.1");
    EXPECT_FALSE(refused.allowed);
    EXPECT_EQ(refused.retryAfterSeconds, 3);
    now_ += 2500ms;
    EXPECT_EQ(limiter.Take("10.0.0.1").retryAfterSeconds, 1);  // rounded up, never 0
    now_ += 500ms;
    EXPECT_TRUE(limiter.Take("10.0.0.1").allowed);
}

TEST_F(RateLimiterTest, AClockSteppingBackTakesNothingAway) {
    RateLimiter limiter = Limiter(10);
    ASSERT_EQ(Allowed(limiter, "10.0.0.1", 10), 10);
    now_ -= 10s;
    EXPECT_EQ(Allowed(limiter, "10.0.0.1", 20), 10);
}

TEST_F(RateLimiterTest, ZeroTurnsTheLimitOff) {
    RateLimiter limiter = Limiter(0);
    EXPECT_EQ(Allowed(limiter, "10.0.0.1", 10000), 10000);
    EXPECT_EQ(limiter.TrackedAddresses(), 0u);
}

TEST_F(RateLimiterTest, ForgetsAddressesWhoseBucketsFilledUp) {
    RateLimiter limiter = Limiter(10);
    for (int i = 0; i < 100; ++i) limiter.Take("10.0.1." + std::to_string(i));
    EXPECT_EQ(limiter.TrackedAddresses(), 100u);
    // Ten seconds on, those buckets are full again, and the next request sweeps them out.
    now_ += 10s;
    ASSERT_EQ(Allowed(limiter, "10.0.0.1", 25), 20);
    EXPECT_EQ(limiter.TrackedAddresses(), 1u);
    // A forgotten address starts again with a full bucket, as it would have had.
    EXPECT_EQ(Allowed(limiter, "10.0.1.7", 25), 20);
    // An address whose bucket is short at a sweep keeps it: half a second after emptying it,
    // it has five tokens, not a fresh twenty.
    now_ += 9500ms;
    ASSERT_EQ(Allowed(limiter, "10.0.0.1", 25), 20);
    now_ += 500ms;
    EXPECT_EQ(Allowed(limiter, "10.0.0.1", 25), 5);
    EXPECT_EQ(limiter.TrackedAddresses(), 1u);
}

}  // namespace
}  // namespace server
