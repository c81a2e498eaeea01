/*
 * Takes the whole hint object out of the scene, not just this component.
 */
#include "level/tutorialScript.hpp"

#include "engine/Scene.hpp"

void tutorialScript::destoryTutorial() {
    scene().destroy(gameObject());
}
