#pragma once

#include <cstddef>
#include <vector>

class SynthParams;
class SynthRandom;

// A burst of noise: a colour (white, pink, brown), an optional filter whose cutoff sweeps over
// the burst (whooshes), an envelope and a tremolo (the rumble of a rolling boulder).
struct SynthNoise {
    enum class Color { White, Pink, Brown };
    enum class Filter { None, Lowpass, Bandpass, Highpass };

    Color color = Color::White;
    Filter filter = Filter::None;
    float cutoff = 1000.0f;
    float cutoffEnd = 0.0f;  // 0 = no sweep
    float q = 0.7f;
    float attack = 0.002f;
    float decay = 0.0f;  // seconds to fall to 1/e after the attack; 0 = held
    float release = 0.02f;
    float tremoloRate = 0.0f;
    float tremoloDepth = 0.0f;  // 0..1
    float duration = 0.1f;      // seconds before the release
    float gain = 1.0f;

    // Mixes the burst into `out` from sample `offset` on, growing it as needed (never past a clip's limit).
    void renderInto(std::vector<float>& out, size_t offset, SynthRandom& random) const;
    // The work of rendering it, in seconds of one voice.
    double cost() const { return static_cast<double>(duration) + static_cast<double>(release); }

    // Reads color, filter, cutoff, cutoffEnd, q, attack, decay, release, tremoloRate,
    // tremoloDepth and duration.
    static SynthNoise read(const SynthParams& params);
};
