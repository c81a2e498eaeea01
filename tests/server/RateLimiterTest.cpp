/*
 * Checks a per-address rate limiter by passing the time to it in milliseconds, so no test waits.
 * Both the allowance of one address and the size of the address table are followed up to their
 * limits.
 */
#include <gtest/gtest.h>

#include "server/RateLimiter.hpp"

TEST(RateLimiterTest, AnAddressGetsItsBurstAtOnceAndThenOneAttemptPerShareOfTheWindow) {
    RateLimiter limiter(3, 60);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.attempt("10.0.0.1", 0).allowed);
    RateLimiter::Decision refused = limiter.attempt("10.0.0.1", 0);
    EXPECT_FALSE(refused.allowed);
    // 60 s shared by 3 attempts gives one back every 20 s: 19'999 ms is too early, 20'000 ms is
    // enough. The refusals in between cost nothing.
    EXPECT_EQ(refused.retryAfterSeconds, 20);
    EXPECT_FALSE(limiter.attempt("10.0.0.1", 19'999).allowed);
    EXPECT_TRUE(limiter.attempt("10.0.0.1", 20'000).allowed);
    EXPECT_FALSE(limiter.attempt("10.0.0.1", 20'000).allowed);
    EXPECT_TRUE(limiter.attempt("10.0.0.2", 20'000).allowed) << "each address has its own allowance";
    // Idle for long, the allowance is the burst again, never more.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.attempt("10.0.0.1", 10'000'000).allowed);
    EXPECT_FALSE(limiter.attempt("10.0.0.1", 10'000'000).allowed);
}

TEST(RateLimiterTest, TheAddressTableStaysBoundedAndForgetsOnlyRefilledAddresses) {
    // Two attempts per 10 s, three addresses at most. Having spent one attempt at 0, an address is
    // full again at 5'000 ms and can make room for "d".
    RateLimiter limiter(2, 10, 3);
    for (const char* address : {"a", "b", "c"}) EXPECT_TRUE(limiter.attempt(address, 0).allowed);
    EXPECT_FALSE(limiter.attempt("d", 1'000).allowed) << "everyone known is still busy";
    EXPECT_EQ(limiter.trackedAddresses(), 3u);
    EXPECT_TRUE(limiter.attempt("d", 5'000).allowed) << "refilled addresses were forgotten";
    EXPECT_LE(limiter.trackedAddresses(), 3u);
}
