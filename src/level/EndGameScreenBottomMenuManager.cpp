#include "level/EndGameScreenBottomMenuManager.hpp"

#include "shell/Loader.hpp"
#include "shell/SoundCue.hpp"

void EndGameScreenBottomMenuManager::onLevelSelectionClicked() {
    SoundCue::play("ButtonClick");
    Loader::Load(Loader::Scene::LevelSelection);
}

void EndGameScreenBottomMenuManager::onMainMenuClicked() {
    SoundCue::play("ButtonClick");
    Loader::Load(Loader::Scene::MainMenu);
}
