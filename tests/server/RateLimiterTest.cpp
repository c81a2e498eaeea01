/*
 * Checks how a rate limiter hands out attempts per address, how many addresses it remembers and
 * how it groups them. Every attempt is given its time in milliseconds, so the tests wait for
 * nothing and can hit the exact moment at which an attempt comes back. Each test builds its own
 * limiter, so no allowance carries over.
 */
#include <gtest/gtest.h>

#include "server/RateLimiter.hpp"

TEST(RateLimiterTest, AnAddressGetsItsBurstAtOnceAndThenOneAttemptPerShareOfTheWindow) {
    RateLimiter limiter(3, 60);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.attempt("10.0.0.1", 0).allowed);
    // One share is 60 s / 3 = 20 s, and with all three attempts spent at time 0 the whole share is
    // still to wait.
    RateLimiter::Decision refused = limiter.attempt("10.0.0.1", 0);
    EXPECT_FALSE(refused.allowed);
    EXPECT_EQ(refused.retryAfterSeconds, 20);
    // A refusal does not push the refill back: after this one at 19'999 the attempt at 20'000
    // still passes.
    EXPECT_FALSE(limiter.attempt("10.0.0.1", 19'999).allowed);
    EXPECT_TRUE(limiter.attempt("10.0.0.1", 20'000).allowed);
    EXPECT_FALSE(limiter.attempt("10.0.0.1", 20'000).allowed);
    EXPECT_TRUE(limiter.attempt("10.0.0.2", 20'000).allowed) << "each address has its own allowance";
    // Idle for long, the allowance is the burst again, never more.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.attempt("10.0.0.1", 10'000'000).allowed);
    EXPECT_FALSE(limiter.attempt("10.0.0.1", 10'000'000).allowed);
}

// A table filled with new addresses makes room by forgetting the one seen least recently: a new
// player is never locked out, and an address that keeps trying is still remembered (and limited).
TEST(RateLimiterTest, AFullTableForgetsTheAddressSeenLeastRecently) {
    // Two attempts per address and room for three addresses, which "busy", "a" and "b" fill.
    RateLimiter limiter(2, 60, 3);
    EXPECT_TRUE(limiter.attempt("busy", 0).allowed);
    EXPECT_TRUE(limiter.attempt("busy", 0).allowed);
    for (const char* address : {"a", "b"}) EXPECT_TRUE(limiter.attempt(address, 0).allowed);
    // The refused attempt still renews the place of "busy", so "a" and "b" are now older.
    EXPECT_FALSE(limiter.attempt("busy", 1).allowed) << "seen last now";
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(limiter.attempt("new" + std::to_string(i), 2).allowed) << "no new player waits";
    EXPECT_EQ(limiter.trackedAddresses(), 3u);
}

TEST(RateLimiterTest, IPv6AddressesCountByTheirSlash64) {
    const struct {
        const char* address;
        const char* group;
    } cases[] = {{"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
                 {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
                 {"::ffff:192.0.2.7", "192.0.2.7"},
                 {"192.0.2.7", "192.0.2.7"},
                 {"not an address", "not an address"}};
    for (const auto& c : cases) EXPECT_EQ(RateLimiter::groupOf(c.address), c.group) << c.address;

    RateLimiter limiter(2, 60);
    EXPECT_TRUE(limiter.attempt("2001:db8:1:2::1", 0).allowed);
    EXPECT_TRUE(limiter.attempt("2001:db8:1:2::2", 0).allowed);
    EXPECT_FALSE(limiter.attempt("2001:db8:1:2:ffff::9", 0).allowed) << "the same /64";
    EXPECT_TRUE(limiter.attempt("2001:db8:1:3::1", 0).allowed) << "the next /64 is someone else";
}
