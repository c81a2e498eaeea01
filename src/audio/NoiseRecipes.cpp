/*
 * Builds renderers for unpitched sounds. Each recipe reads its parameters and reports its cost up
 * front, then returns a closure holding copies, so rendering no longer needs the SynthParams.
 * Every render seeds its own generator from the stored seed.
 */
#include "audio/NoiseRecipes.hpp"

#include <algorithm>
#include <cmath>

#include "audio/AudioClip.hpp"
#include "audio/SvfFilter.hpp"
#include "audio/SynthEnvelope.hpp"
#include "audio/SynthNoise.hpp"
#include "audio/SynthParams.hpp"
#include "audio/SynthRandom.hpp"

namespace {
uint64_t readSeed(const SynthParams& p) {
    return static_cast<uint64_t>(p.number("seed", 1.0f, 0.0f, 1e9f));
}

// Parameters of one crackle, captured by value in the renderer. render() is const and keeps the
// generator, filters and live pops local, so one call leaves nothing behind for the next.
struct Crackle {
    SynthEnvelope envelope;
    float popsPerSecond, popDecay, low, high, bed, bedCutoff;
    uint64_t seed;

    std::vector<float> render() const {
        struct Pop {
            SvfFilter filter;
            float amplitude;  // falls by the pop's decay every sample
        };
        const float rate = AudioClip::kFrequency;
        const float popChance = popsPerSecond / rate;
        // Per-sample factor that takes a pop to 1/e after popDecay seconds. At the default 0.004
        // s, a pop starting at 1.0 reaches kGone after about 28 ms.
        const float popFall = std::exp(-1.0f / (popDecay * rate));
        constexpr float kGone = 1e-3f;  // -60 dB: a pop this faint is over
        SynthRandom random(seed);
        SynthEnvelope::Cursor env(envelope);
        SvfFilter bedFilter;
        bedFilter.setup(bedCutoff, 0.7f);
        std::vector<Pop> pops;
        std::vector<float> out(envelope.sampleCount(), 0.0f);
        for (float& sample : out) {
            // One draw per sample, so at most one pop starts on each. All draws share one
            // generator: reordering them changes the sound of a given seed. With 600 to 4000 Hz, a
            // centre draw of 0.5 gives about 1549 Hz.
            if (random.unit() < popChance) {
                Pop pop{SvfFilter(), random.range(0.3f, 1.0f)};
                // Log-uniform centre: as many low knocks as high snaps.
                pop.filter.setup(low * std::pow(high / low, random.unit()), 2.5f);
                pops.push_back(pop);
            }
            float s = bed * bedFilter.process(random.bipolar()).low;
            for (Pop& pop : pops) {
                s += pop.amplitude * pop.filter.process(random.bipolar()).bandNormalized * 2.0f;
                pop.amplitude *= popFall;
            }
            // Dropping faded pops keeps the inner loop proportional to those still ringing.
            pops.erase(
                std::remove_if(pops.begin(), pops.end(), [](const Pop& q) { return q.amplitude < kGone; }),
                pops.end());
            sample = s * env.next();
        }
        return out;
    }
};
}  // namespace

SynthRenderer NoiseRecipes::noise(const SynthParams& p) {
    SynthNoise noise = SynthNoise::read(p);
    p.spend(noise.cost(), "duration");
    uint64_t seed = readSeed(p);
    return [noise, seed] {
        SynthRandom random(seed);
        std::vector<float> out;
        noise.renderInto(out, 0, random);
        return out;
    };
}

SynthRenderer NoiseRecipes::crackle(const SynthParams& p) {
    Crackle c;
    c.envelope.hold = p.number("duration", 0.01f, 30.0f);
    c.popsPerSecond = p.number("rate", 30.0f, 0.1f, 5000.0f);
    c.popDecay = p.number("popDecay", 0.004f, 0.0002f, 0.5f);
    c.low = p.frequency("low", 600.0f);
    // Keeps high / low at 1 or more, so centres never fall below low.
    c.high = std::max(c.low, p.frequency("high", 4000.0f));
    c.bed = p.number("bed", 0.15f, 0.0f, 1.0f);
    c.bedCutoff = p.frequency("bedCutoff", 1500.0f);
    c.envelope.attack = p.number("attack", 0.005f, 0.0f, 5.0f);
    c.envelope.decay = p.number("decay", 0.0f, 0.0f, 20.0f);
    c.envelope.release = p.number("release", 0.05f, 0.0f, 5.0f);
    c.seed = readSeed(p);
    // Every pop rings for about seven of its decay times (to -60 dB) on top of the bed.
    const double pops = static_cast<double>(c.popsPerSecond) * static_cast<double>(c.popDecay) * 7.0;
    // Rate times ring time is the average number of pops sounding at once: the defaults give 30 *
    // 0.004 * 7 = 0.84, so the span is charged 1.84 times.
    p.spend(static_cast<double>(c.envelope.span()) * (1.0 + pops), "rate");
    return [c] { return c.render(); };
}
