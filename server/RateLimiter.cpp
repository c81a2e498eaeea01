/*
 * Decides whether an address may try now, using one credit bucket per address in a map. attempt()
 * holds the mutex throughout, and the private helpers that change buckets rely on that lock. A
 * bucket is brought up to date only when its address tries or when the full table is swept.
 */
#include "server/RateLimiter.hpp"

#include <algorithm>

RateLimiter::RateLimiter(int burst, int windowSeconds, size_t maxAddresses)
    : burst_(std::max(1, burst)),
      windowMillis_(1000LL * std::max(1, windowSeconds)),
      capacity_(burst_ * windowMillis_),
      maxAddresses_(std::max<size_t>(1, maxAddresses)) {}

void RateLimiter::refill(Bucket& bucket, int64_t nowMillis) const {
    // One window's time fills any bucket, so the upper clamp loses nothing and bounds the product
    // after a long idle time; the lower one makes a clock that steps back add nothing.
    const int64_t elapsed = std::clamp<int64_t>(nowMillis - bucket.updatedAt, 0, windowMillis_);
    bucket.credits = std::min(capacity_, bucket.credits + elapsed * burst_);
    bucket.updatedAt = std::max(bucket.updatedAt, nowMillis);
}

// Both divisions round up: with burst 10 and a 60 s window an empty bucket misses 60000 credits,
// which takes 6000 ms, so the answer is 6.
int RateLimiter::secondsUntilAffordable(const Bucket& bucket) const {
    const int64_t missing = std::max<int64_t>(0, windowMillis_ - bucket.credits);
    const int64_t millis = (missing + burst_ - 1) / burst_;
    return static_cast<int>(std::max<int64_t>(1, (millis + 999) / 1000));
}

void RateLimiter::forgetRefilled(int64_t nowMillis) {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        refill(it->second, nowMillis);
        it = it->second.credits >= capacity_ ? buckets_.erase(it) : std::next(it);
    }
}

RateLimiter::Decision RateLimiter::attempt(const std::string& address, int64_t nowMillis) {
    std::lock_guard lock(mutex_);
    auto found = buckets_.find(address);
    if (found == buckets_.end()) {
        if (buckets_.size() >= maxAddresses_) forgetRefilled(nowMillis);
        // Still full: every known address is busy, so a new one waits like a busy one would.
        if (buckets_.size() >= maxAddresses_) return {false, secondsUntilAffordable(Bucket{0, nowMillis})};
        found = buckets_.emplace(address, Bucket{capacity_, nowMillis}).first;
    }
    Bucket& bucket = found->second;
    refill(bucket, nowMillis);
    if (bucket.credits < windowMillis_) return {false, secondsUntilAffordable(bucket)};
    bucket.credits -= windowMillis_;
    return {true, 0};
}

size_t RateLimiter::trackedAddresses() const {
    std::lock_guard lock(mutex_);
    return buckets_.size();
}
