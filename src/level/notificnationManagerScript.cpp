/*
 * Freezes the world when the level notice starts and lets it go again once the notice is closed.
 * Closing tells the level manager first, then removes the tutorial hint, then starts a routine
 * that plays the animation and sets the time scale a frame later.
 */
#include "level/notificnationManagerScript.hpp"

#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "level/LevelManagerScript.hpp"
#include "level/LevelScreenLookup.hpp"
#include "level/ScreenAnimator.hpp"
#include "level/tutorialScript.hpp"
#include "render/SpriteRenderer.hpp"
#include "shell/SoundCue.hpp"
#include "ui/RaisedSprite.hpp"
#include "ui/Text.hpp"

void notificnationManagerScript::start() {
    levelManager = LevelScreenLookup::levelManager(scene());
    if (GameObject* hint = scene().findWithTag("Hint")) {
        mTutorialScript = hint->getComponent<tutorialScript>();
        if (tutorialOnTop) tutorialOnTop->sprite = hint->getComponent<SpriteRenderer>();
    }
    if (objectiveLabal && levelManager) objectiveLabal->text = levelManager->getTargetText();
    Time::setTimeScale(0.0f);
}

void notificnationManagerScript::closeNotification() {
    SoundCue::play("ButtonClick");
    if (levelManager) levelManager->userClickedNotification();
    if (mTutorialScript) mTutorialScript->destoryTutorial();
    startRoutine(animateAway());
}

// Outside PrePlay the press is swallowed without effect.
void notificnationManagerScript::onBackPressed() {
    if (levelManager && levelManager->currentGameState == LevelManagerScript::GameState::PrePlay)
        closeNotification();
}

Routine notificnationManagerScript::animateAway() {
    if (animator) animator->SetTrigger("start");
    // Waits for a frame, not for scaled seconds, which would not pass while the time scale is 0.
    co_await NextFrame{};
    // The world moves only while the level is played: a pause that came in between keeps it still.
    if (!levelManager || levelManager->currentGameState == LevelManagerScript::GameState::Playing)
        Time::setTimeScale(1.0f);
}
