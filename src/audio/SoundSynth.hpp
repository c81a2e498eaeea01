#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioClip.hpp"
#include "audio/SynthRenderer.hpp"

class SynthParams;

// Turns a recipe (a name and its parameters, as the sound definitions file gives them) into a
// clip, deterministically: the same recipe gives the same samples on every run.
//
// Recipes: "tone", "notes" (TonalRecipes), "noise", "crackle" (NoiseRecipes), "formant"
// (VoiceRecipe), "song" (SongRecipe) and "layers", which mixes other recipes at offsets.
// Every clip is normalized to its "peak" (default 0.9). A clip meant to loop has its end
// cross-faded into its start so the loop does not click ("song" is seamless by construction);
// one that does not loop fades out over its last few milliseconds.
class SoundSynth {
  public:
    // The recipe names above.
    static const std::vector<std::string>& recipes();
    static bool hasRecipe(const std::string& recipe);

    // Reads and checks every parameter now, throwing SoundDataError (naming the entry) for a
    // wrong one or one the recipe does not know; the samples are made when first asked for.
    static std::shared_ptr<const AudioClip> prepare(const std::string& name, const std::string& recipe,
                                                    const SynthParams& params, bool loop);

  private:
    static SynthRenderer read(const std::string& recipe, const SynthParams& params);
    static SynthRenderer layers(const SynthParams& params);
    static void finishClip(std::vector<float>& samples, float peak, bool loop, bool seamless);
    static void crossfadeSeam(std::vector<float>& samples);
};
