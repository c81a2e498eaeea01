/*
 * Destroys the whole object, not just this component, when it becomes invisible.
 */
#include "characters/RemoveWhenOffScreen.hpp"

#include "engine/Scene.hpp"

void RemoveWhenOffScreen::onBecameInvisible() {
    scene().destroy(gameObject());
}
