/*
 * Takes the lock without looking at it first, so a caller must ask getIsOccupied() before.
 */
#include "pins/PinGrabManagerScript.hpp"

bool PinGrabManagerScript::occupy() {
    isOccupied = true;
    return true;
}
