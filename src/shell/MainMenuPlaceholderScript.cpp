/*
 * Prepares the save and silences the audio when the menu starts, then waits for the Play tap,
 * which goes on through Loader. The new-player test sits in start and not in newPlayerInit, so
 * calling that method directly adds the energy again.
 */
#include "shell/MainMenuPlaceholderScript.hpp"

#include "economy/SaveAndLoad.hpp"
#include "economy/VimtideManager.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "shell/AudioManager.hpp"
#include "shell/Loader.hpp"

void MainMenuPlaceholderScript::start() {
    // Level 1 is always open, whatever happened to the save.
    SaveAndLoad::SetLevelOpen(1);
    if (AudioManager* audio = scene().findObjectOfType<AudioManager>()) audio->StopAll();
    if (SaveAndLoad::GetIsNewPlayer()) newPlayerInit();
    if (Button* play = playButton.get()) {
        Ref<MainMenuPlaceholderScript> self(this);
        play->onClick.AddListener([self] {
            if (self) self->onPlayClicked();
        });
    }
}

void MainMenuPlaceholderScript::newPlayerInit() {
    SaveAndLoad::SetLevelOpen(1);
    VimtideManager::Add(TimeValue::energy, VimtideManager::GetMaxAmount(TimeValue::energy));
    // This flag is what start tests, so the energy is given once and not on each visit to the
    // menu.
    SaveAndLoad::SetIsNewPlayer(1);
}

void MainMenuPlaceholderScript::onPlayClicked() {
    playCue("ButtonClick");
    Loader::Load(Loader::Scene::LevelSelection);
}

void MainMenuPlaceholderScript::playCue(const std::string& cue) {
    if (AudioManager* audio = scene().findObjectOfType<AudioManager>()) audio->Play(cue);
}
