/*
 * Renders one pitched note, either from a single oscillator or from a sum of sine partials, and
 * adds it to a shared buffer. Pitch and filter settings are updated once per control block, while
 * the oscillators, filter and envelope advance on every sample. readTimbre() reads only the
 * sound's character; callers supply pitch, length and gain.
 */
#include "audio/SynthNote.hpp"

#include <algorithm>
#include <cmath>

#include "audio/AudioClip.hpp"
#include "audio/SvfFilter.hpp"
#include "audio/SynthEnvelope.hpp"
#include "audio/SynthParams.hpp"

namespace {
// Pitch, vibrato and filter move at this many samples per step (0.36 ms): far finer than an ear
// can follow, and it spares the transcendental functions per sample.
constexpr size_t kControlBlock = 16;
}  // namespace

SynthNote SynthNote::readTimbre(const SynthParams& p) {
    SynthNote note;
    if (p.has("partials")) {
        for (const JsonCursor& row : p.rows("partials")) {
            SynthParams::expectRow(row, 2, 3, "[ratio, gain] or [ratio, gain, decay]");
            Partial partial{row.item(0).real(JsonRange::from(0.0, 64.0)),
                            row.item(1).real(JsonRange::from(0.0, 100.0)),
                            row.size() == 3 ? row.item(2).real(JsonRange::from(0.0, 20.0)) : 0.0f};
            note.partials.push_back(partial);
        }
        // Partials replace the oscillator, so a wave given beside them would have no effect and is
        // refused.
        if (p.has("wave")) p.fail("wave", "cannot be given together with partials");
    } else {
        std::string wave = p.choice("wave", "sine", {"sine", "triangle", "square", "saw"});
        Oscillator::parseWave(wave, note.wave);
    }
    note.attack = p.number("attack", note.attack, 0.0f, 5.0f);
    note.decay = p.number("decay", note.decay, 0.0f, 20.0f);
    note.release = p.number("release", note.release, 0.0f, 5.0f);
    note.vibratoRate = p.number("vibratoRate", 0.0f, 0.0f, 50.0f);
    note.vibratoDepth = p.number("vibratoDepth", 0.0f, 0.0f, 2400.0f);
    note.vibratoDecay = p.number("vibratoDecay", 0.0f, 0.0f, 20.0f);
    note.bend = p.number("bend", 0.0f, -4800.0f, 4800.0f);
    note.lowpass = p.number("lowpass", 0.0f, 0.0f, 20000.0f);
    note.q = p.number("q", note.q, 0.1f, 30.0f);
    note.wahDepth = p.number("wahDepth", 0.0f, 0.0f, 20000.0f);
    return note;
}

// Each partial counts as a voice: a span of 0.5 seconds with 3 partials costs 1.5. A note without
// partials still runs one oscillator, hence the minimum of 1.
double SynthNote::cost() const {
    const SynthEnvelope envelope{attack, decay, length, release};
    return static_cast<double>(envelope.span()) * static_cast<double>(std::max<size_t>(1, partials.size()));
}

void SynthNote::renderInto(std::vector<float>& out, size_t offset) const {
    const float rate = AudioClip::kFrequency;
    const SynthEnvelope envelope{attack, decay, length, release};
    // Never past the longest clip, however long or late the note: the work stays bounded.
    if (offset >= AudioClip::kMaxSamples) return;
    const size_t count = std::min(envelope.sampleCount(), AudioClip::kMaxSamples - offset);
    if (out.size() < offset + count) out.resize(offset + count, 0.0f);

    float partialSum = 0.0f;
    for (const Partial& p : partials) partialSum += p.gain;
    // Gains of 1, 0.5 and 0.5 become 0.5, 0.25 and 0.25, so adding partials does not make the note
    // louder. A sum of zero is replaced to avoid dividing by it.
    if (partialSum <= 0.0f) partialSum = 1.0f;
    std::vector<double> phases(partials.size(), 0.0);
    std::vector<float> partialLevel(partials.size());
    std::vector<float> partialFall(partials.size());
    for (size_t k = 0; k < partials.size(); ++k) {
        partialLevel[k] = partials[k].gain / partialSum;
        // The exponential fall as a factor per sample: with a decay of 1 second, 44100
        // multiplications bring the level to 1/e.
        partialFall[k] = partials[k].decay > 0.0f ? std::exp(-1.0f / (partials[k].decay * rate)) : 1.0f;
    }

    Oscillator osc(wave);
    SvfFilter filter;
    SynthEnvelope::Cursor env(envelope);
    const float sweep = sweepTime > 0.0f ? sweepTime : length;
    const float endFreq = freqEnd > 0.0f ? freqEnd : freq;
    const float span = std::max(length, 1e-4f);
    float f = freq;

    for (size_t i = 0; i < count; ++i) {
        if (i % kControlBlock == 0) {
            float t = static_cast<float>(i) / rate;
            // The glide is even in musical steps: 130 to 45 Hz passes about 76 Hz halfway. The
            // test on t also keeps a sweep of zero out of the division.
            f = t < sweep ? freq * std::pow(endFreq / freq, t / sweep) : endFreq;
            // The bend grows linearly to its full value at the end of `length` and holds there
            // through the release. 1200 cents are an octave.
            float cents = bend * std::min(t / span, 1.0f);
            if (vibratoRate > 0.0f && vibratoDepth > 0.0f) {
                float depth = vibratoDecay > 0.0f ? vibratoDepth * std::exp(-t / vibratoDecay) : vibratoDepth;
                cents += depth * sineOfTurns(vibratoRate * t);
            }
            if (cents != 0.0f) f *= std::exp2(cents / 1200.0f);
            // The wah follows half a sine over the note: lowpass 500 with wahDepth 1500 opens to
            // 2000 Hz in the middle and closes to 500 again.
            if (lowpass > 0.0f)
                filter.setup(lowpass + wahDepth * sineOfTurns(0.5f * std::min(t / span, 1.0f)), q);
        }

        float s = 0.0f;
        if (partials.empty()) {
            s = osc.next(f);
        } else {
            for (size_t k = 0; k < partials.size(); ++k) {
                double pf = static_cast<double>(f) * partials[k].ratio;
                // Partials near or above half the sample rate would fold back as false tones, so
                // they are left out. Level and phase still advance, and a partial that drops back
                // into range continues in step.
                if (pf < 0.45 * rate) s += partialLevel[k] * sineOfTurns(phases[k]);
                partialLevel[k] *= partialFall[k];
                phases[k] += pf / rate;
                // Phases count in turns and are kept within 0 to 1, so precision does not fade
                // over a long note.
                phases[k] -= std::floor(phases[k]);
            }
        }
        if (lowpass > 0.0f) s = filter.process(s).low;
        // next() moves the envelope on, so it must be called exactly once per sample.
        out[offset + i] += s * env.next() * gain;
    }
}
