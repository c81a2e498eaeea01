#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Vec2.hpp"
#include "pins/PinContacts.hpp"

class BoxCollider2D;
class Collider;
class LevelManagerScript;
class PinGrabManagerScript;
class Rigidbody2D;
class SpriteRenderer;

// A pin that runs at a constant speed along its own right direction while the finger is ahead
// of it, picks its direction by comparing coordinates according to its rotation, and drops out
// of the level as soon as it reaches its max spot. No arrows, effects, sounds or stored speed.
class DragMoveAndRemoveOnMax : public Component {
  public:
    // Designer-set.
    float moveSpeed = 4.0f;  // world units per second
    Ref<GameObject> maxSpot;

    // Run-time state.
    Vec2 touchPosition{};
    Ref<Collider> col;  // the grab area: the first capsule collider of the pin
    bool moveAllowed = false;
    float startingXPosition = 0.0f, startingYPosition = 0.0f;
    float pinWidth = 0.0f, pinHeight = 0.0f;
    float currentAngle = 0.0f;     // degrees, [0, 360)
    bool IsMovingForward = false;  // true: the last step went toward the max spot
    bool blockForward = false;
    bool blockBackward = false;
    Ref<BoxCollider2D> pinCollider;
    Ref<SpriteRenderer> pinSprite;
    Ref<PinGrabManagerScript> pinGrabManagerScript;
    bool isOccupeingGrabber = false;
    Ref<GameObject> needle, needleContainer, pinTip, edgePoint;
    Ref<Rigidbody2D> rigidBody;
    Ref<LevelManagerScript> levelManager;

    // Drops the pin out of play (PinRemoval); isRemoved() is then true for good.
    void removeFromGame();
    bool isRemoved() const { return removed_; }

    void start() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;
    void onCollisionExit(const Collision& collision) override;

  private:
    void tryGrab();
    void move();
    void stepAlong(float sign, float distance);
    bool removed_ = false;
    PinContacts contacts_;
};
