/*
 * Measures peak and loudest windowed RMS in one pass each, applying the gain to the results
 * instead of to every sample.
 */
#include "audio/ClipLoudness.hpp"

#include <algorithm>
#include <cmath>

#include "audio/AudioClip.hpp"

float ClipLoudness::toDb(float amplitude) {
    return amplitude > 1e-6f ? 20.0f * std::log10(amplitude) : -120.0f;
}

ClipLoudness ClipLoudness::of(const std::vector<float>& samples, float gain) {
    ClipLoudness result;
    if (samples.empty()) return result;
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    result.peakDb = toDb(peak * gain);
    // A clip shorter than the window counts as the window: a click is heard as short.
    const size_t window = static_cast<size_t>(kWindowSeconds * AudioClip::kFrequency);
    // Running sum of squares over the last `window` samples. Dividing by the full window makes a
    // steady 0.5 lasting half of it read about -9 dB, not -6.
    double sum = 0.0, loudest = 0.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        if (i >= window) sum -= static_cast<double>(samples[i - window]) * samples[i - window];
        loudest = std::max(loudest, sum);
    }
    result.loudestRmsDb = toDb(static_cast<float>(std::sqrt(std::max(loudest, 0.0) / window)) * gain);
    return result;
}
