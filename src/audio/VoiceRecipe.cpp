/*
 * Mixes a sawtooth of moving pitch with noise, feeds the mix to parallel band-pass filters and
 * scales their weighted sum by an envelope and a growl. The recipe is read once into a Voice,
 * which the returned closure holds by value. Rendering creates its generator, oscillator and
 * filters afresh on each call, so one seed gives the same samples every time.
 */
#include "audio/VoiceRecipe.hpp"

#include <algorithm>
#include <cmath>

#include "audio/AudioClip.hpp"
#include "audio/Oscillator.hpp"
#include "audio/SvfFilter.hpp"
#include "audio/SynthEnvelope.hpp"
#include "audio/SynthParams.hpp"
#include "audio/SynthRandom.hpp"

namespace {
constexpr double kMaxSeconds = 30.0;

struct Point {
    float time;
    float hz;
};

struct Formant {
    float freq, bandwidth, gain;
};

// Rendering relies on `pitch` and `start` not being empty, on pitch times never going back, and on
// `end` having as many rows as `start`.
struct Voice {
    SynthEnvelope envelope;
    std::vector<Point> pitch;
    std::vector<Formant> start, end;
    float breath, vibratoRate, vibratoDepth, jitter, growlRate, growlDepth;
    uint64_t seed;

    // Pitch between the points, moving evenly in octaves rather than in Hz.
    float pitchAt(float t) const {
        // The first pitch holds before its time and the last one after its own. Two rows at the
        // same time make a step: the earlier pitch applies up to that moment, the later one after
        // it.
        if (t <= pitch.front().time) return pitch.front().hz;
        for (size_t i = 1; i < pitch.size(); ++i) {
            if (t > pitch[i].time) continue;
            float span = pitch[i].time - pitch[i - 1].time;
            float w = span > 0.0f ? (t - pitch[i - 1].time) / span : 1.0f;
            // Halfway from 200 Hz to 800 Hz this gives 400 Hz, one octave from each, where a
            // straight line in Hz would give 500.
            return pitch[i - 1].hz * std::pow(pitch[i].hz / pitch[i - 1].hz, w);
        }
        return pitch.back().hz;
    }

