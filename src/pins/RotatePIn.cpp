/*
 * Turns the object by the side of its starting point the finger is on, not by how far it has gone.
 * Only the first touch is read, and its x is kept from the moment it goes down.
 */
#include "pins/RotatePIn.hpp"

#include "engine/Input.hpp"
#include "engine/Time.hpp"

void RotatePIn::update() {
    if (Input::touchCount() == 0) return;
    const Touch touch = Input::getTouch(0);
    if (touch.phase == TouchPhase::Began) {
        _startingPosition = touch.position.x;
        return;
    }
    // A finger that rests sends no Moved phase, so the turn pauses until it slides again.
    if (touch.phase != TouchPhase::Moved) return;
    // The turn is about the object's back axis (0, 0, -1): a positive turn is clockwise.
    const float f = Time::deltaTime();
    float turn = 0.0f;
    if (touch.position.x > _startingPosition) turn = rotatespeed * f;
    if (touch.position.x < _startingPosition) turn = -turnspeed * f;
    // Local rotation grows counter-clockwise, hence the minus. At 10 degrees per second and a
    // frame of 0.02 s the turn is 0.2: from 30 the object goes to 29.8 with the finger on the
    // right, and to 30.2 on the left. Exactly at the start it stays put.
    if (turn != 0.0f) transform().setLocalRotation(transform().localRotation() - turn);
}
