/*
 * Turns the first touch into movement of a pin between its starting position and its max spot.
 * start() gathers the parts and the stored speed; update() then reads the finger, takes the shared
 * grab lock through tryGrab(), steps the pin while it is held and recolours the arrows. The
 * collision callbacks steer the same steps: they close the way the last step went, and step()
 * refuses that way until it is opened again. In the flags, forward means back toward the start and
 * backward means out to the max spot.
 */
#include "pins/DragAndMoveScript.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "engine/Input.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "level/HitEffects.hpp"
#include "level/LevelManagerScript.hpp"
#include "pins/PinBodyTag.hpp"
#include "pins/PinGrabManagerScript.hpp"
#include "pins/PinParts.hpp"
#include "pins/PinRemoval.hpp"
#include "pins/PinTouch.hpp"
#include "platform/SaveAndLoad.hpp"
#include "render/SpriteRenderer.hpp"
#include "shell/SoundCue.hpp"

namespace {
constexpr Color kBlocked{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kOpen{0.0f, 1.0f, 0.0f, 1.0f};

// A missing child gives null, so a pin without arrows still runs; callers have to check the
// result.
GameObject* childAt(GameObject& root, const char* path) {
    Transform* t = root.transform().find(path);
    return t ? &t->gameObject() : nullptr;
}

SpriteRenderer* spriteAt(GameObject& root, const char* path) {
    GameObject* o = childAt(root, path);
    return o ? o->getComponent<SpriteRenderer>() : nullptr;
}
}  // namespace

const char* DragAndMoveScript::pinTypeName(PinType type) {
    switch (type) {
        case PinType::Normal:
            return "Normal";
        case PinType::RemoveOnMax:
            return "RemoveOnMax";
        case PinType::MoveSideWays:
            return "MoveSideWays";
    }
    return "Normal";
}

void DragAndMoveScript::start() {
    GameObject& pin = gameObject();
    isOccupeingGrabber = false;
    col = pin.getComponentInChildren<CircleCollider2D>();
    // Has to be read before any drag: step() returns the pin to this point, and isBlockedDown is
    // measured from it.
    startingPosition = transform().position();
    if (const Collider* grab = col.get()) headCoveredBy_ = PinTouch::staticCovers(*grab);

    PinParts::setUp(pin).assignTo(*this);

    TopAngle = childAt(pin, "TopAngle");
    BottomAngle = childAt(pin, "BottomAngle");
    pinGrabManagerScript = PinTouch::findGrabLock(scene());
    topArrow = spriteAt(pin, "Head/Arrows/Top");
    bottomArrow = spriteAt(pin, "Head/Arrows/Bottom");
    levelManager = PinTouch::findLevelManager(scene());

    // Comes after the lookups above, because placeSideWays() moves the angle points and arrows
    // they found.
    switch (pinType) {
        case PinType::MoveSideWays:
            placeSideWays();
            break;
        case PinType::RemoveOnMax:
            PinParts::tintAll(pin, 1.0f, 0.5518868f, 1.0f, 1.0f);
            break;
        case PinType::Normal:
            break;
    }

    moveSpeed = SaveAndLoad::getPinSpeed();
    // A stored speed of 4 becomes 3 for a sideways pin, while the other types keep 4.
    if (pinType == PinType::MoveSideWays && moveSpeed > kSideWaysMaxSpeed) moveSpeed = kSideWaysMaxSpeed;
}

// A sideways pin slides across its length: its reference points and arrows turn a quarter.
void DragAndMoveScript::placeSideWays() {
    if (GameObject* top = TopAngle.get()) top->transform().setLocalPosition({0.0f, 0.02f});
    if (GameObject* bottom = BottomAngle.get()) bottom->transform().setLocalPosition({0.0f, -0.02f});
    if (SpriteRenderer* top = topArrow.get()) {
        top->transform().setLocalPosition({0.0f, 0.5f});
        top->transform().setLocalRotation(90.0f);
    }
    if (SpriteRenderer* bottom = bottomArrow.get()) {
        bottom->transform().setLocalPosition({0.0f, -0.5f});
        bottom->transform().setLocalRotation(90.0f);
    }
}

void DragAndMoveScript::update() {
    if (PinTouch::isPlaying(levelManager.get()) && Input::touchCount() > 0) {
        const Touch touch = Input::getTouch(0);
        touchPosition = PinTouch::worldPoint(touch);
        bool ended = touch.phase == TouchPhase::Ended;
        if (touch.phase == TouchPhase::Began)
            tryGrab();
        else if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary)
            ended = dragWhileDown();
        // True when the finger lifted, or when dragWhileDown() took the pin out of play at its max
        // spot.
        if (ended) endHold();
    }
    // Runs without a touch too, but the flags it shows change only in dragWhileDown(). Until then
    // their defaults show the way out open and the way in blocked.
    updateArrow();
}

bool DragAndMoveScript::tryGrab() {
    PinGrabManagerScript* lock = pinGrabManagerScript.get();
    Collider* grab = col.get();
    // The finger must be on this pin's own head while the lock is free. A pin without a head
    // collider, or a scene without a lock, gives no grab.
    if (!grab || !lock || lock->getIsOccupied() || PinTouch::colliderAt(touchPosition) != grab) return false;
    moveAllowed = true;
    isOccupeingGrabber = lock->occupy();
    return true;
}

