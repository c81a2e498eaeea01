/*
 * Lights and counts stars by enabling images found by child name; the images themselves are the
 * only record of what is lit.
 */
#include "shell/ButtonStarDisplayManager.hpp"

#include "engine/GameObject.hpp"
#include "ui/Image.hpp"

namespace {
Image* imageOf(GameObject& star, const char* child) {
    Transform* found = star.transform().find(child);
    return found ? found->gameObject().getComponent<Image>() : nullptr;
}
}  // namespace

// With three stars, a request for 5 lights 3, and 0 or less lights none. A missing star is skipped
// but still uses up its place.
void ButtonStarDisplayManager::setAmountOfOnStarsToDisplay(int numOfOnStars) {
    for (int k = 0; k < static_cast<int>(starsArray.size()) && k < numOfOnStars; ++k) {
        GameObject* star = starsArray[k].get();
        if (!star) continue;
        if (Image* on = imageOf(*star, "starImageOn")) on->setEnabled(true);
        if (Image* off = imageOf(*star, "starImageOff")) off->setEnabled(false);
    }
}

int ButtonStarDisplayManager::litStars() const {
    int lit = 0;
    for (const Ref<GameObject>& star : starsArray)
        if (GameObject* s = star.get())
            if (Image* on = imageOf(*s, "starImageOn"); on && on->enabled()) ++lit;
    return lit;
}
