/*
 * Swaps the full freeze and zero gravity set in pinTree() for a freeze of x alone and a gravity
 * scale of 1. A null body skips just that step; the colliders and the tag change either way.
 */
#include "pins/PinRemoval.hpp"

#include "engine/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

void PinRemoval::removeFromGame(GameObject& pin, Rigidbody2D* body) {
    if (body) {
        body->setConstraints(RigidbodyConstraints2D::FreezePositionX);
        body->setGravityScale(1.0f);
    }
    for (BoxCollider2D* box : pin.getComponentsInChildren<BoxCollider2D>()) box->setEnabled(false);
    for (CapsuleCollider2D* capsule : pin.getComponentsInChildren<CapsuleCollider2D>())
        capsule->setEnabled(false);
    pin.setTag("Untagged");
}
