#pragma once

#include <functional>
#include <string>

// The game-wide way to sound a cue (AudioManager::PlayCue), for every subsystem: at the moment of each
// call the live AudioManager of the running scene plays the cue; with none there, nothing sounds.
class SoundCue {
  public:
    // Plays `cue` through the running scene's AudioManager; nothing sounds without one.
    static void play(const std::string& cue);
    // Starts the cue only if it is not already playing (the observer hears only the starts; with
    // no sound service there, every call).
    static void playIfNotPlaying(const std::string& cue);
    // Stops the cue if it plays (the observer hears nothing of it).
    static void stop(const std::string& cue);
    // Whether the cue plays on the sound service (false with none there).
    static bool isPlaying(const std::string& cue);

    // Hears every cue played through the sound service's PlayCue, the level's and the menus',
    // whether or not a sound service is there (tests and the replay log).
    static void setObserver(std::function<void(const std::string&)> observer);
};
