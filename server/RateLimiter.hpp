#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

// How often each address may try: a bucket of `burst` attempts per address that refills evenly
// over `windowSeconds`, so an address gets `burst` attempts at once and then one every
// windowSeconds / burst. The table of addresses is bounded: when it is full, addresses whose
// bucket has refilled are forgotten (they behave as new ones), and if none has, a new address is
// refused until one does. Times are milliseconds of any steady clock the caller chooses. Safe to
// use from several threads.
class RateLimiter {
  public:
    struct Decision {
        bool allowed = true;
        int retryAfterSeconds = 0;  // when refused: until the next attempt is free
    };

    RateLimiter(int burst, int windowSeconds, size_t maxAddresses = 10'000);

    Decision attempt(const std::string& address, int64_t nowMillis);
    size_t trackedAddresses() const;

  private:
    // Whole numbers, so that refills are exact: an attempt costs windowMillis credits and a
    // bucket gains `burst` credits a millisecond, up to burst * windowMillis.
    struct Bucket {
        int64_t credits;
        int64_t updatedAt;
    };
    void refill(Bucket& bucket, int64_t nowMillis) const;
    void forgetRefilled(int64_t nowMillis);

    int secondsUntilAffordable(const Bucket& bucket) const;

    const int64_t burst_;
    const int64_t windowMillis_;
    const int64_t capacity_;
    const size_t maxAddresses_;
    std::unordered_map<std::string, Bucket> buckets_;
    mutable std::mutex mutex_;
};
