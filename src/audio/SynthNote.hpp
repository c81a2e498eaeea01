#pragma once

#include <cstddef>
#include <vector>

#include "audio/Oscillator.hpp"

class SynthParams;

// One pitched note of a synthesized sound: a timbre (an oscillator wave, or a set of sine
// partials for bells), an envelope, pitch movement (sweep, bend, vibrato) and an optional
// low-pass filter whose cutoff can swell over the note (the "wah" of a muted trombone).
struct SynthNote {
    struct Partial {
        float ratio = 1.0f;  // of the note's frequency
        float gain = 1.0f;
        float decay = 0.0f;  // seconds to fall to 1/e; 0 = no decay of its own
    };

    // Timbre and envelope (shared by every note of a phrase).
    Oscillator::Wave wave = Oscillator::Wave::Sine;
    std::vector<Partial> partials;  // when set, replaces the wave
    float attack = 0.005f;
    float decay = 0.0f;     // seconds to fall to 1/e after the attack; 0 = held
    float release = 0.02f;  // fade after the note's length
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;  // cents
    float vibratoDecay = 0.0f;  // seconds to fall to 1/e; 0 = steady
    float bend = 0.0f;          // cents of glide over the note's length
    float lowpass = 0.0f;       // Hz; 0 = no filter
    float q = 0.7f;
    float wahDepth = 0.0f;  // Hz added to the cutoff, swelling and closing over the note

    // This note.
    float freq = 440.0f;
    float freqEnd = 0.0f;    // 0 = no sweep
    float sweepTime = 0.0f;  // seconds of the sweep; 0 = the whole length
    float length = 0.1f;     // seconds before the release
    float gain = 1.0f;

    // Adds the note to `out` from sample `offset`, growing `out` when the note rings past its end.
    void renderInto(std::vector<float>& out, size_t offset) const;
    // The work of rendering it, in seconds of one voice (each partial is a voice).
    double cost() const;

    // Reads the timbre and envelope keys: wave, partials, attack, decay, release, vibratoRate,
    // vibratoDepth, vibratoDecay, bend, lowpass, q, wahDepth.
    static SynthNote readTimbre(const SynthParams& params);
};
