/*
 * Hands its own object and body to PinRemoval, which accepts a missing body.
 */
#include "pins/RemovePinOnMax.hpp"

#include "engine/physics/Rigidbody2D.hpp"
#include "pins/PinRemoval.hpp"

void RemovePinOnMax::removeFromGame() {
    PinRemoval::removeFromGame(gameObject(), getComponent<Rigidbody2D>());
}
