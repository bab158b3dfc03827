/*
 * Grants or refuses requests from per-address buckets kept in one table behind one mutex. Nothing
 * runs in the background: Take refills the bucket it touches from the time passed since its last
 * update, and now and then sweeps the table first.
 */
#include "server/http/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace server {
namespace {

// How often full buckets are swept out; a sweep walks the whole table.
constexpr std::chrono::seconds kSweepEvery{10};

}  // namespace

// At 0.2 a second the burst is max(1, 0.4) = 1; without that floor no bucket could reach a whole
// token.
RateLimiter::RateLimiter(double perSecond, Now now)
    : perSecond_(perSecond),
      burst_(std::max(1.0, 2.0 * perSecond)),
      now_(std::move(now)),
      lastSweep_(now_()) {}

RateLimiter::Decision RateLimiter::Take(std::string_view address) {
    if (perSecond_ <= 0.0) return {};
    Clock::time_point now = now_();
    std::lock_guard lock(mutex_);
    // The sweep comes before the lookup because it may erase this address's own bucket.
    if (now - lastSweep_ >= kSweepEvery) DropFullBuckets(now);
    auto [it, added] = buckets_.try_emplace(std::string(address), Bucket{burst_, now});
    Bucket& bucket = it->second;
    if (!added) Refill(bucket, now);
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        return {};
    }
    // At 0.5 a second with 0.25 tokens left, the wait is 0.75 / 0.5 = 1.5, reported as 2 seconds.
    double wait = (1.0 - bucket.tokens) / perSecond_;
    return {false, std::max(1, static_cast<int>(std::ceil(wait)))};
}

std::size_t RateLimiter::TrackedAddresses() const {
    std::lock_guard lock(mutex_);
    return buckets_.size();
}

void RateLimiter::Refill(Bucket& bucket, Clock::time_point now) const {
    // A clock that steps back adds nothing rather than taking tokens away.
    double seconds = std::max(0.0, std::chrono::duration<double>(now - bucket.updated).count());
    bucket.tokens = std::min(burst_, bucket.tokens + seconds * perSecond_);
    bucket.updated = std::max(bucket.updated, now);
}

void RateLimiter::DropFullBuckets(Clock::time_point now) {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        // Dropping a full bucket loses nothing: Take starts a new address with a full one.
        Refill(it->second, now);
        it = it->second.tokens >= burst_ ? buckets_.erase(it) : std::next(it);
    }
    lastSweep_ = now;
}

}  // namespace server
