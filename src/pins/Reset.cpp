/*
 * Asks the engine for the current scene by its own name when the key goes down.
 */
#include "pins/Reset.hpp"

#include "engine/Engine.hpp"
#include "engine/Input.hpp"
#include "engine/Scene.hpp"

void Reset::update() {
    if (Input::getKeyDown(kKey)) scene().engine().loadScene(scene().name());
}
