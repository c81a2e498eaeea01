#pragma once

#include <memory>
#include <string>

#include "audio/AudioClip.hpp"
#include "audio/AudioMixerGroup.hpp"
#include "audio/AudioSource.hpp"
#include "engine/Ref.hpp"

struct CueDefinition;
class AudioMixer;

// One named cue of the sound service: designer data, except `source`, which the service creates
// at set-up on its own object.
struct Sound {
    std::string name;  // compared exactly
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    AudioMixerGroup* outputAudioMixerGroup = nullptr;
    // A group held down while the cue plays (the win and lose jingles duck the music), and by how
    // many decibels.
    AudioMixerGroup* duckGroup = nullptr;
    float duckDb = 0.0f;
    Ref<AudioSource> source;

    // A record from an entry of the sound definitions file, routed to the group of that name
    // in `mixer`.
    static Sound fromDefinition(const CueDefinition& definition, AudioMixer& mixer);
};
