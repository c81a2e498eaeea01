/*
 * Waits in a routine begun by start() and looks the polygon up only afterwards, so a collider
 * already gone is skipped.
 */
#include "characters/RemoveColliderAfterDelay.hpp"

#include "engine/Scene.hpp"
#include "engine/physics/PolygonCollider2D.hpp"

void RemoveColliderAfterDelay::start() {
    startRoutine(removeLater());
}

Routine RemoveColliderAfterDelay::removeLater() {
    co_await WaitForSeconds{kDelay};
    if (PolygonCollider2D* polygon = getComponent<PolygonCollider2D>()) scene().destroy(*polygon);
}
