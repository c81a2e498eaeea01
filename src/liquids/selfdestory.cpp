/*
 * Destroys the whole game object, not just this component, once unseen.
 */
#include "liquids/selfdestory.hpp"

#include "engine/Scene.hpp"

void selfdestory::onBecameInvisible() {
    scene().destroy(gameObject());
}
