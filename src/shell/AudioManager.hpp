#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "shell/Sound.hpp"

class Scene;
class GameObject;

// The game's one sound service: plays and stops its cues by name. It lives for the whole run:
// the first one built registers itself and survives every scene load; a copy that arrives with
// a later scene destroys its object at once, so the survivor keeps its cues and their state.
// Its first frame starts "Theme1", which nothing stops.
class AudioManager : public Component {
  public:
    static constexpr const char* kThemeCue = "Theme1";

    // The cue list, in designer order; fixed once the service is set up.
    std::vector<Sound> sounds;
    // The registered service (null until one is set up, and after it is destroyed).
    static Ref<AudioManager> instance;

    // Builds the service object "AudioManager" in `scene` with the cues of data/sounds.json.
    // Throws SoundDataError when that file is missing or wrong.
    static GameObject& addTo(Scene& scene);
    // The game's sound table (data/sounds.json).
    static std::string soundTablePath();
    // The same with a given cue list.
    static GameObject& addTo(Scene& scene, std::vector<Sound> cues);

    void awake() override;
    void start() override;

    // The first cue named `name` starts from the beginning (restarts if it plays).
    void Play(const std::string& name);
    // The first cue named `name` starts only if it is not playing.
    void PlayIfNotPlaying(const std::string& name);
    // The first cue named `name` stops if it plays.
    void Stop(const std::string& name);
    // Every playing cue stops, except those named "Theme1".
    void StopAll();

    // How screens play a cue: at the moment of the call the live service of the running scene is
    // found by type and plays it; with none there, nothing sounds.
    static void PlayCue(const std::string& name);
    // Starts the cue only if it is not already playing (the observer hears only the starts; with
    // no sound service there, every call).
    static void PlayCueIfNotPlaying(const std::string& name);
    // The same for stopping a cue and asking whether one plays (false with no service there).
    static void StopCue(const std::string& name);
    static bool IsCuePlaying(const std::string& name);
    // Hears every cue played through PlayCue, whether or not a service is there (tests, logs).
    static void setCueObserver(std::function<void(const std::string&)> observer);

  private:
    Sound* find(const std::string& name);
    bool isPlaying(const std::string& name);
};
