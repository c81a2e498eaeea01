#pragma once

#include <cstdint>

// The engine's one source of random choices: a small seeded generator (PCG32), so that a run
// with the same seed makes the same choices in the same order, on every machine. The numbers
// come from our own arithmetic, not from the standard library's distributions, whose results
// differ between library versions.
class RandomSource {
  public:
    static constexpr uint64_t kDefaultSeed = 20240601;

    explicit RandomSource(uint64_t seed = kDefaultSeed) { reseed(seed); }

    void reseed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    // 32 uniformly random bits.
    uint32_t next();
    // A whole number from `minInclusive` up to but not including `maxExclusive`, each equally
    // likely; `minInclusive` when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // A number from `minInclusive` to `maxInclusive`.
    float range(float minInclusive, float maxInclusive);
    // A number in [0, 1).
    float value();

  private:
    uint64_t seed_ = 0;
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};
