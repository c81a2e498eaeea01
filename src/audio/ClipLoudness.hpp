#pragma once

#include <vector>

// How loud a clip plays, measured on its samples: the peak, and the RMS of its loudest stretch
// of kWindowSeconds (about how long the ear sums a sound), both in dB below full scale. Cues are
// levelled on the windowed RMS, which the ear follows far better than the peak.
struct ClipLoudness {
    static constexpr float kWindowSeconds = 0.1f;

    float peakDb = -120.0f;
    float loudestRmsDb = -120.0f;

    // `gain` is what the clip is played at (a cue's volume).
    static ClipLoudness of(const std::vector<float>& samples, float gain = 1.0f);
    // 20 log10 of the amplitude, and -120 dB for silence.
    static float toDb(float amplitude);
};
