/*
 * Answers what a touch means for the pins and crates: where it lies in the world, which collider
 * it hits, whether the level is being played and which lock and manager apply. Nothing is kept
 * between calls, so each answer reflects the scene at that moment.
 */
#include "pins/PinTouch.hpp"

#include <algorithm>
#include <array>
#include <span>

#include "engine/Camera.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "level/LevelManagerScript.hpp"
#include "pins/DragAndMoveScript.hpp"
#include "pins/DragMoveAndRemoveOnMax.hpp"
#include "pins/MoveWithTouch.hpp"
#include "pins/OutLineOnTouchScript.hpp"
#include "pins/PinGrabManagerScript.hpp"

Vec2 PinTouch::worldPoint(const Touch& touch) {
    const Camera* camera = Camera::main();
    return camera ? camera->screenToWorldPoint(touch.position) : touch.position;
}

namespace {
// The search upward lets a collider on Head find the script on the pin's root. Comparing with the
// script's col then rejects the bar and tip, which sit under the same root.
template <class Control>
bool grabsWith(const Collider& c) {
    const Control* control = c.gameObject().getComponentInParent<Control>();
    return control && control->col.get() == &c;
}
}  // namespace

bool PinTouch::isTouchable(const Collider& collider) {
    return grabsWith<DragAndMoveScript>(collider) || grabsWith<DragMoveAndRemoveOnMax>(collider) ||
           grabsWith<MoveWithTouch>(collider) || grabsWith<OutLineOnTouchScript>(collider);
}

Collider* PinTouch::colliderAt(Vec2 world) {
    // What a finger can move comes first: a field, drain or wall over a pin's head, whatever its
    // place in the level file, never hides the pin from the finger.
    std::array<Collider*, kTouchBuffer> found{};
    // Only the first n slots are filled; the rest stay null and must be kept out of the search,
    // which dereferences each entry.
    const int n = Physics2D::OverlapPoint(world, found);
    auto touchable =
        std::find_if(found.begin(), found.begin() + n, [](const Collider* c) { return isTouchable(*c); });
    if (touchable != found.begin() + n) return *touchable;
    return n > 0 ? found[0] : nullptr;
}

std::vector<std::string> PinTouch::staticCovers(const Collider& grabArea) {
    std::array<Collider*, kTouchBuffer> found{};
    const int n = Physics2D::OverlapPoint(grabArea.transform().transformPoint(grabArea.offset()), found,
                                          Physics2D::AllLayers);
    std::vector<std::string> names;
    for (const Collider* c : std::span(found.data(), static_cast<size_t>(n))) {
        const Rigidbody2D* body = c->attachedRigidbody();
        // A collider without a body counts as static, and the grab area itself is left out of its
        // own list.
        if (c != &grabArea && (!body || body->bodyType() == RigidbodyType2D::Static))
            names.push_back(c->gameObject().name());
    }
    return names;
}

bool PinTouch::isPlaying(const LevelManagerScript* manager) {
    // A missing manager counts as not playing.
    return manager && manager->currentGameState == LevelManagerScript::GameState::Playing;
}

LevelManagerScript* PinTouch::findLevelManager(Scene& scene) {
    GameObject* object = scene.findWithTag("LevelManager");
    return object ? object->getComponent<LevelManagerScript>() : nullptr;
}

PinGrabManagerScript* PinTouch::findGrabLock(Scene& scene) {
    GameObject* object = scene.findWithTag("pinmanager");
    // Null both when no object has the tag and when the tagged one lacks the component.
    return object ? object->getComponent<PinGrabManagerScript>() : nullptr;
}
