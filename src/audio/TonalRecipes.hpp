#pragma once

#include "audio/SynthRenderer.hpp"

class SynthParams;

// Pitched recipes. "tone": one note with an optional sweep (clicks, pops, boings, thuds).
// "notes": a phrase of notes on a beat grid (fanfares, chimes, the coin's "claim").
class TonalRecipes {
  public:
    static SynthRenderer tone(const SynthParams& params);
    static SynthRenderer notes(const SynthParams& params);
};
