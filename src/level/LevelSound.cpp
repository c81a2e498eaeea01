#include "level/LevelSound.hpp"

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "shell/AudioManager.hpp"

std::function<void(const std::string&)>& LevelSound::observer() {
    static std::function<void(const std::string&)> current;
    return current;
}

void LevelSound::setObserver(std::function<void(const std::string&)> listener) {
    observer() = std::move(listener);
}

void LevelSound::play(const std::string& cue) {
    if (observer()) observer()(cue);
    Engine* engine = Engine::current();
    if (!engine) return;
    if (AudioManager* audio = engine->scene().findObjectOfType<AudioManager>()) audio->Play(cue);
}
