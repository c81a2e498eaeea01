/*
 * Finds the lose screen's parts in start() and ties its buttons to the handlers below. Restart and
 * skip are passed on to the level manager and do nothing further without one, while the main menu
 * is loaded directly.
 */
#include "level/LoseMenuScript.hpp"

#include "core/Analytics.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "level/LevelManagerScript.hpp"
#include "level/LevelSceneName.hpp"
#include "level/LevelScreenLookup.hpp"
#include "shell/Loader.hpp"
#include "shell/SoundCue.hpp"
#include "ui/Button.hpp"
#include "ui/Text.hpp"

void LoseMenuScript::start() {
    levelManager = LevelScreenLookup::levelManager(scene());
    mainMenuBtn = LevelScreenLookup::button(*this, "Container/MainMenuBtn", [this] { onMainMenuClicked(); });
    restartBtn = LevelScreenLookup::button(*this, "Container/RestartBtn", [this] { onRestartClicked(); });
    skipLevelBtn = LevelScreenLookup::button(*this, "Container/SkipBtn", [this] { openLevelSkipMenu(); });
    levelLabelText = LevelScreenLookup::text(*this, "Container/levelLabel");
    // Comes after the label lookup, because setLevelLabel() does nothing while the label is null.
    setLevelLabel(LevelSceneName::label(scene().name()));
}

void LoseMenuScript::onRestartClicked() {
    Analytics::CustomEvent("LoseMenu", {{"clickedRestart", scene().name()}});
    // Normal speed is set before the restart, whatever scale was in force.
    Time::setTimeScale(1.0f);
    SoundCue::play("ButtonClick");
    if (levelManager) levelManager->restart();
}

void LoseMenuScript::onMainMenuClicked() {
    Analytics::CustomEvent("LoseMenu", {{"clickedMainMenu", scene().name()}});
    Time::setTimeScale(1.0f);
    SoundCue::play("ButtonClick");
    Loader::Load(Loader::Scene::MainMenu);
}

void LoseMenuScript::openLevelSkipMenu() {
    SoundCue::play("ButtonClick");
    // Only raises a flag, which SkipLevelPopUpScript reads and its no button clears. The time
    // scale is left alone here; the pop-up's yes sets it to 1 itself.
    if (levelManager) levelManager->showSkipLevelPopUp = true;
}

void LoseMenuScript::setLevelLabel(const std::string& level) {
    if (levelLabelText) levelLabelText->text = level;
}
