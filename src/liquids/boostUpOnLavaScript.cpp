/*
 * Gives the object's own rigid body one impulse per contact with a liquid drop; at rotation 0 that
 * impulse is (0, 5000).
 */
#include "liquids/boostUpOnLavaScript.hpp"

#include "engine/GameObject.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody2D.hpp"

void boostUpOnLavaScript::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("DynamicParticle")) return;
    if (auto* body = getComponent<Rigidbody2D>()) {
        const Vec2 up = Vec2{0.0f, 1.0f}.rotated(transform().rotation());
        body->addForce(up * kKick, ForceMode2D::Impulse);
    }
}
