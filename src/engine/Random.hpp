#pragma once

#include <cstdint>

// Static access to the running engine's random source, the way game code draws numbers:
//   int skin = Random::Range(0, skins.size());
// Every random choice of the game goes through here, so a run is repeatable from its seed.
class Random {
  public:
    // A whole number in [minInclusive, maxExclusive).
    static int Range(int minInclusive, int maxExclusive);
    // A number in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A number in [0, 1).
    static float value();
    static void InitState(uint64_t seed);
};
