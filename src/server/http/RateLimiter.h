#pragma once
// A token bucket per client address: `perSecond` requests a second on average, bursts of up to
// twice that (and at least one). The clock is passed in, so the buckets can be tested without
// waiting.
//
// Buckets that have filled up again are dropped now and then, so a stream of new addresses
// cannot grow the table without bound.

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    struct Decision {
        bool allowed = true;
        // When refused: whole seconds until a token is there again (at least 1).
        int retryAfterSeconds = 0;
    };

    // perSecond 0 allows everything.
    explicit RateLimiter(double perSecond, Now now = Clock::now);

    Decision Take(std::string_view address);

    std::size_t TrackedAddresses() const;

private:
    struct Bucket {
        double tokens = 0.0;
        Clock::time_point updated;
    };

    void Refill(Bucket& bucket, Clock::time_point now) const;
    void DropFullBuckets(Clock::time_point now);

    double perSecond_;
    double burst_;
    Now now_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point lastSweep_;
};

}  // namespace server
