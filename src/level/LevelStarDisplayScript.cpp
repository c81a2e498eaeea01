/*
 * Switches off one star object per call, picked by the given count; nothing here switches a star
 * back on.
 */
#include "level/LevelStarDisplayScript.hpp"

#include "engine/GameObject.hpp"

void LevelStarDisplayScript::setAmountOfStarsToShow(int starToShow) {
    Ref<GameObject>* star = starToShow == 2   ? &star3
                            : starToShow == 1 ? &star2
                            : starToShow == 0 ? &star1
                                              : nullptr;
    if (star && *star) (*star)->setActive(false);
}
