/*
 * Hides the star slots at start and, on each enabling, runs a routine that shows them in turn with
 * their sounds.
 */
#include "level/starManager.hpp"

#include <string>

#include "engine/GameObject.hpp"
#include "shell/SoundCue.hpp"
#include "ui/Image.hpp"

void starManager::start() {
    for (auto& slot : starsObjects)
        if (slot) slot->setActive(false);
}

void starManager::onEnable() {
    // The count is copied into the routine, so it must be set before the row is enabled; a later
    // change waits for the next enabling.
    startRoutine(reveal(numOfStars));
}

Routine starManager::reveal(int n) {
    for (size_t i = 0; i < starsObjects.size(); ++i) {
        // The cast keeps the comparison signed: against an unsigned index, -1 would turn huge and
        // light every slot.
        const bool lit = static_cast<int>(i) < n;
        if (i < stars.size() && stars[i]) stars[i]->sprite = lit ? starOn : starOff;
        if (starsObjects[i]) starsObjects[i]->setActive(true);
        if (lit)
            SoundCue::play("star" + std::to_string(i + 1));
        else if (n != -1)
            SoundCue::play("nostar");
        co_await WaitForSecondsRealtime{kRevealInterval};
    }
}
