#pragma once

#include "audio/SynthRenderer.hpp"

class SynthParams;

// Unpitched recipes. "noise": a filtered noise burst (whooshes, hiss, splash, rumble).
// "crackle": random pops over a noise bed (burning wood, splintering, sizzling).
class NoiseRecipes {
  public:
    static SynthRenderer noise(const SynthParams& params);
    static SynthRenderer crackle(const SynthParams& params);
};
