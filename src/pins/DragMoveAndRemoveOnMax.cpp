/*
 * Moves a pin at constant speed along its own right axis toward a finger that holds it, and takes
 * it out of play at its max spot. start() records the starting coordinates and the angle, from
 * which move() picks a direction on each frame of the touch; stepAlong() applies it, and update()
 * then tests for the end of the travel. stepAlong() also records the direction in IsMovingForward,
 * which onCollisionEnter() reads to decide which way to close for the next move().
 */
#include "pins/DragMoveAndRemoveOnMax.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Input.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "level/LevelManagerScript.hpp"
#include "pins/PinBodyTag.hpp"
#include "pins/PinGrabManagerScript.hpp"
#include "pins/PinParts.hpp"
#include "pins/PinRemoval.hpp"
#include "pins/PinTouch.hpp"
#include "render/SpriteRenderer.hpp"

void DragMoveAndRemoveOnMax::start() {
    GameObject& pin = gameObject();
    isOccupeingGrabber = false;
    col = pin.getComponentInChildren<CapsuleCollider2D>();
    const Vec2 at = transform().position();
    startingXPosition = at.x;
    startingYPosition = at.y;
    // fmod keeps the sign of its input, so 360 is added and the remainder taken again: -90 becomes
    // 270, and 450 becomes 90. The branches of move() count on this range.
    currentAngle = std::fmod(std::fmod(transform().rotation(), 360.0f) + 360.0f, 360.0f);
    rigidBody = pin.getComponent<Rigidbody2D>();

    PinParts::setUp(pin).assignTo(*this);
    if (GameObject* bar = needle.get()) pinSprite = bar->getComponent<SpriteRenderer>();

    pinGrabManagerScript = PinTouch::findGrabLock(scene());
    levelManager = PinTouch::findLevelManager(scene());
}

void DragMoveAndRemoveOnMax::update() {
    if (!PinTouch::isPlaying(levelManager.get()) || Input::touchCount() == 0) return;
    const Touch touch = Input::getTouch(0);
    touchPosition = PinTouch::worldPoint(touch);
    switch (touch.phase) {
        case TouchPhase::Began:
            tryGrab();
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!moveAllowed) tryGrab();
            if (moveAllowed) move();
            // Held or not: at or past the max spot along local x, the pin drops out (again on
            // every such frame, which changes nothing).
            if (GameObject* out = maxSpot.get();
                out && transform().localPosition().x >= out->transform().localPosition().x)
                removeFromGame();
            break;
        case TouchPhase::Ended:
            moveAllowed = false;
            if (isOccupeingGrabber && pinGrabManagerScript) pinGrabManagerScript->relase();
            break;
        case TouchPhase::Canceled:
            break;
    }
}

void DragMoveAndRemoveOnMax::tryGrab() {
    PinGrabManagerScript* lock = pinGrabManagerScript.get();
    if (!col || !lock || lock->getIsOccupied() || PinTouch::colliderAt(touchPosition) != col.get()) return;
    moveAllowed = true;
    isOccupeingGrabber = lock->occupy();
}

// The direction test follows the pin's rotation: mostly right-facing pins compare x, upright
// ones y, left-facing ones x mirrored.
void DragMoveAndRemoveOnMax::move() {
    GameObject* out = maxSpot.get();
    if (!out) return;
    const Vec2 t = touchPosition, p = transform().position(), l = transform().localPosition();
    const Vec2 m = out->transform().position(), ml = out->transform().localPosition();
    const float travel = Time::deltaTime() * moveSpeed;
    // Keeps a slow frame from throwing the pin far: at speed 4, a frame of 0.3 s gives 1.2 units,
    // cut to 1. The left-facing branch takes the uncut travel instead.
    const float capped = std::min(1.0f, travel);
    const float a = currentAngle;
    bool forward = false, backward = false;
    float distance = capped;
    // An exact comparison: 89.9 degrees goes to the last branch and 90.1 to the left-facing one.
    if (a == 90.0f) {
        forward = t.y > p.y && l.x < ml.x;
        backward = t.y < p.y && p.y > startingYPosition;
    } else if (a == 270.0f) {
        if (t.y < l.y) {
            // Forward was chosen: blocked or at the end, nothing else is tried.
            if (l.x < ml.x && !blockForward) stepAlong(1.0f, capped);
            return;
        }
        backward = t.y > p.y && p.y < startingYPosition;
    } else if (a > 90.0f && a < 270.0f) {
        // Facing left, forward means a falling x: with the pin at 2, the max spot at 0 and the
        // finger at 1, the pin goes forward.
        forward = t.x < p.x && p.x > m.x;
        backward = t.x > p.x && p.x < startingXPosition;
        distance = travel;
    } else {
        // Takes the angles from 0 to below 90 and those above 270.
        forward = t.x > p.x && p.x < m.x;
        backward = t.x < p.x && p.x > startingXPosition;
    }
    // The two are never true together, because they compare the finger with the pin in opposite
    // senses; a finger exactly level with the pin gives no step.
    if (forward && !blockForward)
        stepAlong(1.0f, distance);
    else if (backward && !blockBackward)
        stepAlong(-1.0f, distance);
}

void DragMoveAndRemoveOnMax::stepAlong(float sign, float distance) {
    IsMovingForward = sign > 0.0f;
    const Vec2 right = Vec2{1.0f, 0.0f}.rotated(transform().rotation());
    // Not cut off at the max spot, so the last step may run past it. That is why update() tests
    // for at or beyond the spot, not for equality.
    transform().setPosition(transform().position() + right * (sign * distance));
}

void DragMoveAndRemoveOnMax::removeFromGame() {
    PinRemoval::removeFromGame(gameObject(), rigidBody.get());
    removed_ = true;
}

void DragMoveAndRemoveOnMax::onCollisionEnter(const Collision& collision) {
    if (!contacts_.begin(collision)) return;
    if (!PinBodyTag::is(collision, "pin") && !PinBodyTag::is(collision, "NotMovable")) return;
    // Applies whether or not the pin is held. Before the first step the flag is false, so a
    // contact then closes the way back.
    if (IsMovingForward)
        blockForward = true;
    else
        blockBackward = true;
}

void DragMoveAndRemoveOnMax::onCollisionExit(const Collision& collision) {
    if (!contacts_.end(collision)) return;
    if (!PinBodyTag::is(collision, "pin") && !PinBodyTag::is(collision, "NotMovable")) return;
    // No count of contacts is kept here: the end of one such contact opens both ways.
    blockForward = false;
    blockBackward = false;
}
