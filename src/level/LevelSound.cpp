#include "level/LevelSound.hpp"

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "shell/AudioManager.hpp"

namespace {
// The one registered sound service: looked up through its handle rather than a scene search,
// since drops and pins ask for cues on their contacts, many times a frame.
AudioManager* service() {
    return Engine::current() ? AudioManager::instance.get() : nullptr;
}

bool playing(AudioManager& audio, const std::string& cue) {
    for (const Sound& s : audio.sounds)
        if (s.name == cue) return s.source && s.source->isPlaying();
    return false;
}
}  // namespace

std::function<void(const std::string&)>& LevelSound::observer() {
    static std::function<void(const std::string&)> current;
    return current;
}

void LevelSound::setObserver(std::function<void(const std::string&)> listener) {
    observer() = std::move(listener);
}

void LevelSound::play(const std::string& cue) {
    if (observer()) observer()(cue);
    if (AudioManager* audio = service()) audio->Play(cue);
}

void LevelSound::playIfNotPlaying(const std::string& cue) {
    AudioManager* audio = service();
    if (audio && playing(*audio, cue)) return;
    if (observer()) observer()(cue);
    if (audio) audio->PlayIfNotPlaying(cue);
}

void LevelSound::stop(const std::string& cue) {
    if (AudioManager* audio = service()) audio->Stop(cue);
}

bool LevelSound::isPlaying(const std::string& cue) {
    AudioManager* audio = service();
    return audio && playing(*audio, cue);
}
