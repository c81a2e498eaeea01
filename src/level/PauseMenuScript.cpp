/*
 * Ties the pause screen's buttons and the back action to the level manager. Resuming goes through
 * the manager and not through this class's own Resume(), which changes nothing but the time scale.
 * Restart and main menu set the scale to 1 themselves before they hand over.
 */
#include "level/PauseMenuScript.hpp"

#include "core/Analytics.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "level/LevelManagerScript.hpp"
#include "level/LevelScreenLookup.hpp"
#include "shell/SoundCue.hpp"
#include "ui/Button.hpp"

void PauseMenuScript::start() {
    levelManager = LevelScreenLookup::levelManager(scene());
    // Shared by both resume buttons; the manager is tested at each click.
    auto resume = [this] {
        if (levelManager) levelManager->Resume();
    };
    mainMenuBtn =
        LevelScreenLookup::button(*this, "Container/GoToMainMenuBtn", [this] { onMainMenuClicked(); });
    resumeBtn = LevelScreenLookup::button(*this, "Container/ResumeBtn", resume);
    resumeBigBtn = LevelScreenLookup::button(*this, "Container/ResumeBigBtn", resume);
    restartBtn = LevelScreenLookup::button(*this, "Container/RestartBtn", [this] { onRestartClicked(); });
}

bool PauseMenuScript::isBackOpen() const {
    // Without a level manager the screen counts as closed.
    return BackHandler::isBackOpen() && levelManager &&
           levelManager->currentGameState == LevelManagerScript::GameState::Pause;
}

void PauseMenuScript::Pause() {
    // ScreenAnimator still runs at scale 0, since it counts unscaled time.
    Time::setTimeScale(0.0f);
}

void PauseMenuScript::Resume() {
    Time::setTimeScale(1.0f);
}

void PauseMenuScript::onRestartClicked() {
    Analytics::CustomEvent("PauseMenu", {{"clickedRestart", scene().name()}});
    SoundCue::play("ButtonClick");
    Time::setTimeScale(1.0f);
    if (levelManager) levelManager->restart();
}

void PauseMenuScript::onResumeClicked() {
    if (levelManager) levelManager->Resume();
}

void PauseMenuScript::onMainMenuClicked() {
    SoundCue::play("ButtonClick");
    Time::setTimeScale(1.0f);
    if (levelManager) levelManager->goToMainMenu();
}
