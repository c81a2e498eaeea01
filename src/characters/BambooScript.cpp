/*
 * Answers a hit from three tagged kinds of object. The animation and the sound come first and need
 * no rigidbody; the impulse follows only when the other object has one.
 */
#include "characters/BambooScript.hpp"

#include "engine/GameObject.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "shell/SoundCue.hpp"

const char* BambooScript::modeName(BambooMode mode) {
    switch (mode) {
        case BambooMode::jumpUp:
            return "jumpUp";
        case BambooMode::jumpByHit:
            return "jumpByHit";
        case BambooMode::test:
            return "test";
    }
    // Reached only by a value outside the enum.
    return "jumpByHit";
}

void BambooScript::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject) return;
    GameObject& o = *collision.gameObject;
    if (!o.compareTag("Fruit") && !o.compareTag("Boulder") && !o.compareTag("DynamicParticle")) return;
    // Points from the other object to the bamboo, so its negative pushes the object away: fruit
    // straight above is sent straight up.
    const Vec2 d = transform().position() - o.transform().position();
    if (Animator* a = animator.get()) a->SetTrigger("start");
    SoundCue::play("BambooBoing");
    Rigidbody2D* body = collision.rigidbody;
    if (!body) return;
    Vec2 push{};
    switch (bambooMode) {
        case BambooMode::jumpUp:
            // An impulse divided by mass is the change of speed: mass 2 and factor 10 give 20,
            // hence 10 units per second.
            push = Vec2{0.0f, 1.0f} * body->mass() * multiplicationFactor;
            break;
        case BambooMode::jumpByHit:
            push = -d.normalized() * body->mass() * multiplicationFactor;
            break;
        case BambooMode::test:
            // Test mode still animates and sounds, but pushes nothing.
            return;
    }
    body->addForce(push, ForceMode2D::Impulse);
}
