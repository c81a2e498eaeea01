#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "audio/AudioClip.hpp"

// A sine of a phase given in turns (0..1), from a table: the recipes need millions of them.
inline float sineOfTurns(double turns) {
    constexpr int kSize = 4096;
    static const auto table = [] {
        std::array<float, kSize + 1> t{};
        for (int i = 0; i <= kSize; ++i) t[i] = static_cast<float>(std::sin(6.283185307179586 * i / kSize));
        return t;
    }();
    double x = (turns - std::floor(turns)) * kSize;
    int i = static_cast<int>(x);
    float frac = static_cast<float>(x - i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// A phase-accumulating oscillator. Saw and square are band-limited at their edges (polyBLEP) so
// that high notes do not turn to fizz.
class Oscillator {
  public:
    enum class Wave { Sine, Triangle, Square, Saw };

    // "sine", "triangle", "square" or "saw"; false, leaving `wave` alone, for any other name.
    static bool parseWave(std::string_view name, Wave& wave) {
        if (name == "sine")
            wave = Wave::Sine;
        else if (name == "triangle")
            wave = Wave::Triangle;
        else if (name == "square")
            wave = Wave::Square;
        else if (name == "saw")
            wave = Wave::Saw;
        else
            return false;
        return true;
    }

    explicit Oscillator(Wave wave, double phase = 0.0) : wave_(wave), phase_(phase) {}

    // One sample at `frequency` Hz; the phase then moves on.
    float next(double frequency) {
        double dt = frequency / AudioClip::kFrequency;
        float value = shape(dt);
        phase_ += dt;
        phase_ -= std::floor(phase_);
        return value;
    }

  private:
    static float polyBlep(double t, double dt) {
        if (dt <= 0.0) return 0.0f;
        if (t < dt) {
            t /= dt;
            return static_cast<float>(t + t - t * t - 1.0);
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return static_cast<float>(t * t + t + t + 1.0);
        }
        return 0.0f;
    }

    float shape(double dt) const {
        switch (wave_) {
            case Wave::Sine:
                return sineOfTurns(phase_);
            case Wave::Triangle:
                return static_cast<float>(4.0 * std::fabs(phase_ - 0.5) - 1.0);
            case Wave::Square: {
                double half = phase_ + 0.5;
                half -= std::floor(half);
                return (phase_ < 0.5 ? 1.0f : -1.0f) + polyBlep(phase_, dt) - polyBlep(half, dt);
            }
            case Wave::Saw:
                return static_cast<float>(2.0 * phase_ - 1.0) - polyBlep(phase_, dt);
        }
        return 0.0f;
    }

    Wave wave_;
    double phase_;
};
