/*
 * Scales a leaving body's offset into an impulse: 2 units to the right with a factor of 3 gives
 * (6, 0).
 */
#include "liquids/ForceGeneratorScript.hpp"

#include "engine/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody2D.hpp"

void ForceGeneratorScript::onTriggerExit(Collider& other) {
    if (Rigidbody2D* body = other.attachedRigidbody()) {
        const Vec2 away = other.transform().position() - transform().position();
        body->addForce(away * multiplicationFactor, ForceMode2D::Impulse);
    }
}
