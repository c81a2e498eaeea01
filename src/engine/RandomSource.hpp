#pragma once

#include <cstdint>

// The engine's one source of random numbers (xoshiro256**, seeded through splitmix64). Every
// random choice of the game draws from the running engine's source, so a run with the same seed,
// scene and input makes the same choices on every machine: the draws are our own arithmetic, not
// the standard library's distributions, whose results differ between implementations.
class RandomSource {
  public:
    // The seed of a source nobody seeded: tests and headless runs are repeatable by default.
    static constexpr uint64_t kDefaultSeed = 1;

    explicit RandomSource(uint64_t seed = kDefaultSeed) { reseed(seed); }

    // Starts the sequence of `seed` over.
    void reseed(uint64_t seed);
    // A seed that differs from one start to the next (a game in a window, the level checker's
    // sample), from the clocks: never used by a headless run that must repeat.
    static uint64_t seedFromClock();
    // The seed the sequence last started from.
    uint64_t seed() const { return seed_; }

    // The next 64 (or 32) uniformly random bits.
    uint64_t nextU64();
    uint32_t nextU32() { return static_cast<uint32_t>(nextU64() >> 32); }
    // Uniform in [0, 1).
    float value();
    // Uniform in [min, max) (min when max <= min).
    float range(float min, float max);
    // Uniform among the whole numbers min .. max - 1 (min when max <= min), without bias.
    int range(int min, int max);

  private:
    uint64_t seed_ = kDefaultSeed;
    uint64_t state_[4] = {};
};
