#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <vector>

// A sound held in memory: mono float samples in [-1, 1] at the mixer's rate of 44100 Hz.
// A clip may be given its samples or a recipe that makes them; the recipe runs once, the first
// time the samples (or the length) are asked for, so a game that never plays a cue never pays
// for synthesizing it. Clips are immutable once made and shared between the sources that play
// them. Sources make sure a clip is made on the game's thread before the audio thread reads it.
class AudioClip {
  public:
    static constexpr int kFrequency = 44100;
    // The longest clip a recipe makes; what would ring on past it is cut (docs/audio.md).
    static constexpr double kMaxSeconds = 120.0;
    static constexpr size_t kMaxSamples = static_cast<size_t>(kMaxSeconds * kFrequency);
    using Generator = std::function<std::vector<float>()>;

    AudioClip(std::string name, std::vector<float> samples);
    AudioClip(std::string name, Generator generate);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::string& name() const { return name_; }
    // Made by the recipe on the first call (waiting for a background make under way).
    const std::vector<float>& samples() const;
    size_t sampleCount() const { return samples().size(); }
    int frequency() const { return kFrequency; }
    // Duration in seconds.
    float length() const { return static_cast<float>(sampleCount()) / kFrequency; }
    // Largest absolute sample value.
    float peak() const;
    // True once the samples exist (a recipe clip that was never asked for is not made).
    bool isMade() const { return isMade_; }
    // Starts making the samples on a worker thread (once), so that a long clip (the theme) is not
    // made on the game's thread; samples() waits for the worker if it is still at work.
    void makeInBackground() const;

  private:
    std::string name_;
    mutable std::once_flag made_;
    mutable Generator generate_;
    mutable std::vector<float> samples_;
    mutable std::atomic<bool> isMade_{false};
    mutable std::once_flag backgroundStarted_;
    mutable std::future<void> worker_;
};