bool DragAndMoveScript::dragWhileDown() {
    bool forcedEnd = false;
    // A finger that began elsewhere and slid onto the head takes hold here, without a new touch.
    if (!moveAllowed) tryGrab();
    if (moveAllowed) {
        // Tested before the step, so a pin that arrives at its max spot in this frame goes on the
        // next frame in which it is still held.
        if (pinType == PinType::RemoveOnMax && atMaxSpot()) {
            removeFromGame();
            if (isOccupeingGrabber && pinGrabManagerScript) pinGrabManagerScript->relase();
            forcedEnd = true;
        }
        step();
    }
    // The arrow flags come from distance alone, not from contacts, and are refreshed even when
    // this pin is not held. A pin 0.05 units from its max spot counts as blocked that way, as the
    // limit is 0.1.
    const Vec2 at = transform().position();
    if (GameObject* out = maxSpot.get())
        isBlockedUp = distanceBetweenTwoVectors(at, out->transform().position()) < kBlockedDistance;
    isBlockedDown = distanceBetweenTwoVectors(at, startingPosition) < kBlockedDistance;
    return forcedEnd;
}

// One step toward the end whose reference point is nearer the finger, never past that end; a
// finger level with the pin (within the dead band) or within a step of the reference point
// leaves it where it is.
void DragAndMoveScript::step() {
    GameObject* top = TopAngle.get();
    GameObject* bottom = BottomAngle.get();
    GameObject* out = maxSpot.get();
    if (!top || !bottom || !out) return;
    // At speed 4 a frame of one sixtieth of a second moves the pin 0.04 units, and one twice as
    // long moves it 0.08.
    const float stepLength = moveSpeed / 100.0f * playFramesThisFrame();
    const float dTop = distanceBetweenTwoVectors(touchPosition, top->transform().position());
    const float dBottom = distanceBetweenTwoVectors(touchPosition, bottom->transform().position());
    // With the default band of 0.008, distances of 1.000 and 1.005 leave the pin still; without
    // the band it could tremble between both directions.
    if (std::abs(dTop - dBottom) <= shakePrevention) return;
    const Vec2 at = transform().position();
    // The reference points are children of the pin and travel with it. With dTop 0.9 and dBottom
    // 0.5 the pin heads for its start, and it rests once dBottom is no longer than a step, since
    // another step could carry it beyond the finger and turn it round.
    if (dTop > dBottom && dBottom > stepLength && !blockForward) {
        IsMovingForward = true;
        transform().setPosition(Vec2::moveTowards(at, startingPosition, stepLength));
    } else if (dTop < dBottom && dTop > stepLength && !blockBackward) {
        IsMovingForward = false;
        transform().setPosition(Vec2::moveTowards(at, out->transform().position(), stepLength));
    }
}

// The frame in sixtieths of a second of play, so that the pin covers the same distance per second
// at 60, 120 or 144 frames a second; no more than the physics catches up with in one frame.
float DragAndMoveScript::playFramesThisFrame() {
    return std::min(Time::deltaTime() / Time::fixedDeltaTime,
                    static_cast<float>(Engine::kMaxPhysicsStepsPerFrame));
}

bool DragAndMoveScript::atMaxSpot() const {
    const GameObject* out = maxSpot.get();
    // Much tighter than the arrows' 0.1, so a pin can already show this way as blocked without
    // being at the spot. With no max spot the answer is false.
    return out && distanceBetweenTwoVectors(transform().position(), out->transform().position()) < kAtMaxSpot;
}

void DragAndMoveScript::dropOut() {
    removeFromGame();
    endHold();
}

void DragAndMoveScript::endHold() {
    moveAllowed = false;
    if (isOccupeingGrabber && pinGrabManagerScript) pinGrabManagerScript->relase();
}

void DragAndMoveScript::updateArrow() {
    if (SpriteRenderer* top = topArrow.get()) top->color = isBlockedUp ? kBlocked : kOpen;
    if (SpriteRenderer* bottom = bottomArrow.get()) bottom->color = isBlockedDown ? kBlocked : kOpen;
}

void DragAndMoveScript::removeFromGame() {
    // The hold is left to the callers: dropOut() ends it itself, and dragWhileDown() returns true
    // so that update() does.
    PinRemoval::removeFromGame(gameObject(), getComponent<Rigidbody2D>());
    removed_ = true;
}

void DragAndMoveScript::onCollisionEnter(const Collision& collision) {
    if (!contacts_.begin(collision)) return;  // another piece of a body already touching
    if (PinBodyTag::is(collision, "pin") || PinBodyTag::is(collision, "NotMovable")) {
        if (hitPe) {
            // A collision may carry no contact points; the effect then appears at the pin's own
            // position.
            Vec2 at = collision.contactCount() > 0 ? collision.getContact(0).point : transform().position();
            HitEffects::make(scene(), hitPe, at);
        }
        SoundCue::play("PinHit");
        // Only a held pin gets blocked, and only on the side of its last step. If that step went
        // toward the start, the way out stays open and the player can back off.
        if (moveAllowed) {
            if (IsMovingForward)
                blockForward = true;
            else
                blockBackward = true;
            ++triggerCount;
        }
    } else if (PinBodyTag::is(collision, "Enemy")) {
        removeFromGame();
    }
}

void DragAndMoveScript::onCollisionExit(const Collision& collision) {
    if (!contacts_.end(collision)) return;
    if (PinBodyTag::is(collision, "pin") || PinBodyTag::is(collision, "NotMovable")) {
        blockForward = false;
        blockBackward = false;
        // A contact that began while the pin was not held was never counted: the count stays at
        // zero, or a later block would be lifted by the next other body leaving.
        if (triggerCount > 0) --triggerCount;
    } else if (triggerCount == 0) {
        // While a counted contact remains, a body with another tag that leaves changes nothing; at
        // a count of zero it opens both ways.
        blockForward = false;
        blockBackward = false;
    }
}
