/*
 * Each handler plays the click sound and then loads its scene; back takes the same route as the
 * main menu button.
 */
#include "level/EndGameScreenBottomMenuManager.hpp"

#include "level/LevelSound.hpp"
#include "shell/Loader.hpp"

void EndGameScreenBottomMenuManager::onLevelSelectionClicked() {
    LevelSound::play("ButtonClick");
    Loader::Load(Loader::Scene::LevelSelection);
}

void EndGameScreenBottomMenuManager::onMainMenuClicked() {
    LevelSound::play("ButtonClick");
    Loader::Load(Loader::Scene::MainMenu);
}
