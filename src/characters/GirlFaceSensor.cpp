/*
 * Passes the face's trigger enters and exits to the GirlScript that `awake` finds among its
 * parents; without one they are dropped.
 */
#include "characters/GirlFaceSensor.hpp"

#include "characters/GirlScript.hpp"
#include "engine/GameObject.hpp"

void GirlFaceSensor::awake() {
    girl_ = gameObject().getComponentInParent<GirlScript>();
}

void GirlFaceSensor::onTriggerEnter(Collider& other) {
    if (GirlScript* girl = girl_.get()) girl->DangerEntered(other);
}

void GirlFaceSensor::onTriggerExit(Collider& other) {
    if (GirlScript* girl = girl_.get()) girl->DangerLeft(other);
}
