/*
 * Takes a pin out of the game on request, or by itself once a draggable pin reaches its max spot;
 * isRemoved() stops update() from repeating it.
 */
#include "pins/RemovePinOnMax.hpp"

#include "engine/physics/Rigidbody2D.hpp"
#include "pins/DragAndMoveScript.hpp"
#include "pins/PinRemoval.hpp"

void RemovePinOnMax::removeFromGame() {
    if (DragAndMoveScript* pin = getComponent<DragAndMoveScript>())
        pin->dropOut();
    else
        PinRemoval::removeFromGame(gameObject(), getComponent<Rigidbody2D>());
}

void RemovePinOnMax::update() {
    if (DragAndMoveScript* pin = getComponent<DragAndMoveScript>();
        pin && !pin->isRemoved() && pin->atMaxSpot())
        removeFromGame();
}
