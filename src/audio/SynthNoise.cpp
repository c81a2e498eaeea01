/*
 * Makes noise bursts sample by sample: a random value is coloured, filtered, shaped by the
 * envelope and tremolo, and added to a shared buffer. read() fills the settings from the
 * parameters but leaves gain at its default for the caller to set. The random generator belongs to
 * the caller and carries its state from one burst to the next.
 */
#include "audio/SynthNoise.hpp"

#include <algorithm>
#include <cmath>

#include "audio/AudioClip.hpp"
#include "audio/Oscillator.hpp"
#include "audio/SvfFilter.hpp"
#include "audio/SynthEnvelope.hpp"
#include "audio/SynthParams.hpp"
#include "audio/SynthRandom.hpp"

SynthNoise SynthNoise::read(const SynthParams& p) {
    SynthNoise n;
    std::string color = p.choice("color", "white", {"white", "pink", "brown"});
    n.color = color == "pink" ? Color::Pink : color == "brown" ? Color::Brown : Color::White;
    std::string filter = p.choice("filter", "none", {"none", "lowpass", "bandpass", "highpass"});
    n.filter = filter == "lowpass"    ? Filter::Lowpass
               : filter == "bandpass" ? Filter::Bandpass
               : filter == "highpass" ? Filter::Highpass
                                      : Filter::None;
    // The cutoff has no default, so naming a filter makes it required. Without a filter these
    // three keys stay unread.
    if (n.filter != Filter::None) {
        n.cutoff = p.frequency("cutoff");
        n.cutoffEnd = p.frequency("cutoffEnd", 0.0f);
        n.q = p.number("q", n.q, 0.1f, 30.0f);
    }
    n.attack = p.number("attack", n.attack, 0.0f, 5.0f);
    n.decay = p.number("decay", n.decay, 0.0f, 20.0f);
    n.release = p.number("release", n.release, 0.0f, 5.0f);
    n.tremoloRate = p.number("tremoloRate", 0.0f, 0.0f, 100.0f);
    n.tremoloDepth = p.number("tremoloDepth", 0.0f, 0.0f, 1.0f);
    n.duration = p.number("duration", 0.001f, 30.0f);
    return n;
}

void SynthNoise::renderInto(std::vector<float>& out, size_t offset, SynthRandom& random) const {
    const float rate = AudioClip::kFrequency;
    const SynthEnvelope envelope{attack, decay, duration, release};
    // Never past the longest clip, however long or late the note: the work stays bounded.
    if (offset >= AudioClip::kMaxSamples) return;
    const size_t count = std::min(envelope.sampleCount(), AudioClip::kMaxSamples - offset);
    SynthEnvelope::Cursor env(envelope);
    if (out.size() < offset + count) out.resize(offset + count, 0.0f);

    SvfFilter svf;
    float brown = 0.0f, p0 = 0.0f, p1 = 0.0f, p2 = 0.0f;
    const float endCutoff = cutoffEnd > 0.0f ? cutoffEnd : cutoff;
    for (size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / rate;
        // One draw per sample whatever the colour, so changing a burst's length shifts the noise
        // of later bursts that share the generator.
        float white = random.bipolar();
        float s = white;
        if (color == Color::Brown) {
            // A leaky running sum: the division by 1.02 pulls it back towards zero, so it cannot
            // drift away. The factor 3.5 makes up for the level lost.
            brown = (brown + 0.02f * white) / 1.02f;
            s = brown * 3.5f;
        } else if (color == Color::Pink) {
            // Three smoothers of different speeds plus some raw white add up to a spectrum that
            // falls gently towards the treble.
            p0 = 0.99765f * p0 + white * 0.0990460f;
            p1 = 0.96300f * p1 + white * 0.2965164f;
            p2 = 0.57000f * p2 + white * 1.0526913f;
            s = (p0 + p1 + p2 + white * 0.1848f) * 0.25f;
        }
        if (filter != Filter::None) {
            // Recomputed every 16 samples to save the pow and tan calls. It must also run at i =
            // 0, because a new filter's coefficients are zero.
            if (i % 16 == 0) {
                float progress = std::min(t / std::max(duration, 1e-4f), 1.0f);
                // The sweep is even in octaves: from 200 to 3200 Hz it passes 800 halfway.
                // Progress stops at 1, so the release stays at the end cutoff.
                svf.setup(cutoff * std::pow(endCutoff / cutoff, progress), q);
            }
            auto y = svf.process(s);
            s = filter == Filter::Lowpass ? y.low : filter == Filter::Highpass ? y.high : y.bandNormalized;
        }
        float level = env.next();
        // The level swings between 1 and 1 - tremoloDepth: a depth of 0.5 moves it between full
        // and half.
        if (tremoloRate > 0.0f) level *= 1.0f - tremoloDepth * 0.5f * (1.0f + sineOfTurns(tremoloRate * t));
        out[offset + i] += s * level * gain;
    }
}
