/*
 * Turns a level's stored progress into the look of its button. init() reads the save data afresh
 * on each call and passes the star count to the display that start() found among the children, so
 * start() has to run first unless that reference was set by other means.
 */
#include "shell/ButtonDisplayScript.hpp"

#include <string>

#include "engine/GameObject.hpp"
#include "platform/SaveAndLoad.hpp"
#include "shell/ButtonStarDisplayManager.hpp"
#include "shell/IdleMotion.hpp"
#include "ui/Image.hpp"
#include "ui/Text.hpp"

void ButtonDisplayScript::start() {
    if (ButtonStarDisplayManager* stars = gameObject().getComponentInChildren<ButtonStarDisplayManager>())
        starsDisplayManager = stars;
}

void ButtonDisplayScript::init(int levelNumber) {
    // Off for every state first; only the Open branch below switches it on again.
    if (IdleMotion* pulse = invite.get()) pulse->setEnabled(false);
    if (!SaveAndLoad::GetIsLevelOpen(levelNumber)) {
        look_ = Look::Locked;
        if (Image* lock = lockImage.get()) lock->gameObject().setActive(true);
        if (Text* label = levelIndexText.get()) label->text = "";
        // A locked level leaves the face and the stars untouched.
        return;
    }
    if (Text* label = levelIndexText.get()) label->text = std::to_string(levelNumber);
    if (Image* lock = lockImage.get()) lock->gameObject().setActive(false);
    const int stars = SaveAndLoad::getLevelAmountOfStars(levelNumber);
    if (ButtonStarDisplayManager* display = starsDisplayManager.get())
        display->setAmountOfOnStarsToDisplay(stars);
    // Tested before the finished flag, so three stars win even though such a level may also count
    // as finished.
    if (stars == 3) {
        look_ = Look::ThreeStars;
        if (Image* face = buttonImage.get()) face->sprite = levelGot3Star;
    } else if (SaveAndLoad::GetIsLevelFinished(levelNumber)) {
        look_ = Look::Finished;
        if (Image* face = buttonImage.get()) face->sprite = levelFinished;
    } else {
        // No sprite is assigned here: the face keeps the one it already has.
        look_ = Look::Open;
        if (IdleMotion* pulse = invite.get()) pulse->setEnabled(true);
    }
    // The number's outline follows the face, so it reads on every colour.
    if (Text* label = levelIndexText.get())
        if (Image* face = buttonImage.get()) label->outlineColor = face->sprite.gradientBottom.darker(0.45f);
}
