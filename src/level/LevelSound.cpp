/*
 * Forwards cue calls to AudioManager's static functions and keeps no state of its own; the
 * observer is handed over too, so it isn't stored here.
 */
#include "level/LevelSound.hpp"

#include "shell/AudioManager.hpp"

void LevelSound::setObserver(std::function<void(const std::string&)> listener) {
    AudioManager::setCueObserver(std::move(listener));
}

void LevelSound::play(const std::string& cue) {
    AudioManager::PlayCue(cue);
}

void LevelSound::playIfNotPlaying(const std::string& cue) {
    AudioManager::PlayCueIfNotPlaying(cue);
}

void LevelSound::stop(const std::string& cue) {
    AudioManager::StopCue(cue);
}

bool LevelSound::isPlaying(const std::string& cue) {
    return AudioManager::IsCuePlaying(cue);
}
