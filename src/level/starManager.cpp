#include "level/starManager.hpp"

#include <string>

#include "engine/GameObject.hpp"
#include "level/LevelSound.hpp"
#include "ui/Image.hpp"

void starManager::start() {
    for (auto& slot : starsObjects)
        if (slot) slot->setActive(false);
}

void starManager::onEnable() {
    startRoutine(reveal(numOfStars));
}

Routine starManager::reveal(int n) {
    for (size_t i = 0; i < starsObjects.size(); ++i) {
        const bool lit = static_cast<int>(i) < n;
        if (i < stars.size() && stars[i]) stars[i]->sprite = lit ? starOn : starOff;
        if (starsObjects[i]) starsObjects[i]->setActive(true);
        if (lit)
            LevelSound::play("star" + std::to_string(i + 1));
        else if (n != -1)
            LevelSound::play("nostar");
        co_await WaitForSecondsRealtime{kRevealInterval};
    }
}
