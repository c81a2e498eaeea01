/*
 * Turns a finished attempt into stars, a score and a stored best, then handles the four ways on
 * from the win screen. start() looks up the widgets, and startWinSequence() fills them and keeps
 * the attempt's time, from which the score can be worked out again when it is shared. The click
 * handlers report to analytics and, where they leave the level, set the time scale back to 1
 * before handing over to the loader or the level manager. Widgets are checked before use, so a
 * layout may lack some of them.
 */
#include "level/WinMenuScript.hpp"

#include <cmath>

#include "core/Analytics.hpp"
#include "economy/VimtideManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "level/LevelManagerScript.hpp"
#include "level/LevelSceneName.hpp"
#include "level/LevelScreenLookup.hpp"
#include "level/starManager.hpp"
#include "level/topBarScript.hpp"
#include "platform/SaveAndLoad.hpp"
#include "services/ShareButtonScript.hpp"
#include "shell/Loader.hpp"
#include "shell/SoundCue.hpp"
#include "ui/Button.hpp"
#include "ui/Text.hpp"

void WinMenuScript::start() {
    mainMenuBtn = LevelScreenLookup::button(*this, "Container/MainMenuBtn", [this] { onMainMenuClicked(); });
    restartBtn = LevelScreenLookup::button(*this, "Container/RestartBtn", [this] { onRestartClicked(); });
    nextLevelBtn =
        LevelScreenLookup::button(*this, "Container/NextLevelBtn", [this] { onNextLevelClicked(); });
    shareBtn = LevelScreenLookup::button(*this, "Container/ShareOnFaceBookBtn", [this] { onShareClicked(); });
    if (Transform* stars = transform().find("Container/StarsContainer"))
        mStarManager = stars->gameObject().getComponent<starManager>();
    levelLabelText = LevelScreenLookup::text(*this, "Container/LevelNumber");
    scoreLabel = LevelScreenLookup::text(*this, "Container/Score");
    BestscoreLabel = LevelScreenLookup::text(*this, "Container/BestScore");
    if (Transform* marker = transform().find("Container/BestScore/new")) newLabel = &marker->gameObject();
    levelManager = LevelScreenLookup::levelManager(scene());
    // Has to follow the lookup of levelLabelText, or the label would keep its old text.
    setLevelLabel(scene().name());
}

// currentLevel is set even without a label, because sharing sends it.
void WinMenuScript::setLevelLabel(const std::string& level) {
    currentLevel = LevelSceneName::label(level);
    if (levelLabelText) levelLabelText->text = currentLevel;
}

int WinMenuScript::calcAmountOfStarToShow(float oneStar, float twoStar, float threeStar, float currentTime) {
    return topBarScript::calcAmountOfStarToShow(oneStar, twoStar, threeStar, currentTime);
}

// The subtraction can fall below zero on early levels: level 1 in 130 s gives 100 - 130 = -30,
// which becomes 0.
int WinMenuScript::scoreFor(float levelNumber, float time) {
    // Single precision throughout: level 12 in 35.6 s scores 1164.
    float score = (levelNumber / 10.0f) * 1000.0f - time;
    int whole = static_cast<int>(std::trunc(score));
    return whole < 0 ? 0 : whole;
}

// Reads currentTimeForShare, so it describes an attempt only once startWinSequence() has stored
// its time.
int WinMenuScript::calcScore() const {
    return scoreFor(LevelSceneName::numberAsFloat(scene().name()), currentTimeForShare);
}

void WinMenuScript::updateScoreData(int score) {
    const int level = LevelSceneName::number(scene().name());
    // Strictly less: equalling the best neither writes the save nor counts as a new best.
    if (SaveAndLoad::getScore(level) < score) {
        SaveAndLoad::setScore(level, score);
        newBestFlag = true;
    }
}

// The order matters here. The time is stored before calcScore() reads it, and the best score is
// saved before its label is read back, so a record shows up at once in both labels.
int WinMenuScript::startWinSequence(float oneStar, float twoStar, float threeStar, float currentTime) {
    currentTimeForShare = currentTime;
    int stars = calcAmountOfStarToShow(oneStar, twoStar, threeStar, currentTime);
    // This only stores the number; the star row reads it when it is next enabled.
    if (mStarManager) mStarManager->setAmountOfStarToShow(stars);
    const int score = calcScore();
    if (scoreLabel) scoreLabel->text = "Score: " + std::to_string(score);
    updateScoreData(score);
    if (newLabel) newLabel->setActive(newBestFlag);
    // Lowered once the marker has used it, so a later win that sets no record does not show the
    // marker again.
    newBestFlag = false;
    if (BestscoreLabel)
        BestscoreLabel->text =
            "Best Score: " + std::to_string(SaveAndLoad::getScore(LevelSceneName::number(scene().name())));
    return stars;
}

void WinMenuScript::onNextLevelClicked() {
    SoundCue::play("ButtonClick");
    // Read before any is spent, so analytics gets the amount the player had when clicking.
    const int energy = VimtideManager::GetAmount(TimeValue::energy);
    Analytics::CustomEvent("WinMenu", {{"clickedNextLevel", scene().name()}, {"currentEnergy", energy}});
    const int next = LevelSceneName::number(scene().name()) + 1;
    // Past the last level the loader opens the end of the game: no level is played, none is paid.
    const bool isLevel = scene().engine().scenes().has(LevelSceneName::of(next));
    // Returns before the time scale is touched, so the world stays frozen under the pop-up. With 1
    // energy left the click goes through and leaves 0.
    if (isLevel && energy <= 0) {
        if (levelManager) levelManager->showNoEneregyPopUp = true;
        return;
    }
    Time::setTimeScale(1.0f);
    if (isLevel) VimtideManager::Use(TimeValue::energy, 1);
    Loader::Load(Loader::Scene::Level, next);
}

// No energy is checked or spent here; the restart is left wholly to the level manager.
void WinMenuScript::onRestartClicked() {
    Analytics::CustomEvent("WinMenu", {{"clickedRestart", scene().name()},
                                       {"currentEnergy", VimtideManager::GetAmount(TimeValue::energy)}});
    Time::setTimeScale(1.0f);
    if (levelManager) levelManager->restart();
}

void WinMenuScript::onMainMenuClicked() {
    Time::setTimeScale(1.0f);
    Analytics::CustomEvent("WinMenu", {{"clickedMainMenu", scene().name()},
                                       {"currentEnergy", VimtideManager::GetAmount(TimeValue::energy)}});
    if (levelManager) levelManager->goToMainMenu();
}

// The score is computed again from the stored time, so the shared figure matches the one on
// screen. The analytics event is sent even when there is no share button.
void WinMenuScript::onShareClicked() {
    if (shareBtn) {
        if (auto* share = shareBtn->getComponent<ShareButtonScript>())
            share->ClickShareButton(currentLevel, topBarScript::formatMinutesSeconds(currentTimeForShare),
                                    std::to_string(calcScore()));
        shareBtn->interactable = false;  // one share per win
    }
    Analytics::CustomEvent("clicked Share");
}
