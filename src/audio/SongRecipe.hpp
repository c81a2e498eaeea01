#pragma once

#include "audio/SynthRenderer.hpp"

class SynthParams;

// "song": a small looping tune on a bar grid: one chord symbol per bar ("C", "Am", "G7"), a
// melody, and four parts (lead, pad, bass, drums). The clip is exactly the bars long; notes that
// ring past the end are folded back onto the beginning, so the loop has no seam.
class SongRecipe {
  public:
    static SynthRenderer song(const SynthParams& params);
};
