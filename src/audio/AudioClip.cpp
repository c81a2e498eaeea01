/*
 * Holds a clip's samples, making them at most once from a recipe, whichever thread asks first.
 */
#include "audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>

#include "engine/BackgroundWork.hpp"

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
    isMade_ = true;
    // Spends the flag, so samples() never calls the empty generate_.
    std::call_once(made_, [] {});
}

AudioClip::AudioClip(std::string name, Generator generate)
    : name_(std::move(name)), generate_(std::move(generate)) {}

AudioClip::~AudioClip() {
    // The worker uses `this`, so the clip must outlive it.
    if (worker_.valid()) worker_.wait();
}

void AudioClip::makeInBackground() const {
    // Without threads a clip is made when it is first heard.
    if (isMade_ || !BackgroundWork::kThreads) return;
    std::call_once(backgroundStarted_,
                   [this] { worker_ = std::async(std::launch::async, [this] { samples(); }); });
}

const std::vector<float>& AudioClip::samples() const {
    std::call_once(made_, [this] {
        samples_ = generate_();
        generate_ = nullptr;
        // Set last: whoever reads true finds the samples complete.
        isMade_ = true;
    });
    return samples_;
}

float AudioClip::peak() const {
    float peak = 0.0f;
    for (float s : samples()) peak = std::max(peak, std::fabs(s));
    return peak;
}
