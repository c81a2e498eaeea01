/*
 * Maps a recipe name to the code that reads its parameters, and wraps the resulting renderer in a
 * clip. prepare() does the checking at once; the clip later calls the stored closure, which
 * renders and then runs finishClip() to set the level and treat the ends. Layers go through read()
 * again, so they are mixed at their raw level and only the sum is normalized.
 */
#include "audio/SoundSynth.hpp"

#include <algorithm>
#include <cmath>

#include "audio/NoiseRecipes.hpp"
#include "audio/SongRecipe.hpp"
#include "audio/SoundDataError.hpp"
#include "audio/SynthParams.hpp"
#include "audio/TonalRecipes.hpp"
#include "audio/VoiceRecipe.hpp"

namespace {
constexpr float kSilence = 1e-4f;       // -80 dB: a clip this faint is left as it is
constexpr float kSeamSeconds = 0.05f;   // loop cross-fade
constexpr float kTailSeconds = 0.003f;  // fade-out of one-shot clips
}  // namespace

const std::vector<std::string>& SoundSynth::recipes() {
    static const std::vector<std::string> names = {"tone",    "notes", "noise", "crackle",
                                                   "formant", "song",  "layers"};
    return names;
}

bool SoundSynth::hasRecipe(const std::string& recipe) {
    const auto& names = recipes();
    return std::find(names.begin(), names.end(), recipe) != names.end();
}

// Each name in recipes() needs a branch here, since hasRecipe() accepts a name from that list
// alone.
SynthRenderer SoundSynth::read(const std::string& recipe, const SynthParams& p) {
    if (recipe == "tone") return TonalRecipes::tone(p);
    if (recipe == "notes") return TonalRecipes::notes(p);
    if (recipe == "noise") return NoiseRecipes::noise(p);
    if (recipe == "crackle") return NoiseRecipes::crackle(p);
    if (recipe == "formant") return VoiceRecipe::formant(p);
    if (recipe == "song") return SongRecipe::song(p);
    if (recipe == "layers") return layers(p);
    // Callers check the name first; this is the backstop.
    throw SoundDataError(p.file(), p.pointer("recipe"), "unknown recipe \"" + recipe + "\"");
}

SynthRenderer SoundSynth::layers(const SynthParams& p) {
    struct Layer {
        SynthRenderer render;
        size_t offset;
        float gain;
    };
    std::vector<Layer> parts;
    for (const SynthParams& layer : p.objects("layers")) {
        std::string recipe = layer.text("recipe", "");
        if (!hasRecipe(recipe)) layer.fail("recipe", "unknown recipe \"" + recipe + "\"");
        if (recipe == "song") layer.fail("recipe", "a song cannot be a layer");
        // The 60-second limit keeps the offset within the longest clip. The renderer below
        // subtracts it from kMaxSamples in unsigned arithmetic, which would wrap for a larger one.
        const float at = layer.number("at", 0.0f, 0.0f, 60.0f);
        const float gain = layer.number("gain", 1.0f, 0.0f, 8.0f);
        parts.push_back({read(recipe, layer), static_cast<size_t>(at * AudioClip::kFrequency), gain});
        // One object holds the layer's own keys and those of its recipe, so it can be closed only
        // after read() has taken its share.
        layer.finish();
    }
    // A fixed length (the loop length of a looping cue, or a cut-off); else as long as the layers.
    size_t length = p.has("duration")
                        ? static_cast<size_t>(p.number("duration", 0.01f, 60.0f) * AudioClip::kFrequency)
                        : 0;
    return [parts = std::move(parts), length] {
        std::vector<float> out;
        for (const Layer& part : parts) {
            std::vector<float> s = part.render();
            s.resize(std::min(s.size(), AudioClip::kMaxSamples - part.offset));  // offsets are within it
            if (out.size() < part.offset + s.size()) out.resize(part.offset + s.size(), 0.0f);
            for (size_t i = 0; i < s.size(); ++i) out[part.offset + i] += s[i] * part.gain;
        }
        // Cuts a longer mix or pads a shorter one with silence: a duration of 2 gives 88200
        // samples either way.
        if (length > 0) out.resize(length, 0.0f);
        return out;
    };
}

void SoundSynth::crossfadeSeam(std::vector<float>& s) {
    // The last `fade` samples are blended into the first ones and cut off, so the end leads
    // straight into the beginning. Equal-power weights keep unrelated noise at an even level.
    size_t fade = std::min(static_cast<size_t>(kSeamSeconds * AudioClip::kFrequency), s.size() / 4);
    if (fade == 0) return;
    size_t keep = s.size() - fade;
    for (size_t i = 0; i < fade; ++i) {
        float w = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
        // At i = 0 the weight of the old start is near zero, so the first sample is almost
        // s[keep], the one that followed the new last sample. The squared weights sum to 1.
        s[i] = s[i] * std::sqrt(w) + s[keep + i] * std::sqrt(1.0f - w);
    }
    s.resize(keep);
}

void SoundSynth::finishClip(std::vector<float>& s, float peak, bool loop, bool seamless) {
    float loudest = 0.0f;
    for (float& v : s) {
        // One infinite sample would make the scale zero and itself NaN, so such values are
        // silenced before the maximum is taken.
        if (!std::isfinite(v)) v = 0.0f;
        loudest = std::max(loudest, std::fabs(v));
    }
    if (loudest >= kSilence) {
        // A loudest sample of 0.3 and a peak of 0.9 scale everything by 3. The threshold above
        // also prevents a division by zero.
        const float scale = peak / loudest;
        for (float& v : s) v *= scale;
    }
    if (loop && !seamless) {
        crossfadeSeam(s);
    } else if (!loop) {
        // The loop below runs backwards from the end: the last sample is multiplied by 0, the one
        // before by 1/132, and so on. A clip shorter than the tail fades over its whole length.
        size_t tail = std::min(static_cast<size_t>(kTailSeconds * AudioClip::kFrequency), s.size());
        for (size_t i = 0; i < tail; ++i)
            s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(tail);
    }
}

std::shared_ptr<const AudioClip> SoundSynth::prepare(const std::string& name, const std::string& recipe,
                                                     const SynthParams& p, bool loop) {
    const float peak = p.number("peak", 0.9f, 0.05f, 1.0f);
    SynthRenderer render = read(recipe, p);
    p.finish();
    const bool seamless = recipe == "song";
    // The closure holds copies and the moved renderer, not `p`, because it runs after this call
    // has returned.
    return std::make_shared<const AudioClip>(name, [render = std::move(render), peak, loop, seamless] {
        std::vector<float> samples = render();
        finishClip(samples, peak, loop, seamless);
        return samples;
    });
}
