/*
 * Forwards every call to AudioManager's static functions and keeps no state, so callers can sound
 * a cue through a header that does not pull in the audio manager's.
 */
#include "shell/SoundCue.hpp"

#include "shell/AudioManager.hpp"

void SoundCue::setObserver(std::function<void(const std::string&)> listener) {
    AudioManager::setCueObserver(std::move(listener));
}

void SoundCue::play(const std::string& cue) {
    AudioManager::PlayCue(cue);
}

void SoundCue::playIfNotPlaying(const std::string& cue) {
    AudioManager::PlayCueIfNotPlaying(cue);
}

void SoundCue::stop(const std::string& cue) {
    AudioManager::StopCue(cue);
}

bool SoundCue::isPlaying(const std::string& cue) {
    return AudioManager::IsCuePlaying(cue);
}
