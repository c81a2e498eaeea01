#pragma once

#include <functional>
#include <string>

// How the level screens reach the sound service: at the moment of each call they look up the
// live AudioManager of the running scene and play a cue on it; with none there, nothing sounds.
class LevelSound {
  public:
    static void play(const std::string& cue);
    // Starts the cue only if it is not already playing (the observer hears only the starts; with
    // no sound service there, every call).
    static void playIfNotPlaying(const std::string& cue);
    // Stops the cue if it plays (the observer hears nothing of it).
    static void stop(const std::string& cue);
    // Whether the cue plays on the sound service (false with none there).
    static bool isPlaying(const std::string& cue);

    // Hears every cue the level flow plays, whether or not a sound service is there (tests and
    // the replay log).
    static void setObserver(std::function<void(const std::string&)> observer);

  private:
    static std::function<void(const std::string&)>& observer();
};
