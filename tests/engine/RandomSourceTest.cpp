/*
 * Checks that random numbers repeat for a given seed, stay within their ranges, and are shared
 * between an engine and the static Random calls of game code. The seeds are fixed, so each run
 * draws the same numbers.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Random.hpp"
#include "engine/RandomSource.hpp"

TEST(RandomSource, TheSameSeedGivesTheSameChoicesAndAnotherSeedOthers) {
    RandomSource a(42), b(42), c(43);
    std::vector<uint32_t> sa, sb, sc;
    for (int i = 0; i < 64; ++i) {
        sa.push_back(a.next());
        sb.push_back(b.next());
        sc.push_back(c.next());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    // Reseeding restarts the sequence from its first number, however many were drawn.
    a.reseed(42);
    EXPECT_EQ(a.next(), sa[0]);
}

TEST(RandomSource, RangesStayInsideTheirBoundsAndReachEveryValue) {
    RandomSource r(7);
    std::array<int, 4> seen{};
    for (int i = 0; i < 4000; ++i) {
        const int v = r.range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        ++seen[static_cast<size_t>(v)];
        const float f = r.value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        const float g = r.range(-2.0f, 3.0f);
        ASSERT_GE(g, -2.0f);
        ASSERT_LE(g, 3.0f);
    }
    // 4000 draws over four values give 1000 each on average; 120 is more than four standard
    // deviations of about 27.
    for (int n : seen) EXPECT_NEAR(n, 1000, 120) << "each of four about equally often";
    EXPECT_EQ(r.range(5, 5), 5) << "an empty range gives its start";
    EXPECT_EQ(r.range(5, 2), 5);
}

TEST(RandomSource, GameCodeDrawsFromTheRunningEnginesSource) {
    Engine engine;
    engine.random().reseed(99);
    const int first = Random::Range(0, 1000);
    // Goes back to the same seed by the static route, so the next draw must repeat the first.
    Random::InitState(99);
    EXPECT_EQ(Random::Range(0, 1000), first);
}
