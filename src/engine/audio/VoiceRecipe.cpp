/*
 * Synthesises a voice by sending a sawtooth mixed with noise through parallel band filters, one
 * per formant, and shaping their sum with an envelope. The recipe reads and checks the settings
 * once, and its closure renders from a copy of them. Rendering relies on those checks: pitch
 * points in time order, as many end formants as start formants, and bandwidths and gains above
 * zero.
 */
#include "engine/audio/VoiceRecipe.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/Oscillator.hpp"
#include "engine/audio/SvfFilter.hpp"
#include "engine/audio/SynthEnvelope.hpp"
#include "engine/audio/SynthParams.hpp"
#include "engine/audio/SynthRandom.hpp"

namespace {
struct Point {
    float time;
    float hz;
};

struct Formant {
    float freq, bandwidth, gain;
};

struct Voice {
    SynthEnvelope envelope;
    std::vector<Point> pitch;
    std::vector<Formant> start, end;
    float breath, vibratoRate, vibratoDepth, jitter, growlRate, growlDepth;
    uint64_t seed;

    // Pitch between the points, moving evenly in octaves rather than in Hz.
    float pitchAt(float t) const {
        // Needs at least one point. The first pitch holds before its time, the last one after its
        // own.
        if (t <= pitch.front().time) return pitch.front().hz;
        for (size_t i = 1; i < pitch.size(); ++i) {
            // The first point not before t ends the segment. Where two rows share a time, the
            // earlier applies at that instant and the later just after it, which makes a jump in
            // pitch.
            if (t > pitch[i].time) continue;
            float span = pitch[i].time - pitch[i - 1].time;
            float w = span > 0.0f ? (t - pitch[i - 1].time) / span : 1.0f;
            // Halfway from 100 Hz to 400 Hz this gives 100 * 4^0.5 = 200 Hz, not 250.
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
        for (const Formant& f : start) gainSum += f.gain;
        float wobble = 0.0f;  // slowly wandering pitch offset, for a rough, living voice
        float f0 = pitch.front().hz;
        std::vector<float> out(envelope.sampleCount(), 0.0f);
        for (size_t i = 0; i < out.size(); ++i) {
            float t = static_cast<float>(i) / rate;
            // Each sample closes 0.2% of the gap to a fresh random value, which smooths the noise
            // into a drift.
            wobble += (random.bipolar() - wobble) * 0.002f;
            if (i % 16 == 0) {
                // Pitch and resonances move at control rate (every 0.36 ms).
                float progress = std::min(t / duration, 1.0f);
                // 1200 cents double the pitch: jitter 1 with wobble 0.5 adds 300 cents, a factor
                // of about 1.19.
                float cents = jitter * 600.0f * wobble;
                if (vibratoRate > 0.0f) cents += vibratoDepth * sineOfTurns(vibratoRate * t);
                f0 = pitchAt(t) * std::exp2(cents / 1200.0f);
                for (size_t k = 0; k < filters.size(); ++k) {
                    float fc = start[k].freq + (end[k].freq - start[k].freq) * progress;
                    float bw = start[k].bandwidth + (end[k].bandwidth - start[k].bandwidth) * progress;
                    filters[k].setup(fc, fc / bw);
                    // The end gains are divided by the start sum too, so the voice can swell or
                    // fade: start gains 1 and 1 become 0.5 each, while an end gain of 2 becomes 1.
                    gains[k] = (start[k].gain + (end[k].gain - start[k].gain) * progress) / gainSum;
                }
            }
            // The noise is drawn even at breath 0, so changing breath leaves the random sequence
            // behind wobble as it was.
            float source = buzz.next(f0) * (1.0f - breath) + random.bipolar() * breath;
            float s = 0.0f;
            for (size_t k = 0; k < filters.size(); ++k)
                s += gains[k] * filters[k].process(source).bandNormalized;
            float level = env.next();
            // Growl only lowers the level: depth 0.5 swings it between the full envelope and half
            // of it.
            if (growlRate > 0.0f) level *= 1.0f - growlDepth * 0.5f * (1.0f + sineOfTurns(growlRate * t));
            out[i] = s * level;
        }
        return out;
    }
};

std::vector<Point> readPitch(const SynthParams& p) {
    const nlohmann::json& rows = p.list("pitch");
    std::vector<Point> points;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        std::string where = p.pointer("pitch") + "/" + std::to_string(i);
        // Equal times pass, since pitchAt treats them as a jump; only a step back in time is
        // refused.
        if (!row.is_array() || row.size() != 2 || !row[0].is_number() || row[0].get<float>() < 0.0f ||
            (!points.empty() && row[0].get<float>() < points.back().time))
            p.fail("pitch", "row " + std::to_string(i) + " must be [seconds, pitch], in time order");
        points.push_back({row[0].get<float>(), SynthParams::frequencyOf(row[1], p.file(), where + "/1")});
    }
    return points;
}

std::vector<Formant> readFormants(const SynthParams& p, const std::string& key) {
    const nlohmann::json& rows = p.list(key);
    std::vector<Formant> formants;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        bool ok = row.is_array() && row.size() == 3;
        // Zero is refused because render divides by the bandwidth and by the sum of the gains.
        for (size_t k = 0; ok && k < 3; ++k) ok = row[k].is_number() && row[k].get<float>() > 0.0f;
        if (!ok) p.fail(key, "row " + std::to_string(i) + " must be [Hz, bandwidth Hz, gain], all above 0");
        formants.push_back({row[0].get<float>(), row[1].get<float>(), row[2].get<float>()});
    }
    return formants;
}
}  // namespace

SynthRenderer VoiceRecipe::formant(const SynthParams& p) {
    Voice v;
    v.envelope.hold = p.number("duration", 0.01f, 30.0f);
    v.pitch = readPitch(p);
    v.start = readFormants(p, "formants");
    // Without formantsEnd the resonances stand still. The sizes must match because render indexes
    // both lists with the start's count.
    v.end = v.start;
    if (p.has("formantsEnd")) {
        v.end = readFormants(p, "formantsEnd");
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
    return [v] { return v.render(); };
}
