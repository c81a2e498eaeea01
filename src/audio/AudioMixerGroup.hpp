#pragma once

#include <string>

class AudioMixer;

// One bus of a mixer. A source routed to a group is attenuated by that group's level and by the
// levels of every group above it (Music -> Master). Levels live in the mixer, which guards them
// against the audio thread; a group is only an identity with a place in the tree.
class AudioMixerGroup {
  public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, const AudioMixerGroup* parent)
        : mixer_(&mixer), name_(std::move(name)), parent_(parent) {}
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    AudioMixer& mixer() const { return *mixer_; }
    const std::string& name() const { return name_; }
    const AudioMixerGroup* parent() const { return parent_; }

  private:
    AudioMixer* mixer_;
    std::string name_;
    const AudioMixerGroup* parent_;
};
