#pragma once

#include <cstdint>

// Repeatable noise for the liquids' motion: the same numbers on every run and every machine, from
// the position and the game time alone (no random source is drawn from while painting).
class LiquidNoise {
  public:
    // 0..1 for a pair of whole numbers.
    static float hash(int32_t x, int32_t y);
    // The 32-bit hash behind hash().
    static uint32_t mix(uint32_t a, uint32_t b);

    // Smooth value noise in 0..1 with features about one unit apart. It remembers the lattice
    // square of the last sample, so runs of nearby samples (a row of cells) cost little.
    float smooth(float x, float y);

  private:
    bool known_ = false;
    int32_t ix_ = 0, iy_ = 0;
    float corners_[4] = {};
};
