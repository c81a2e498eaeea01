#pragma once

#include "audio/SynthRenderer.hpp"

class SynthParams;

// "formant": a voiced sound, a buzzing source shaped by resonances the way a throat shapes a
// vowel. The heroine's alarmed "oh!", the ducks' quacks and the dinosaur's roar are all this
// recipe with other pitch curves and resonances; a second set of resonances glides the vowel
// ("u" to "a" makes a quack).
class VoiceRecipe {
  public:
    static SynthRenderer formant(const SynthParams& params);
};
