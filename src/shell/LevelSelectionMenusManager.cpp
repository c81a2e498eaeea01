/*
 * Hooks the button on its own object, if there is one, to the same handler the back key calls, so
 * both routes play the click before asking Loader for the menu.
 */
#include "shell/LevelSelectionMenusManager.hpp"

#include "shell/AudioManager.hpp"
#include "shell/Loader.hpp"
#include "ui/Button.hpp"

void LevelSelectionMenusManager::start() {
    if (Button* button = getComponent<Button>()) {
        Ref<LevelSelectionMenusManager> self(this);
        button->onClick.AddListener([self] {
            if (self) self->onMainMenuClicked();
        });
    }
}

void LevelSelectionMenusManager::onMainMenuClicked() {
    AudioManager::PlayCue("ButtonClick");
    Loader::Load(Loader::Scene::MainMenu);
}
