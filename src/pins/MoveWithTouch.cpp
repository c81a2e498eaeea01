/*
 * Puts the object at the first touch's world position on every frame it is held, without using the
 * grab lock.
 */
#include "pins/MoveWithTouch.hpp"

#include "engine/Input.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "pins/PinTouch.hpp"

void MoveWithTouch::start() {
    col = gameObject().getComponentInChildren<BoxCollider2D>();
}

void MoveWithTouch::update() {
    if (Input::touchCount() == 0) return;
    const Touch touch = Input::getTouch(0);
    touchPosition = PinTouch::worldPoint(touch);
    const bool onIt = col && PinTouch::colliderAt(touchPosition) == col.get();
    switch (touch.phase) {
        case TouchPhase::Began:
            if (onIt) moveAllowed = true;
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // Being over the collider is enough to start following; moveAllowed then keeps the
            // object following when a quick finger leaves the collider between two frames.
            if (onIt || moveAllowed) {
                moveAllowed = true;
                transform().setPosition(touchPosition);
            }
            break;
        case TouchPhase::Ended:
            moveAllowed = false;
            break;
        case TouchPhase::Canceled:
            break;
    }
}
