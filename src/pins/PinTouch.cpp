/*
 * Turns a touch into what the pin scripts need: a world point, the collider there, the level's
 * state and the two scene objects found by tag.
 */
#include "pins/PinTouch.hpp"

#include "engine/Camera.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/Physics2D.hpp"
#include "level/LevelManagerScript.hpp"
#include "pins/PinGrabManagerScript.hpp"

Vec2 PinTouch::worldPoint(const Touch& touch) {
    const Camera* camera = Camera::main();
    return camera ? camera->screenToWorldPoint(touch.position) : touch.position;
}

Collider* PinTouch::colliderAt(Vec2 world) {
    return Physics2D::OverlapPoint(world);
}

bool PinTouch::isPlaying(const LevelManagerScript* manager) {
    // A scene without a level manager counts as not playing, so a null pointer may be passed in.
    return manager && manager->currentGameState == LevelManagerScript::GameState::Playing;
}

LevelManagerScript* PinTouch::findLevelManager(Scene& scene) {
    GameObject* object = scene.findWithTag("LevelManager");
    return object ? object->getComponent<LevelManagerScript>() : nullptr;
}

// Finds the object that PinPrefab::ensureGrabLock() makes. Null comes back both when nothing has
// the tag and when the tagged object lacks the script, so callers have to check.
PinGrabManagerScript* PinTouch::findGrabLock(Scene& scene) {
    GameObject* object = scene.findWithTag("pinmanager");
    return object ? object->getComponent<PinGrabManagerScript>() : nullptr;
}
