#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Random.hpp"
#include "engine/RandomSource.hpp"

namespace {
std::vector<uint64_t> draws(RandomSource& source, int n) {
    std::vector<uint64_t> out;
    for (int i = 0; i < n; ++i) out.push_back(source.nextU64());
    return out;
}

TEST(RandomSourceTest, ASeedGivesTheSameSequenceOnEveryMachine) {
    RandomSource a(7), b(7), other(8);
    const std::vector<uint64_t> first = draws(a, 5);
    EXPECT_EQ(first, draws(b, 5));
    EXPECT_NE(first, draws(other, 5));
    a.reseed(7);
    EXPECT_EQ(draws(a, 5), first) << "reseeding starts the sequence over";
    // Pinned: replays recorded with a seed must stay valid when the code around them changes.
    RandomSource pinned(1);
    EXPECT_EQ(pinned.nextU64(), 0xb3f2af6d0fc710c5ull);
}

TEST(RandomSourceTest, RangesStayInsideTheirBoundsAndReachEveryWholeNumber) {
    RandomSource source(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int n = source.range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
        seen.insert(n);
        const float f = source.range(0.8f, 1.2f);
        ASSERT_GE(f, 0.8f);
        ASSERT_LT(f, 1.2f);
        const float v = source.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(source.range(5, 5), 5) << "an empty range gives its start";
    EXPECT_EQ(source.range(2.0f, 1.0f), 2.0f);
    const int wide = source.range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomSourceTest, GameCodeDrawsFromTheRunningEngine) {
    Engine engine;
    engine.random().reseed(11);
    RandomSource same(11);
    EXPECT_EQ(Random::Range(0, 1000), same.range(0, 1000));
    EXPECT_EQ(Random::Range(0.0f, 1.0f), same.range(0.0f, 1.0f));
}
}  // namespace