    std::vector<float> render() const {
        const float rate = AudioClip::kFrequency;
        const float duration = envelope.hold;
        SynthRandom random(seed);
        SynthEnvelope::Cursor env(envelope);
        Oscillator buzz(Oscillator::Wave::Saw);
        std::vector<SvfFilter> filters(start.size());
        std::vector<float> gains(start.size());
        float gainSum = 0.0f;
        // Only the starting gains are summed, and the end gains are divided by the same total, so
        // a louder end set makes the sound swell. Gains of 1 and 0.5 become about 0.67 and 0.33.
        for (const Formant& f : start) gainSum += f.gain;
        float wobble = 0.0f;  // slowly wandering pitch offset, for a rough, living voice
        float f0 = pitch.front().hz;
        std::vector<float> out(envelope.sampleCount(), 0.0f);
        for (size_t i = 0; i < out.size(); ++i) {
            float t = static_cast<float>(i) / rate;
            // Smooths noise with a time constant of about 500 samples. It draws a number even when
            // jitter is 0, so changing jitter leaves the rest of the random sequence alone.
            wobble += (random.bipolar() - wobble) * 0.002f;
            // True for sample 0 as well, so the filters are set up before they process anything.
            if (i % 16 == 0) {
                // Pitch and resonances move at control rate (every 0.36 ms).
                float progress = std::min(t / duration, 1.0f);
                float cents = jitter * 600.0f * wobble;
                if (vibratoRate > 0.0f) cents += vibratoDepth * sineOfTurns(vibratoRate * t);
                // 1200 cents double the pitch. Jitter of 1 bounds the wander at 600 cents, half an
                // octave, either way.
                f0 = pitchAt(t) * std::exp2(cents / 1200.0f);
                for (size_t k = 0; k < filters.size(); ++k) {
                    float fc = start[k].freq + (end[k].freq - start[k].freq) * progress;
                    float bw = start[k].bandwidth + (end[k].bandwidth - start[k].bandwidth) * progress;
                    // Centre over bandwidth is the filter's Q: 700 Hz with a bandwidth of 100 Hz
                    // gives 7. Both ends of the glide have a positive bandwidth, so the divisor
                    // stays above zero.
                    filters[k].setup(fc, fc / bw);
                    gains[k] = (start[k].gain + (end[k].gain - start[k].gain) * progress) / gainSum;
                }
            }
            float source = buzz.next(f0) * (1.0f - breath) + random.bipolar() * breath;
            float s = 0.0f;
            for (size_t k = 0; k < filters.size(); ++k)
                s += gains[k] * filters[k].process(source).bandNormalized;
            float level = env.next();
            // The growl only lowers the level: a depth of 0.5 swings it between full and half.
            if (growlRate > 0.0f) level *= 1.0f - growlDepth * 0.5f * (1.0f + sineOfTurns(growlRate * t));
            out[i] = s * level;
        }
        return out;
    }
};

std::vector<Point> readPitch(const SynthParams& p) {
    std::vector<Point> points;
    for (const JsonCursor& row : p.rows("pitch")) {
        SynthParams::expectRow(row, 2, 2, "[seconds, pitch]");
        const float time = row.item(0).real(JsonRange::from(0.0, kMaxSeconds));
        // Equal times are allowed, which is how a curve jumps in pitch.
        if (!points.empty() && time < points.back().time)
            row.item(0).fail("must not be before the row above");
        points.push_back({time, SynthParams::frequencyOf(row.item(1))});
    }
    return points;
}

std::vector<Formant> readFormants(const SynthParams& p, const std::string& key) {
    std::vector<Formant> formants;
    for (const JsonCursor& row : p.rows(key)) {
        SynthParams::expectRow(row, 3, 3, "[Hz, bandwidth Hz, gain]");
        formants.push_back({row.item(0).real(JsonRange::above(0.0, 20000.0)),
                            row.item(1).real(JsonRange::above(0.0, 20000.0)),
                            row.item(2).real(JsonRange::above(0.0, 100.0))});
    }
    return formants;
}
}  // namespace

SynthRenderer VoiceRecipe::formant(const SynthParams& p) {
    Voice v;
    v.envelope.hold = p.number("duration", 0.01f, static_cast<float>(kMaxSeconds));
    v.pitch = readPitch(p);
    v.start = readFormants(p, "formants");
    // Without a second set both ends are equal, and the resonances stay still.
    v.end = v.start;
    if (p.has("formantsEnd")) {
        v.end = readFormants(p, "formantsEnd");
        // Rendering indexes `end` by the row count of `start`, so a shorter list would be read
        // past its end.
        if (v.end.size() != v.start.size()) p.fail("formantsEnd", "must have as many rows as formants");
    }
    v.breath = p.number("breath", 0.05f, 0.0f, 1.0f);
    v.vibratoRate = p.number("vibratoRate", 0.0f, 0.0f, 50.0f);
    v.vibratoDepth = p.number("vibratoDepth", 0.0f, 0.0f, 1200.0f);
    v.jitter = p.number("jitter", 0.0f, 0.0f, 1.0f);
    v.growlRate = p.number("growlRate", 0.0f, 0.0f, 200.0f);
    v.growlDepth = p.number("growlDepth", 0.0f, 0.0f, 1.0f);
    v.envelope.attack = p.number("attack", 0.02f, 0.0f, 5.0f);
    v.envelope.decay = p.number("decay", 0.0f, 0.0f, 20.0f);
    v.envelope.release = p.number("release", 0.08f, 0.0f, 5.0f);
    v.seed = static_cast<uint64_t>(p.number("seed", 1.0f, 0.0f, 1e9f));
    // Charged once the envelope is filled in, as the cost depends on its span: three formants over
    // 2 seconds count as 6.
    p.spend(static_cast<double>(v.envelope.span()) * static_cast<double>(v.start.size()), "formants");
    return [v] { return v.render(); };
}
