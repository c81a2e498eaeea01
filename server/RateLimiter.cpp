/*
 * Grants or refuses attempts from a credit bucket kept for each address group, with one mutex
 * guarding the table. attempt finds or creates the bucket, refills it for the time passed and then
 * spends from it. buckets_ and recency_ must change together, since each bucket holds the iterator
 * of its own list entry.
 */
#include "server/RateLimiter.hpp"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>

RateLimiter::RateLimiter(int burst, int windowSeconds, size_t maxAddresses)
    : burst_(std::max(1, burst)),
      windowMillis_(1000LL * std::max(1, windowSeconds)),
      capacity_(burst_ * windowMillis_),
      maxAddresses_(std::max<size_t>(1, maxAddresses)) {}

std::string RateLimiter::groupOf(const std::string& address) {
    in6_addr a{};
    if (address.find(':') == std::string::npos || inet_pton(AF_INET6, address.c_str(), &a) != 1)
        return address;
    char text[INET6_ADDRSTRLEN] = {};
    if (IN6_IS_ADDR_V4MAPPED(&a)) {
        inet_ntop(AF_INET, a.s6_addr + 12, text, sizeof text);
        return text;
    }
    std::fill(a.s6_addr + 8, a.s6_addr + 16, 0);
    inet_ntop(AF_INET6, &a, text, sizeof text);
    return std::string(text) + "/64";
}

void RateLimiter::refill(Bucket& bucket, int64_t nowMillis) const {
    // A reading older than updatedAt counts as no time passed, and one full window already fills
    // an empty bucket.
    const int64_t elapsed = std::clamp<int64_t>(nowMillis - bucket.updatedAt, 0, windowMillis_);
    bucket.credits = std::min(capacity_, bucket.credits + elapsed * burst_);
    bucket.updatedAt = std::max(bucket.updatedAt, nowMillis);
}

int RateLimiter::secondsUntilAffordable(const Bucket& bucket) const {
    const int64_t missing = std::max<int64_t>(0, windowMillis_ - bucket.credits);
    // Rounded up twice, so a client is not told to return early: with burst 10 and a 60 s window
    // an empty bucket lacks 60000 credits, which gives 6000 ms and 6 seconds.
    const int64_t millis = (missing + burst_ - 1) / burst_;
    return static_cast<int>(std::max<int64_t>(1, (millis + 999) / 1000));
}

RateLimiter::Decision RateLimiter::attempt(const std::string& address, int64_t nowMillis) {
    const std::string key = groupOf(address);
    std::lock_guard lock(mutex_);
    auto found = buckets_.find(key);
    if (found == buckets_.end()) {
        if (buckets_.size() >= maxAddresses_) {
            // The map entry goes first because its key is read from the list's front.
            buckets_.erase(recency_.front());
            recency_.pop_front();
        }
        found =
            buckets_.emplace(key, Bucket{capacity_, nowMillis, recency_.insert(recency_.end(), key)}).first;
    } else {
        recency_.splice(recency_.end(), recency_, found->second.recency);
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
