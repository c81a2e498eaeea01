/*
 * Advances a 64-bit state by multiply and add, and derives every kind of number from the 32 bits
 * of next().
 */
#include "engine/RandomSource.hpp"

void RandomSource::reseed(uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    // The increment must be odd for the state to run through its full period.
    increment_ = (seed << 1u) | 1u;
    next();
    state_ += 0x853C49E6748FEA9BULL ^ seed;
    next();
}

uint32_t RandomSource::next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rotation is 0, into 0.
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

int RandomSource::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely: drop the top part that does not divide evenly.
    const uint32_t limit = static_cast<uint32_t>(-span) % span;
    // For a span of 10 the limit is 6, so draws 0 to 5 are repeated.
    uint32_t r = next();
    while (r < limit) r = next();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + r % span);
}

float RandomSource::value() {
    // 24 bits fit a float exactly, keeping the result below 1.
    return static_cast<float>(next() >> 8u) * (1.0f / 16777216.0f);
}

float RandomSource::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}
