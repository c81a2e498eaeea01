#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "audio/AudioClip.hpp"

// The loudness curve every recipe shares: a linear rise over `attack`, an optional exponential
// fall (`decay` seconds to 1/e), held until `hold` seconds, then a linear fade over `release`.
struct SynthEnvelope {
    float attack = 0.005f;
    float decay = 0.0f;  // 0 = no fall before the release
    float hold = 0.1f;
    float release = 0.02f;

    static constexpr float kMinRelease = 0.002f;  // even a hard stop fades, or it clicks

    // The release (at least kMinRelease), the whole curve in seconds, and in samples.
    float fade() const { return std::max(release, kMinRelease); }
    float span() const { return hold + fade(); }
    size_t sampleCount() const { return static_cast<size_t>(span() * AudioClip::kFrequency); }

    // Walks the curve one sample at a time (no exp per sample: the fall is a running product).
    class Cursor {
      public:
        explicit Cursor(const SynthEnvelope& e)
            : attackEnd_(static_cast<size_t>(e.attack * AudioClip::kFrequency)),
              holdEnd_(static_cast<size_t>(e.hold * AudioClip::kFrequency)),
              fadeLength_(e.fade() * AudioClip::kFrequency),
              fall_(e.decay > 0.0f ? std::exp(-1.0f / (e.decay * AudioClip::kFrequency)) : 1.0f) {}

        float next() {
            float env;
            if (i_ < attackEnd_) {
                env = static_cast<float>(i_) / static_cast<float>(attackEnd_);
            } else {
                env = level_;
                level_ *= fall_;
            }
            if (i_ >= holdEnd_) env *= std::max(0.0f, 1.0f - static_cast<float>(i_ - holdEnd_) / fadeLength_);
            ++i_;
            return env;
        }

      private:
        size_t attackEnd_, holdEnd_;
        float fadeLength_, fall_;
        float level_ = 1.0f;
        size_t i_ = 0;
    };
};
