#pragma once

#include <cstdint>

// A small seeded generator (splitmix64), so that a recipe synthesizes the very same samples on
// every machine and every run, whatever the standard library's distributions do.
class SynthRandom {
  public:
    explicit SynthRandom(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
    // Uniform in [-1, 1).
    float bipolar() { return unit() * 2.0f - 1.0f; }
    // Uniform in [low, high).
    float range(float low, float high) { return low + (high - low) * unit(); }

  private:
    uint64_t state_;
};
