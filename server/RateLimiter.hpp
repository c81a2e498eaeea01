#pragma once

#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

// How often each address may try: a bucket of `burst` attempts per address that refills evenly
// over `windowSeconds`, so an address gets `burst` attempts at once and then one every
// windowSeconds / burst. IPv6 addresses count by their /64, the block one subscriber holds, so a
// player cannot step around the limit by changing the lower half. The table of addresses is
// bounded: when it is full, the address seen least recently is forgotten to make room (it then
// behaves as a new one), so a flood of new addresses never locks new players out. Times are
// milliseconds of any steady clock the caller chooses. Safe to use from several threads.
class RateLimiter {
  public:
    struct Decision {
        bool allowed = true;
        int retryAfterSeconds = 0;  // when refused: until the next attempt is free
    };

    RateLimiter(int burst, int windowSeconds, size_t maxAddresses = 10'000);

    Decision attempt(const std::string& address, int64_t nowMillis);
    size_t trackedAddresses() const;

    // The key an address is counted under: an IPv6 address's first 64 bits ("2001:db8:1:2::/64"),
    // an IPv4-mapped IPv6 address as its IPv4 address, anything else as it is.
    static std::string groupOf(const std::string& address);

  private:
    // Whole numbers, so that refills are exact: an attempt costs windowMillis credits and a
    // bucket gains `burst` credits a millisecond, up to burst * windowMillis.
    struct Bucket {
        int64_t credits;
        int64_t updatedAt;
        std::list<std::string>::iterator recency;
    };
    void refill(Bucket& bucket, int64_t nowMillis) const;
    int secondsUntilAffordable(const Bucket& bucket) const;

    const int64_t burst_;
    const int64_t windowMillis_;
    const int64_t capacity_;
    const size_t maxAddresses_;
    std::unordered_map<std::string, Bucket> buckets_;
    std::list<std::string> recency_;  // least recently seen first
    mutable std::mutex mutex_;
};
