/*
 * Switches a pin's outlines on when a finger is over its grab area and off when that finger lifts.
 * It only reads the grab lock and never takes it; isOccupeingGrabber here just remembers that the
 * outlines were lit by this script.
 */
#include "pins/OutLineOnTouchScript.hpp"

#include "engine/Input.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "level/LevelManagerScript.hpp"
#include "pins/PinGrabManagerScript.hpp"
#include "pins/PinTouch.hpp"
#include "render/OutlineEffect.hpp"

Collider* OutLineOnTouchScript::grabArea(GameObject& object) {
    // A pin's head is a circle; a sliding pin is grabbed by a capsule, a movable block by its box.
    if (Collider* circle = object.getComponentInChildren<CircleCollider2D>()) return circle;
    if (Collider* capsule = object.getComponentInChildren<CapsuleCollider2D>()) return capsule;
    return object.getComponentInChildren<BoxCollider2D>();
}

void OutLineOnTouchScript::start() {
    isOccupeingGrabber = false;
    col = grabArea(gameObject());
    // Puts the outlines out at the start, whatever state they were set up in.
    setOutlines(false);
    pinGrabManagerScript = PinTouch::findGrabLock(scene());
    levelManager = PinTouch::findLevelManager(scene());
}

void OutLineOnTouchScript::update() {
    if (!PinTouch::isPlaying(levelManager.get()) || Input::touchCount() == 0) return;
    const Touch touch = Input::getTouch(0);
    touchPosition = PinTouch::worldPoint(touch);
    if (touch.phase == TouchPhase::Ended) {
        if (isOccupeingGrabber) {
            setOutlines(false);
            isOccupeingGrabber = false;
        }
        return;
    }
    if (touch.phase == TouchPhase::Canceled) return;
    PinGrabManagerScript* lock = pinGrabManagerScript.get();
    // The lock must still be free when this runs: once a pin has taken it, unlit outlines stay
    // dark, while lit ones stay on until the finger lifts.
    if (col && lock && !lock->getIsOccupied() && PinTouch::colliderAt(touchPosition) == col.get()) {
        setOutlines(true);
        isOccupeingGrabber = true;
    }
}

void OutLineOnTouchScript::setOutlines(bool on) {
    // Outlines that are not set are skipped, so an object may have fewer than three.
    for (OutlineEffect* outline : {outlineScriptHead.get(), outlineScriptPin.get(), outlineScriptTip.get()})
        if (outline) outline->setEnabled(on);
}
