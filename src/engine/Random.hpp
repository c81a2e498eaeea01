#pragma once

#include <cstdint>

// Static access to the running engine's random source, the way game code draws:
//
//     int cue = Random::Range(1, 4);            // 1, 2 or 3
//     float size = Random::Range(0.8f, 1.2f);
//
// Every random choice goes through here (or Engine::random()), never through a generator of its
// own, so a headless run with the same seed is the same run every time.
class Random {
  public:
    // Uniform in [min, max).
    static float Range(float min, float max);
    // Uniform among min .. max - 1.
    static int Range(int min, int max);
    // Uniform in [0, 1).
    static float value();
    // A fresh 32-bit number, for seeding the looks of effects and the like.
    static uint32_t bits();
};
