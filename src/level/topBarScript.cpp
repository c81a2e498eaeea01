/*
 * Finds the bar's widgets by object name, then shows what the level manager passes in. The time
 * and star updates compare with what is already shown and write only on a change, so they can be
 * called every frame. The back key goes through the pause button itself, and so takes the same
 * path as a tap.
 */
#include "level/topBarScript.hpp"

#include <cmath>
#include <cstdio>

#include "engine/Scene.hpp"
#include "level/LevelManagerScript.hpp"
#include "level/LevelSceneName.hpp"
#include "level/LevelStarDisplayScript.hpp"
#include "ui/Button.hpp"
#include "ui/Text.hpp"

namespace {
// The name belongs to the container; the widget is searched for in it and its children. A missing
// object gives null, which callers check for.
template <class T>
T* inside(Scene& scene, const char* name) {
    GameObject* object = scene.find(name);
    return object ? object->getComponentInChildren<T>() : nullptr;
}
}  // namespace

void topBarScript::start() {
    Scene& s = scene();
    if (GameObject* manager = s.findWithTag("LevelManager"))
        levelManager = manager->getComponent<LevelManagerScript>();
    timerTextLabel = inside<Text>(s, "TimeContainer");
    levelLabel = inside<Text>(s, "CurrentLevel");
    setLevelLabel(LevelSceneName::label(s.name()));
    pauseBtn = inside<Button>(s, "MenuButton");
    if (pauseBtn)
        pauseBtn->onClick.AddListener([this] {
            if (levelManager) levelManager->Pause();
        });
    if (GameObject* display = s.find("StarDisplay"))
        levelStarDisplayScript = display->getComponent<LevelStarDisplayScript>();
}

// All of these must hold at once, so disabling the button also closes the back key.
bool topBarScript::isBackOpen() const {
    return BackHandler::isBackOpen() && levelManager &&
           levelManager->currentGameState == LevelManagerScript::GameState::Playing &&
           !levelManager->isCountingDown && pauseBtn && pauseBtn->isInteractable();
}

void topBarScript::onBackPressed() {
    if (pauseBtn) pauseBtn->press();
}

// 75.4 s gives 75400 ms and "01:15"; 59.9996 s rounds to 60000 ms and shows "01:00". Minutes wrap
// at the hour, so 3600 s shows "00:00".
std::string topBarScript::formatMinutesSeconds(float seconds) {
    // As a time span: whole milliseconds, nearest, then its minutes and seconds components.
    long long ms = std::llround(static_cast<double>(seconds) * 1000.0);
    if (ms < 0) ms = 0;
    int minutes = static_cast<int>((ms / 60000) % 60);
    int secs = static_cast<int>((ms / 1000) % 60);
    char out[8];
    std::snprintf(out, sizeof out, "%02d:%02d", minutes, secs);
    return out;
}

void topBarScript::setTimerText(float time) {
    std::string shown = formatMinutesSeconds(time);
    if (timerTextLabel && timerTextLabel->text != shown) timerTextLabel->text = shown;
}

// The tests run from the strictest limit to the loosest, so the limits must rise from threeStar to
// oneStar. Each limit is inclusive: with 20, 40 and 60 s, a time of 20 earns 3 stars, 20.1 earns 2
// and 61 none.
int topBarScript::calcAmountOfStarToShow(float oneStar, float twoStar, float threeStar, float currentTime) {
    if (currentTime <= threeStar) return 3;
    if (currentTime <= twoStar) return 2;
    if (currentTime <= oneStar) return 1;
    return 0;
}

void topBarScript::updateStarDisplay(float oneStar, float twoStar, float threeStar, float currentTime) {
    int count = calcAmountOfStarToShow(oneStar, twoStar, threeStar, currentTime);
    // The remembered count starts at 3, so the display is first told when a star is lost.
    if (count == currentAmountOfStars) return;
    if (levelStarDisplayScript) levelStarDisplayScript->setAmountOfStarsToShow(count);
    currentAmountOfStars = count;
}

void topBarScript::disablePauseBtn() {
    if (pauseBtn) pauseBtn->interactable = false;
}

void topBarScript::setLevelLabel(const std::string& level) {
    if (levelLabel) levelLabel->text = level;
}
