#pragma once

#include <memory>
#include <string>

#include "audio/AudioClip.hpp"

// One entry of the sound definitions file, its clip already synthesized.
struct CueDefinition {
    std::string name;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    std::string group = "SoundEffect";  // a group of the mixer: "Master", "Music", "SoundEffect"
    std::string ducks;                  // a group held down while the cue plays ("" for none)
    float duckDb = 0.0f;                // by this much
};
