#pragma once

#include <algorithm>
#include <cmath>

#include "audio/AudioClip.hpp"

// A state-variable filter (the trapezoidal form), stable while its cutoff sweeps sample by
// sample, which the whooshes and wah notes do. One call gives low, band and high pass at once.
class SvfFilter {
  public:
    struct Output {
        float low, band, high;
        float bandNormalized;  // unity gain at the centre frequency
    };

    // The cutoff is held within 10 Hz and 0.45 of the sample rate; a larger `q` rings more.
    void setup(float cutoffHz, float q) {
        float fc = std::clamp(cutoffHz, 10.0f, 0.45f * AudioClip::kFrequency);
        g_ = std::tan(3.14159265f * fc / AudioClip::kFrequency);
        k_ = 1.0f / std::max(q, 0.05f);
        a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
        a2_ = g_ * a1_;
        a3_ = g_ * a2_;
    }

    // One sample through the filter.
    Output process(float v0) {
        float v3 = v0 - ic2_;
        float v1 = a1_ * ic1_ + a2_ * v3;
        float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        return {v2, v1, v0 - k_ * v1 - v2, k_ * v1};
    }

  private:
    float g_ = 0.0f, k_ = 1.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
    float ic1_ = 0.0f, ic2_ = 0.0f;
};
